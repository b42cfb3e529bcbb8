/*
 * Fits button and label captions into their designed size. For a button it tries the caption as
 * given and, for a push button, the caption broken onto two lines, and shrinks the face a quarter
 * point at a time down to 6 points until one of them fits. Three dynamic properties hold the
 * caption as given, the caption last shown and the point size before window scaling, so a later
 * fit starts again from the given caption rather than from a broken one. fitLabel shrinks a
 * label's face with the same loop, and lightOnDark only whitens the text colour.
 */
#include "CaptionFit.h"

#include "common/Twips.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <functional>

namespace
{

constexpr char kCaption[] = "vistamareCaption";
constexpr char kShown[] = "vistamareShownCaption";
constexpr char kPoints[] = "vistamarePoints";

// The caption broken at the space nearest its middle; the caption itself when it has none.
QString twoLines(const QString& caption)
{
    // For "Save all files" (size 14, middle 7), the spaces at 4 and 8 are 3 and 1 away, so the
    // result is "Save all" over "files". On a tie the earlier space is kept.
    const qsizetype middle = caption.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char(' ') &&
            (best < 0 || qAbs(i - middle) < qAbs(best - middle)))
            best = i;
    }
    if (best < 0)
        return caption;
    return caption.left(best).trimmed() + QLatin1Char('\n') + caption.mid(best + 1).trimmed();
}

bool fits(const QFont& font, const QString& text, const QSize& room, int flags = 0)
{
    // Without wrapping, a 10000-wide box breaks the text only at its own newlines, so a two-line
    // caption is measured as two lines.
    const int width = flags & Qt::TextWordWrap ? room.width() : 10000;
    const QRect needed =
        QFontMetrics(font).boundingRect(QRect(0, 0, width, 10000), Qt::AlignCenter | flags, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The face made smaller a quarter point at a time, not below the smallest, until fitsWith holds.
QFont shrunkUntil(QFont font, const std::function<bool(const QFont&)>& fitsWith)
{
    // The loop ends at SmallestPoints even when nothing fits, so the caller must handle that case.
    while (font.pointSizeF() > CaptionFit::SmallestPoints && !fitsWith(font))
        font.setPointSizeF(std::max(CaptionFit::SmallestPoints, font.pointSizeF() - 0.25));
    return font;
}

} // namespace

namespace CaptionFit
{

void fit(QAbstractButton* button)
{
    // A caption the program changed since the last fit is the caption from now on. The face is
    // kept as designed, for a window drawn larger than designed sets it larger.
    const double scale = Twips::scaleOf(button);
    // The caption is taken again when none is stored yet or the text differs from the one last
    // shown, which means the program changed it.
    if (!button->property(kCaption).isValid() ||
        button->text() != button->property(kShown).toString()) {
        button->setProperty(kCaption, button->text());
        // The designed size is stored once, unscaled: 12 points at scale 1.5 is stored as 8 and is
        // later set as 8 times the current scale.
        if (!button->property(kPoints).isValid())
            button->setProperty(kPoints, button->font().pointSizeF() / scale);
    }
    const QString caption = button->property(kCaption).toString();
    if (caption.isEmpty())
        return;
    QFont font = button->font();
    font.setPointSizeF(button->property(kPoints).toDouble() * scale);

    QSize room = button->size();
    QStringList tries{caption};
    if (!button->icon().isNull())
        room.rwidth() -= button->iconSize().width() + 4;
    if (qobject_cast<QPushButton*>(button)) {
        room -= QSize(6, 4); // the frame
        tries.append(twoLines(caption));
    } else {
        const int indicator =
            button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
            button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        room -= QSize(indicator + 2, 0);
    }

    const auto firstFitting = [&](const QFont& face) {
        return std::find_if(tries.cbegin(), tries.cend(),
                            [&](const QString& text) { return fits(face, text, room); });
    };
    font = shrunkUntil(font, [&](const QFont& face) { return firstFitting(face) != tries.cend(); });
    const auto fitting = firstFitting(font);
    // When nothing fits even at 6 points, the last try is shown: the two-line caption for a push
    // button, the caption itself otherwise.
    const QString chosen = fitting != tries.cend() ? *fitting : tries.last();
    button->setFont(font);
    button->setText(chosen);
    // This is what the next fit compares the text with.
    button->setProperty(kShown, chosen);
}

void fitAll(QWidget* window)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        fit(button);
}

void fitLabel(QLabel* label, const QString& widestText)
{
    const QString text = widestText.isEmpty() ? label->text() : widestText;
    const QSize room = label->contentsRect().size();
    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    label->setFont(shrunkUntil(label->font(),
                               [&](const QFont& face) { return fits(face, text, room, flags); }));
}

void lightOnDark(QWidget* control)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    control->setPalette(palette);
}

} // namespace CaptionFit
