#include "PictureCanvas.h"

#include <QMouseEvent>
#include <QPainter>

PictureCanvas::PictureCanvas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
}

void PictureCanvas::setPixmap(const QPixmap& pixmap)
{
    pixmap_ = pixmap;
    offset_ = QPoint();
    update();
}

void PictureCanvas::setOffset(QPoint offset)
{
    offset_ = offset;
    update();
}

void PictureCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawPixmap(-offset_, pixmap_);
}

void PictureCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        emit rightPressed(event->globalPosition().toPoint());
}
