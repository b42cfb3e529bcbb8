#include "PictureDecode.h"

#include <QImageReader>

namespace
{

bool swapsSides(const QImageReader& reader)
{
    return reader.transformation() & QImageIOHandler::TransformationRotate90;
}

} // namespace

PictureDecode::Result PictureDecode::decode(const Request& request)
{
    Result result{request.path, {}, {}};
    QImageReader reader(request.path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (request.size.isValid() && !request.size.isEmpty() && full.isValid()) {
        // The reader scales before it rotates, so a turned picture asks for the turned size.
        const QSize target = swapsSides(reader) ? request.size.transposed() : request.size;
        if (target.width() < full.width() || target.height() < full.height())
            reader.setScaledSize(target);
    }
    if (!reader.read(&result.image)) {
        result.image = QImage();
        result.error = reader.errorString();
    }
    return result;
}

QSize PictureDecode::sizeOf(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    return size.isValid() && swapsSides(reader) ? size.transposed() : size;
}
