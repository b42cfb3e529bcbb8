#include "PictureDecode.h"

#include "common/FileNames.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace
{

// Why a path is no file a picture can be read from, or nothing when it is a regular file. Only
// regular files are opened: opening a named pipe or a device would wait for a writer for good.
QString notARegularFile(const QString& path)
{
    if (FileNames::isRegularFile(path))
        return {};
    if (FileNames::exists(path))
        return QCoreApplication::translate("PictureDecode", "It is not a regular file.");
    const QFileInfo info(path);
    if (!QFileInfo(info.path()).isDir())
        return QCoreApplication::translate("PictureDecode", "Its folder no longer exists.");
    return QCoreApplication::translate("PictureDecode", "The file no longer exists.");
}

// A file larger than this is read from the disk as it is decoded rather than held whole in
// memory; no photograph comes near it.
constexpr qint64 largestPictureReadWhole = 64 * 1024 * 1024;

} // namespace

PictureDecode::PictureDecode(const QString& path, Reading reading) : error_(notARegularFile(path))
{
    if (!error_.isEmpty())
        return;
    reader_.setDecideFormatFromContent(true);
    reader_.setAutoTransform(true);
    // Opened here by its very name, which may be no text (FileNames); the reader reads from it.
    if (!FileNames::openForReading(file_, path)) {
        reader_.setFileName(path); // the reader then says why it cannot read it
        return;
    }
    reader_.setDevice(&file_);
    if (reading == Reading::HeaderOnly || file_.size() > largestPictureReadWhole)
        return;
    const QByteArray bytes = file_.readAll();
    if (file_.error() != QFileDevice::NoError) {
        file_.seek(0);
        return;
    }
    file_.close();
    contents_.setData(bytes);
    contents_.open(QIODevice::ReadOnly);
    reader_.setDevice(&contents_);
}

bool PictureDecode::turnsSideways() const
{
    return reader_.transformation() & QImageIOHandler::TransformationRotate90;
}

QSize PictureDecode::shownSize() const
{
    const QSize size = reader_.size();
    return size.isValid() && turnsSideways() ? size.transposed() : size;
}

QImage PictureDecode::read(const QSize& size, int quality)
{
    // The reader scales before it turns the picture, so a turned picture asks for the turned
    // size.
    if (size.isValid())
        reader_.setScaledSize(turnsSideways() ? size.transposed() : size);
    reader_.setQuality(quality);
    QImage image;
    if (!reader_.read(&image))
        return {};
    return image;
}

QImage PictureDecode::readOnto(const QSize& canvas, const QPoint& at)
{
    QPoint drawnAt = at;
    if (!turnsSideways() && reader_.size().isValid()) {
        // The reader clips before it turns the picture: only an unturned one is cut here.
        const QRect visible = QRect(-at, canvas) & QRect(QPoint(), reader_.size());
        reader_.setClipRect(visible);
        drawnAt = visible.topLeft() + at;
    }
    const QImage picture = read(QSize());
    if (picture.isNull())
        return {};
    QImage drawn(canvas, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QPainter painter(&drawn);
    painter.drawImage(drawnAt, picture);
    return drawn;
}

PictureDecode::Result PictureDecode::decode(const Request& request)
{
    PictureDecode picture(request.path);
    Result result{request.path, {}, picture.error()};
    if (!result.error.isEmpty())
        return result;
    const QSize full = picture.shownSize();
    const bool smaller =
        request.size.isValid() && !request.size.isEmpty() && full.isValid() &&
        (request.size.width() < full.width() || request.size.height() < full.height());
    result.image = picture.read(smaller ? request.size : QSize());
    if (result.image.isNull())
        result.error = picture.errorString();
    return result;
}

QSize PictureDecode::sizeOf(const QString& path)
{
    const PictureDecode picture(path, Reading::HeaderOnly);
    return picture.error().isEmpty() ? picture.shownSize() : QSize();
}
