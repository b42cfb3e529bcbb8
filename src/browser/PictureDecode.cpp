#include "PictureDecode.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

namespace
{

// Why a path is no file a picture can be read from, or nothing when it is a regular file. Only
// regular files are opened: opening a named pipe or a device would wait for a writer for good.
QString notARegularFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return {};
    if (info.exists())
        return QCoreApplication::translate("PictureDecode", "It is not a regular file.");
    if (!QFileInfo(info.path()).isDir())
        return QCoreApplication::translate("PictureDecode", "Its folder no longer exists.");
    return QCoreApplication::translate("PictureDecode", "The file no longer exists.");
}

} // namespace

QString PictureDecode::openReader(QImageReader& reader, const QString& path)
{
    QString refused = notARegularFile(path);
    if (!refused.isEmpty())
        return refused;
    reader.setFileName(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return {};
}

bool PictureDecode::turnsSideways(const QImageReader& reader)
{
    return reader.transformation() & QImageIOHandler::TransformationRotate90;
}

PictureDecode::Result PictureDecode::decode(const Request& request)
{
    QImageReader reader;
    Result result{request.path, {}, openReader(reader, request.path)};
    if (!result.error.isEmpty())
        return result;
    const QSize full = reader.size();
    if (request.size.isValid() && !request.size.isEmpty() && full.isValid()) {
        // The reader scales before it rotates, so a turned picture asks for the turned size.
        const QSize target = turnsSideways(reader) ? request.size.transposed() : request.size;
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
    QImageReader reader;
    if (!openReader(reader, path).isEmpty())
        return {};
    const QSize size = reader.size();
    return size.isValid() && turnsSideways(reader) ? size.transposed() : size;
}
