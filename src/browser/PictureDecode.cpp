#include "PictureDecode.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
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

// A file larger than this is read from the disk as it is decoded rather than held whole in
// memory; no photograph comes near it.
constexpr qint64 largestPictureReadWhole = 64 * 1024 * 1024;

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

QString PictureDecode::openReaderInMemory(QImageReader& reader, const QString& path,
                                          QBuffer& contents)
{
    QString refused = openReader(reader, path);
    if (!refused.isEmpty())
        return refused;
    QFile file(path);
    if (file.size() > largestPictureReadWhole || !file.open(QIODevice::ReadOnly))
        return {}; // the reader reads the file itself, and says why it cannot
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    contents.setData(bytes);
    contents.open(QIODevice::ReadOnly);
    reader.setDevice(&contents);
    return {};
}

bool PictureDecode::turnsSideways(const QImageReader& reader)
{
    return reader.transformation() & QImageIOHandler::TransformationRotate90;
}

PictureDecode::Result PictureDecode::decode(const Request& request)
{
    QImageReader reader;
    QBuffer contents;
    Result result{request.path, {}, openReaderInMemory(reader, request.path, contents)};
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
