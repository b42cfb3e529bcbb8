#pragma once

#include <QWidget>

class QTextBrowser;

// F1's guide: the README's first slide show walk-through and its short guide, which ship inside
// the program so that they always describe the build they came with.
class GuideWindow : public QWidget
{
    Q_OBJECT
public:
    explicit GuideWindow(QWidget* parent);

    // The sections of a README in Markdown that make the guide, in the README's order: "## Your
    // first slide show with music" and "## A short guide", each from its heading up to the next
    // heading of the same level; empty when the README has neither.
    static QString guideText(const QString& readme);

    QTextBrowser* text() const { return text_; }

private:
    QTextBrowser* text_ = nullptr;
};
