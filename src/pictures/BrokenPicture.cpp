/*
 * Draws a dark red tile, never under 8 by 8 pixels, with a lighter red cross centred on it.
 */
#include "BrokenPicture.h"

#include <QPainter>
#include <algorithm>

QPixmap BrokenPicture::make(QSize size)
{
    size = size.expandedTo(QSize(8, 8));
    QPixmap pixmap(size);
    pixmap.fill(QColor(70, 30, 30));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 80, 80), std::max(2, size.height() / 16)));
    // The cross spans three fifths of the shorter side: a 100 x 60 tile gets a 36-pixel square at
    // (32, 12).
    const int side = std::min(size.width(), size.height()) * 3 / 5;
    const QRect cross(QPoint((size.width() - side) / 2, (size.height() - side) / 2),
                      QSize(side, side));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    return pixmap;
}
