#include "ViewBox.h"

#include <QPainter>

ViewBox::ViewBox(Kind kind, const QString& name, QWidget* parent) : QWidget(parent), kind_(kind)
{
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    hide();
}

void ViewBox::setPicture(const QString& path, const QImage& image)
{
    if (path == path_ && image.cacheKey() == image_.cacheKey())
        return;
    path_ = path;
    image_ = image;
    update();
}

void ViewBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    if (kind_ == Kind::Stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, image_.size() != size());
        painter.drawImage(rect(), image_);
        return;
    }
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(QPoint(0, 0), image_);
}
