#pragma once

#include "widgets/HoverHelp.h"

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

// Three lines of text that describe whatever the mouse is over. A line that a control leaves
// unchanged is std::nullopt; text is only ever replaced, never cleared on leaving a control.
struct BubbleText {
    std::optional<QString> line1;
    std::optional<QString> line2;
    std::optional<QString> line3;
};

class BubbleHelp : public HoverHelp
{
    Q_OBJECT
public:
    // Creates the three lines BubbleHelp, BubbleHelp2 and BubbleHelp3 on the canvas.
    explicit BubbleHelp(QWidget* canvas);

    void show(const BubbleText& text);
    // Shows the text produced by source whenever the mouse moves over widget.
    void attach(QWidget* widget, std::function<BubbleText()> source);
    void attach(QWidget* widget, const BubbleText& text);
    // The face the layout gives the lines; a text too long for its line is set smaller still.
    void setPointSize(double points);

    QLineEdit* line(int number) const; // 1 to 3

protected:
    void showLines(const Lines& lines) override;

private:
    QList<QWidget*> lines_;
    double points_ = 8.25;
};
