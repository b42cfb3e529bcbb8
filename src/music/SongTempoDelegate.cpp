/*
 * Paints a song line with its tempo right-aligned in a smaller font, leaving the rest of the row
 * to the default painting of the name.
 */
#include "SongTempoDelegate.h"

#include <QPainter>

void SongTempoDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const QString tempo = index.data(TempoRole).toString();
    if (tempo.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QFont small = option.font;
    small.setPointSizeF(small.pointSizeF() * 0.85);
    // Six pixels of padding: a tempo 40 pixels wide reserves 46 at the right edge.
    const int tempoWidth = QFontMetrics(small).horizontalAdvance(tempo) + 6;
    // The name gives way to the tempo, not the other way round.
    QStyleOptionViewItem name = option;
    name.rect.setRight(option.rect.right() - tempoWidth);
    QStyledItemDelegate::paint(painter, name, index);
    painter->save();
    // The default painting covered only the narrowed rect, so a selected row's highlight is
    // extended under the tempo here.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect.adjusted(option.rect.width() - tempoWidth, 0, 0, 0),
                          option.palette.highlight());
    painter->setFont(small);
    painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                          : QColor(0x00, 0x60, 0xc0));
    painter->drawText(option.rect.adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, tempo);
    painter->restore();
}
