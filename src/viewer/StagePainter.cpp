#include "StagePainter.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace StagePainter
{

QRect pixelRect(const QRectF& twips, double twipsPerPixel)
{
    const auto pixels = [twipsPerPixel](double value) {
        return int(std::lround(value / twipsPerPixel));
    };
    const int left = pixels(twips.left());
    const int top = pixels(twips.top());
    const int right = pixels(twips.left() + twips.width());
    const int bottom = pixels(twips.top() + twips.height());
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void paint(QPainter& painter, const QRect& area, const QList<StageLayer>& layers,
           double twipsPerPixel, const Pictures& pictureOf)
{
    painter.fillRect(area, Qt::black);
    // Pictures are decoded with as many pixels as the target has under the box: on a
    // high-density screen one picture pixel is one device pixel, not one logical pixel.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (const StageLayer& layer : layers) {
        if (layer.box.path.isEmpty() || layer.opacity <= 0)
            continue;
        const QImage picture = pictureOf(layer.box);
        if (picture.isNull())
            continue;
        const QRect box = pixelRect(layer.box.rect, twipsPerPixel);
        const QRectF part(layer.part.x() * picture.width(), layer.part.y() * picture.height(),
                          layer.part.width() * picture.width(),
                          layer.part.height() * picture.height());
        const QPointF shift = layer.shift / twipsPerPixel;
        const bool moved = !shift.isNull();
        const bool whole = part == QRectF(picture.rect());
        painter.save();
        if (moved)
            painter.setClipRect(box);
        painter.setOpacity(layer.opacity);
        if (layer.added)
            painter.setCompositionMode(QPainter::CompositionMode_Plus);
        painter.setRenderHint(QPainter::SmoothPixmapTransform,
                              !whole || picture.size() != (QSizeF(box.size()) * ratio).toSize());
        const QRectF target = QRectF(box).translated(shift);
        if (whole)
            painter.drawImage(target, picture);
        else
            painter.drawImage(target, picture, part);
        painter.restore();
    }
}

void paint(QPainter& painter, const QRect& area, const QList<StageBox>& boxes, double twipsPerPixel,
           const Pictures& pictureOf)
{
    QList<StageLayer> layers;
    layers.reserve(boxes.size());
    for (const StageBox& box : boxes) {
        StageLayer layer;
        layer.box = box;
        layers.append(layer);
    }
    paint(painter, area, layers, twipsPerPixel, pictureOf);
}

} // namespace StagePainter
