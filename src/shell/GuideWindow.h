#pragma once

#include <QWidget>

class QTextBrowser;

// F1's short guide: the guide section of the README, which ships inside the program so that it
// always describes the build it came with.
class GuideWindow : public QWidget
{
    Q_OBJECT
public:
    explicit GuideWindow(QWidget* parent);

    // The guide section of a README in Markdown: from its "## A short guide" heading up to the
    // next heading of the same level; empty when the README has no such section.
    static QString guideSection(const QString& readme);

    QTextBrowser* text() const { return text_; }

private:
    QTextBrowser* text_ = nullptr;
};
