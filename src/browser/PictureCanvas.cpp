/*
 * Draws a pixmap from an offset at a scale and turns mouse presses and left-button drags into
 * signals; it pans nothing itself, and its owner answers dragged() by setting a new offset. Every
 * setter repaints.
 */
#include "PictureCanvas.h"

#include <QMouseEvent>
#include <QPainter>

PictureCanvas::PictureCanvas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
}

// A new pixmap starts at its top-left corner and scale 1, so callers set the offset and scale
// after it.
void PictureCanvas::setPixmap(const QPixmap& pixmap)
{
    pixmap_ = pixmap;
    offset_ = QPointF();
    scale_ = 1;
    update();
}

void PictureCanvas::setOffset(QPointF offset)
{
    offset_ = offset;
    update();
}

void PictureCanvas::setScale(double scale)
{
    scale_ = scale;
    update();
}

void PictureCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // At scale 1 the pixmap is drawn unscaled, shifted by the offset.
    if (scale_ == 1) {
        painter.drawPixmap(-offset_, pixmap_);
        return;
    }
    // Only the part inside the canvas is scaled, whatever the size of the whole picture.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale_ < 4);
    painter.drawPixmap(QRectF(-offset_, QSizeF(pixmap_.size()) * scale_), pixmap_,
                       QRectF(pixmap_.rect()));
}

void PictureCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        emit rightPressed(event->globalPosition().toPoint());
    if (event->button() == Qt::LeftButton) {
        heldAt_ = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void PictureCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // heldAt_ moves with each event, so delta is the step since the last move, not since the
    // press.
    const QPointF delta = event->position() - heldAt_;
    heldAt_ = event->position();
    if (!delta.isNull())
        emit dragged(delta);
}

void PictureCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        unsetCursor();
}
