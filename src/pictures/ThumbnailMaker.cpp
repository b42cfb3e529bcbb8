/*
 * Turns a picture file into a saved thumbnail: make tries the camera's embedded preview, else
 * decodes the picture at the box size, then render stretches it into the box on a black canvas
 * only the capture's size, and save writes it as a BMP through AtomicFile.
 */
#include "ThumbnailMaker.h"

#include "EmbeddedThumbnail.h"
#include "PictureDecode.h"
#include "common/AtomicFile.h"
#include "common/Numbers.h"

#include <QImageWriter>
#include <QPainter>

ThumbnailMaker::Geometry ThumbnailMaker::geometryFor(const QRectF& boxTwips, int twipsPerPixel)
{
    // A twips-per-pixel below 1 counts as 1, so the division never is by zero.
    const double tx = std::max(1, twipsPerPixel);
    const auto px = [](double v) { return int(std::max<qint64>(1, Numbers::roundHalfEven(v))); };
    Geometry g;
    g.box = QSize(px(boxTwips.width() / tx), px(boxTwips.height() / tx));
    // Each side rounds half to even and is at least 1 pixel; at 735 twips and 15 a pixel the box
    // is 49 wide and the capture 735 × 0.97 / 15 = 47.53, so 48.
    g.capture = QSize(px(boxTwips.width() * 0.97 / tx), g.box.height());
    return g;
}

QImage ThumbnailMaker::render(const QImage& picture, const Geometry& geometry)
{
    // The picture is drawn box-sized onto this capture-sized canvas, so its right part beyond the
    // capture is clipped away.
    QImage thumb(geometry.capture, QImage::Format_RGB32);
    thumb.fill(Qt::black);
    QPainter painter(&thumb);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), geometry.box), picture);
    return thumb;
}

bool ThumbnailMaker::save(const QImage& thumbnail, const QString& path, QString* error)
{
    return AtomicFile::write(
        path,
        [&thumbnail](QIODevice& file) {
            QImageWriter writer(&file, "bmp");
            return writer.write(thumbnail) ? QString() : writer.errorString();
        },
        error, AtomicFile::Durability::Cache);
}

ThumbnailMaker::Result ThumbnailMaker::make(const Request& request)
{
    Result result{request.picture, request.thumbPath, {}, false, {}};
    // A camera's own preview, when it can stand for the picture, spares decoding the picture.
    QImage picture = EmbeddedThumbnail::read(request.picture, request.geometry.box);
    if (picture.isNull()) {
        // Decoded straight at the box size: the picture is stretched into it anyway.
        PictureDecode::Result decoded =
            PictureDecode::decode({request.picture, request.geometry.box});
        // Returns with the decoder's error, nothing written and saved false.
        if (decoded.image.isNull()) {
            result.error = decoded.error;
            return result;
        }
        picture = std::move(decoded.image);
    }
    result.image = render(picture, request.geometry);
    result.saved = save(result.image, request.thumbPath, &result.error);
    return result;
}
