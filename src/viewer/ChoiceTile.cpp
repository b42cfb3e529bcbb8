/*
 * Paints a clickable tile: a frame inset by one pixel, filled red when selected and black
 * otherwise, outlined in its border colour, with the caller's pictogram drawn inside; a
 * left-button press emits clicked.
 */
#include "ChoiceTile.h"

#include <QMouseEvent>
#include <QPainter>

ChoiceTile::ChoiceTile(const QString& name, QColor border, Pictogram pictogram, QWidget* parent)
    : QWidget(parent), border_(border), pictogram_(std::move(pictogram))
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
}

void ChoiceTile::setSelected(bool selected)
{
    selected_ = selected;
    update();
}

void ChoiceTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.fillRect(frame, selected_ ? QColor(Qt::red) : QColor(Qt::black));
    painter.setPen(QPen(border_, 2));
    painter.drawRect(frame);
    // A tile of 100 by 60 leaves a 7.2-pixel margin on each side of the pictogram.
    const double margin = std::min(width(), height()) * 0.12;
    pictogram_(painter, frame.adjusted(margin, margin, -margin, -margin));
}

void ChoiceTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
