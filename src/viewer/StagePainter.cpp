/*
 * Draws a stage's layers through a QPainter. The layer overload first collects every layer that
 * has a picture and some opacity, fetching its pixels through pictureOf and converting its box to
 * pixels. From a black region it removes the whole pixels covered by each opaque, non-added
 * picture without alpha. It fills what is left of that region black, then draws the collected
 * layers in list order, each with its own clip, opacity, composition and part. The box overload
 * wraps each box in a default layer and hands the list to the layer overload.
 */
#include "StagePainter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace StagePainter
{

// Each edge is rounded on its own, so boxes that share an edge in twips also share it in pixels,
// with no gap or overlap. At 15 twips per pixel, a box from 0 to 4717.5 twips ends at
// lround(314.5) = 315. The width is never negative.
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
    struct Drawing {
        const StageLayer* layer;
        QImage picture;
        QRect box;
        QRectF target;
    };
    QList<Drawing> drawings;
    drawings.reserve(layers.size());
    // Black goes only where no opaque picture will cover it: filling the whole frame first
    // costs a moving stage, painted every frame, a tenth of its time.
    QRegion black(area);
    for (const StageLayer& layer : layers) {
        // Layers skipped here neither paint nor uncover any pixel of the black region.
        if (layer.box.path.isEmpty() || layer.opacity <= 0)
            continue;
        QImage picture = pictureOf(layer.box);
        // A null image leaves its box in the black region, so the box is painted black.
        if (picture.isNull())
            continue;
        const QRect box = pixelRect(layer.box.rect, twipsPerPixel);
        // The shift is in twips; dividing turns it into pixels, so the target may stand partly
        // outside its box.
        const QRectF target = QRectF(box).translated(layer.shift / twipsPerPixel);
        // Only a fully opaque, non-added picture without alpha hides what lies beneath it. Any
        // other picture lets the black show through.
        if (layer.opacity >= 1 && !layer.added && !picture.hasAlphaChannel()) {
            // The whole pixels the picture covers, inside its box.
            const QRectF covered = target & QRectF(box);
            // Rounding inward keeps only pixels the picture covers whole, so a fractional edge
            // still gets black under it: a covered span from 10.4 to 200.6 clears pixels 11 to
            // 199.
            const QPoint topLeft(int(std::ceil(covered.left())), int(std::ceil(covered.top())));
            const QPoint end(int(std::floor(covered.right())), int(std::floor(covered.bottom())));
            if (end.x() > topLeft.x() && end.y() > topLeft.y())
                black -= QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
        }
        // The pointer stays valid because layers outlives this function's second loop.
        drawings.append({&layer, std::move(picture), box, target});
    }
    for (const QRect& rect : black)
        painter.fillRect(rect, Qt::black);
    // Pictures are decoded with as many pixels as the target has under the box: on a
    // high-density screen one picture pixel is one device pixel, not one logical pixel.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (const Drawing& drawing : drawings) {
        const StageLayer& layer = *drawing.layer;
        const QImage& picture = drawing.picture;
        // The fractions become picture pixels: part (0.5, 0, 0.5, 1) of an 800 × 600 picture is
        // (400, 0, 400, 600).
        const QRectF part(layer.part.x() * picture.width(), layer.part.y() * picture.height(),
                          layer.part.width() * picture.width(),
                          layer.part.height() * picture.height());
        const bool moved = !layer.shift.isNull();
        const bool whole = part == QRectF(picture.rect());
        painter.save();
        // Only shifted layers are clipped; without a shift the target is the box itself.
        if (moved)
            painter.setClipRect(drawing.box);
        painter.setOpacity(layer.opacity);
        // Plus adds this picture's colour to what is already painted, for a dissolve.
        if (layer.added)
            painter.setCompositionMode(QPainter::CompositionMode_Plus);
        // Smoothing is on only when the picture is scaled or cropped. A 200 × 100 logical box at
        // device ratio 2 with a 400 × 200 picture is drawn pixel for pixel.
        painter.setRenderHint(QPainter::SmoothPixmapTransform,
                              !whole ||
                                  picture.size() != (QSizeF(drawing.box.size()) * ratio).toSize());
        if (whole)
            painter.drawImage(drawing.target, picture);
        else
            painter.drawImage(drawing.target, picture, part);
        // Restoring resets the clip, opacity and composition mode before the next layer.
        painter.restore();
    }
}

void paint(QPainter& painter, const QRect& area, const QList<StageBox>& boxes, double twipsPerPixel,
           const Pictures& pictureOf)
{
    QList<StageLayer> layers;
    layers.reserve(boxes.size());
    for (const StageBox& box : boxes) {
        // A default layer: no shift, full opacity, not added, the whole picture.
        StageLayer layer;
        layer.box = box;
        layers.append(layer);
    }
    paint(painter, area, layers, twipsPerPixel, pictureOf);
}

} // namespace StagePainter
