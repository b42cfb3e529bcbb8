#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Lines of help text that describe whatever the mouse is over. A line a control leaves as it was
// is std::nullopt. The same words are the control's tooltip, for users who look for one there.
class HoverHelp : public QObject
{
    Q_OBJECT
public:
    using Lines = QList<std::optional<QString>>;

    explicit HoverHelp(QObject* parent = nullptr);

    // The tooltip of a control with these lines: the lines that say something, one under another.
    static QString toolTipOf(const Lines& lines);
    // Gives a control its help as its tooltip and as what a screen reader says it does. A control
    // with no caption of its own, and no name yet, is named by the first words of its help.
    static void describe(QWidget* widget, const QString& help);
    // Shows each given text in its line, in the largest face (from largest down to 6 points) in
    // which it fits. A text that does not fit runs on, word by word, into the lines below it that
    // the same help leaves empty; whatever still does not fit shows its beginning.
    static void fitLines(const QList<QWidget*>& lines, const Lines& texts, double largest);

protected:
    void attachLines(QWidget* widget, std::function<Lines()> source);
    virtual void showLines(const Lines& lines) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, std::function<Lines()>> sources_;
};
