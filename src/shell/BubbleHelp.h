#pragma once

#include <QHash>
#include <QObject>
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

class BubbleHelp : public QObject {
    Q_OBJECT
public:
    // Creates the three lines BubbleHelp, BubbleHelp2 and BubbleHelp3 on the canvas.
    explicit BubbleHelp(QWidget* canvas);

    void show(const BubbleText& text);
    // Shows the text produced by source whenever the mouse moves over widget.
    void attach(QWidget* widget, std::function<BubbleText()> source);
    void attach(QWidget* widget, const BubbleText& text);

    QLineEdit* line(int number) const; // 1 to 3

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* lines_[3] = {};
    QHash<QObject*, std::function<BubbleText()>> sources_;
};
