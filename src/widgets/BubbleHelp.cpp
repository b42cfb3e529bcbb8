/*
 * Sets up three bold, read-only, unfocusable help lines on the canvas at fixed twip places and
 * fills them through fitLines, which sets each text in the largest face up to points_ that fits.
 * show and both attach overloads turn a BubbleText into the three-entry Lines list that showLines
 * and attachLines take. setPointSize stores the new largest face and refits the text already
 * shown.
 */
#include "BubbleHelp.h"

#include "common/Twips.h"

#include <QLineEdit>

BubbleHelp::BubbleHelp(QWidget* canvas) : HoverHelp(canvas)
{
    const char* names[3] = {"BubbleHelp", "BubbleHelp2", "BubbleHelp3"};
    // The tops differ by 255 twips, the height each line is placed with, so the three lines stack
    // with no gap.
    const double tops[3] = {20, 275, 530};
    for (int i = 0; i < 3; ++i) {
        auto* edit = new QLineEdit(canvas);
        edit->setObjectName(QString::fromLatin1(names[i]));
        edit->setAccessibleName(tr("Help line %1").arg(i + 1));
        edit->setFrame(false);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
        QFont font = edit->font();
        font.setBold(true);
        // points_ already holds its initial 8.25 here, because field initialisers run before the
        // constructor body.
        font.setPointSizeF(points_);
        edit->setFont(font);
        Twips::place(edit, QRectF(6000, tops[i], 3135, 255));
        lines_.append(edit);
    }
}

void BubbleHelp::show(const BubbleText& text)
{
    showLines({text.line1, text.line2, text.line3});
}

void BubbleHelp::showLines(const Lines& lines)
{
    fitLines(lines_, lines, points_);
}

void BubbleHelp::attach(QWidget* widget, std::function<BubbleText()> source)
{
    attachLines(widget, [source = std::move(source)]() -> Lines {
        const BubbleText text = source();
        return {text.line1, text.line2, text.line3};
    });
}

void BubbleHelp::attach(QWidget* widget, const BubbleText& text)
{
    // The text is captured by value, so each hover shows the same three lines.
    attach(widget, [text] { return text; });
}

void BubbleHelp::setPointSize(double points)
{
    points_ = points;
    Lines shown;
    for (QWidget* line : lines_)
        shown.append(static_cast<QLineEdit*>(line)->text());
    // Each line is fitted on its own: the words that ran on are already where they belong.
    for (int i = 0; i < lines_.size(); ++i) {
        // Every entry but i is nullopt, so fitLines leaves the other lines untouched and lets no
        // text run on into them.
        Lines one(lines_.size());
        one[i] = shown[i];
        fitLines(lines_, one, points_);
    }
}

QLineEdit* BubbleHelp::line(int number) const
{
    return static_cast<QLineEdit*>(lines_[qBound(1, number, 3) - 1]);
}
