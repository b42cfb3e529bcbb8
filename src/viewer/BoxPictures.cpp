#include "BoxPictures.h"

#include "pictures/PictureDecode.h"
#include "viewer/StageGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{

QSize pixelsOf(const QSizeF& twips, double twipsPerPixel)
{
    return {std::max(1, int(std::lround(twips.width() / twipsPerPixel))),
            std::max(1, int(std::lround(twips.height() / twipsPerPixel)))};
}

// The box in whole pixels as Full Size Centered counts it, rounded down: a box counted a pixel
// taller would put the picture half a pixel lower, and rounding then a whole pixel low.
QSize wholePixelsOf(const QSizeF& twips, double twipsPerPixel)
{
    // A hair of tolerance, so that a size that is whole pixels in twips is not lost to the
    // division.
    const auto whole = [twipsPerPixel](double length) {
        return std::max(1, int(std::floor(length / twipsPerPixel + 1e-9)));
    };
    return {whole(twips.width()), whole(twips.height())};
}

} // namespace

BoxPicture decodeForBox(const BoxPictureRequest& request)
{
    BoxPicture result;
    result.path = request.path;
    PictureDecode picture(request.path);
    if (!picture.error().isEmpty()) {
        result.check.status = PictureCheck::Missing;
        return result;
    }
    if (request.size == StageGeometry::Size::FullSizeCentered) {
        const QSize box = wholePixelsOf(request.slotTwips, request.twipsPerPixel);
        result.image =
            picture.readOnto(box, StageGeometry::fullSizeOrigin(picture.shownSize(), box));
    } else {
        QSize target = pixelsOf(request.slotTwips, request.twipsPerPixel);
        if (request.size == StageGeometry::Size::BestFit) {
            // The header gives the size; a picture stored sideways is fitted as it is shown.
            PictureSize size =
                PictureSizeReader::readPictureSize(request.path, &result.check.problem);
            if (size.known() && picture.turnsSideways())
                std::swap(size.width, size.height);
            result.check.fitSize = size;
            const QRectF fitted =
                StageGeometry::bestFit(QRectF(QPointF(), request.slotTwips), size);
            target = pixelsOf(fitted.size(), request.twipsPerPixel);
        }
        result.image = picture.read(target, 80);
    }
    if (result.image.isNull()) {
        result.check.status = PictureCheck::Unreadable;
        result.check.problem = request.path +
                               QStringLiteral(": not a picture that can be shown (") +
                               picture.errorString() + QStringLiteral(")");
    }
    return result;
}
