#include "PictureDecoder.h"

#include "browser/PictureDecode.h"
#include "viewer/StageGeometry.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace
{

QSize pixelsOf(const QSizeF& twips, double twipsPerPixel)
{
    return {std::max(1, int(std::lround(twips.width() / twipsPerPixel))),
            std::max(1, int(std::lround(twips.height() / twipsPerPixel)))};
}

// The picture at its natural size, centred on a box of boxPixels and cut off at its edges.
QImage drawnFullSize(QImageReader& reader, const QSize& boxPixels)
{
    QSize natural = reader.size();
    const bool sideways = PictureDecode::turnsSideways(reader);
    if (sideways)
        natural.transpose();
    const QPoint origin = StageGeometry::fullSizeOrigin(natural, boxPixels);
    QPoint at = origin;
    if (!sideways && natural.isValid()) {
        // Decode only the part that shows.
        const QRect visible = QRect(-origin, boxPixels) & QRect(QPoint(), natural);
        reader.setClipRect(visible);
        at = visible.topLeft() + origin;
    }
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    QImage box(boxPixels, QImage::Format_RGB32);
    box.fill(Qt::black);
    QPainter painter(&box);
    painter.drawImage(at, picture);
    return box;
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

DecodedPicture decodePicture(const DecodeRequest& request)
{
    DecodedPicture result;
    result.path = request.path;
    QImageReader reader;
    QBuffer contents;
    if (!PictureDecode::openReaderInMemory(reader, request.path, contents).isEmpty()) {
        result.check.status = PictureCheck::Missing;
        return result;
    }
    const QSize slotPixels = pixelsOf(request.slotTwips, request.twipsPerPixel);
    if (request.size == StageGeometry::Size::FullSizeCentered) {
        result.image =
            drawnFullSize(reader, wholePixelsOf(request.slotTwips, request.twipsPerPixel));
    } else {
        QSize target = slotPixels;
        if (request.size == StageGeometry::Size::BestFit) {
            // The header gives the size; a picture stored sideways is fitted as it is shown.
            PictureSize size =
                PictureSizeReader::readPictureSize(request.path, &result.check.problem);
            if (size.known() && PictureDecode::turnsSideways(reader))
                std::swap(size.width, size.height);
            result.check.fitSize = size;
            const QRectF fitted =
                StageGeometry::bestFit(QRectF(QPointF(), request.slotTwips), size);
            target = pixelsOf(fitted.size(), request.twipsPerPixel);
        }
        // The reader scales before it turns the picture.
        if (PictureDecode::turnsSideways(reader))
            target.transpose();
        reader.setScaledSize(target);
        reader.setQuality(80);
        result.image = reader.read();
    }
    if (result.image.isNull()) {
        result.check.status = PictureCheck::Unreadable;
        result.check.problem = request.path +
                               QStringLiteral(": not a picture that can be shown (") +
                               reader.errorString() + QStringLiteral(")");
    }
    return result;
}
