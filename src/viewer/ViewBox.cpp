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
    // Pictures are decoded with as many pixels as the screen has under the box: on a
    // high-density screen one picture pixel is one device pixel, not one logical pixel.
    const double ratio = devicePixelRatioF();
    if (kind_ == Kind::Stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, image_.size() != size() * ratio);
        painter.drawImage(rect(), image_);
        return;
    }
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(image_.size()) / ratio), image_);
}
