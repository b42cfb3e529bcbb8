#pragma once

#include "widgets/HoverHelp.h"

#include <QString>
#include <functional>

class QLabel;
class QWidget;

// The music editor's two lines of bubble help: moving the mouse over a control shows its first
// line and its second (empty when it has none).
class MusicBubbleHelp : public HoverHelp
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
    void showLines(const HoverHelp::Lines& lines) override;

private:
    QList<QWidget*> lines_;
    double points_;
};
