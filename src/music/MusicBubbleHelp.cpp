/*
 * Shows hover help in two labels. Both attach forms turn this class's pairs of lines into
 * HoverHelp lines, and showLines fits each pair into the labels, starting from the point size the
 * first label had when this was constructed.
 */
#include "MusicBubbleHelp.h"

#include <QLabel>
#include <QWidget>

MusicBubbleHelp::MusicBubbleHelp(QLabel* line1, QLabel* line2, QObject* parent)
    : HoverHelp(parent), lines_{line1, line2}, points_(line1->font().pointSizeF())
{
}

void MusicBubbleHelp::attach(QWidget* widget, const Lines& lines)
{
    attach(widget, [lines] { return lines; });
}

void MusicBubbleHelp::attach(QWidget* widget, std::function<Lines()> source)
{
    attachLines(widget, [source = std::move(source)]() -> HoverHelp::Lines {
        const Lines lines = source();
        return {lines.first, lines.second};
    });
}

void MusicBubbleHelp::showLines(const HoverHelp::Lines& lines)
{
    fitLines(lines_, lines, points_);
}
