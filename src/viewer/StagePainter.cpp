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

void paint(QPainter& painter, const QRect& area, const QList<StageBox>& boxes, double twipsPerPixel,
           const Pictures& pictureOf)
{
    painter.fillRect(area, Qt::black);
    // Pictures are decoded with as many pixels as the target has under the box: on a
    // high-density screen one picture pixel is one device pixel, not one logical pixel.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (const StageBox& box : boxes) {
        if (box.path.isEmpty())
            continue;
        const QImage picture = pictureOf(box);
        if (picture.isNull())
            continue;
        const QRect target = pixelRect(box.rect, twipsPerPixel);
        painter.setRenderHint(QPainter::SmoothPixmapTransform,
                              picture.size() != (QSizeF(target.size()) * ratio).toSize());
        painter.drawImage(target, picture);
    }
}

} // namespace StagePainter
