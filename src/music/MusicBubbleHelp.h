#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QLabel;
class QWidget;

// The music editor's two lines of bubble help: moving the mouse over a control shows its first
// line and its second (empty when it has none).
class MusicBubbleHelp : public QObject
{
    Q_OBJECT
public:
    struct Lines {
        QString first;
        QString second;
    };

    MusicBubbleHelp(QLabel* line1, QLabel* line2, QObject* parent = nullptr);

    void attach(QWidget* widget, const Lines& lines);
    // For controls whose help changes with their state.
    void attach(QWidget* widget, std::function<Lines()> source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* line1_;
    QLabel* line2_;
    QHash<QObject*, std::function<Lines()>> sources_;
};
