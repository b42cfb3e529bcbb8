#include "PictureSizeReader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>
#include <QtEndian>

namespace PictureSizeReader
{

namespace
{

// Reads one byte; false at the end of the data or on a read failure.
bool nextByte(QIODevice& device, quint8& byte)
{
    char c = 0;
    if (!device.getChar(&c))
        return false;
    byte = quint8(c);
    return true;
}

// Reads exactly count bytes, or fails.
bool readExactly(QIODevice& device, quint8* out, int count)
{
    return device.read(reinterpret_cast<char*>(out), count) == count;
}

// Moves past count bytes; false when the data ends first, so a segment that claims to reach
// beyond the end of the file breaks the chain instead of being followed.
bool skipBytes(QIODevice& device, qint64 count)
{
    if (device.isSequential())
        return device.skip(count) == count;
    const qint64 target = device.pos() + count;
    if (target > device.size())
        return false;
    return device.seek(target);
}

template <typename Reader> PictureSize readFile(const QString& path, Reader reader)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return reader(file);
}

// The size the image plugins read from a picture's header. Only a regular file is opened: a named
// pipe would wait for a writer for good.
PictureSize pluginSizeOf(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    return size.isValid() ? PictureSize{size.width(), size.height()} : PictureSize{};
}

} // namespace

PictureSize jpegSizeOf(QIODevice& device)
{
    quint8 soi[2] = {};
    if (!readExactly(device, soi, 2) || soi[0] != 0xFF || soi[1] != 0xD8)
        return {};
    // Every turn of the walk consumes at least two bytes of a finite file, so it ends.
    for (;;) {
        quint8 byte = 0;
        if (!nextByte(device, byte) || byte != 0xFF)
            return BrokenJpegSize; // no stray byte is tolerated between segments
        quint8 marker = 0;
        if (!nextByte(device, marker))
            return BrokenJpegSize;
        if (marker >= 0xC0 && marker <= 0xC3) {
            // Start of frame: length (2), precision (1), height (2), width (2).
            quint8 frame[7] = {};
            if (!readExactly(device, frame, 7))
                return BrokenJpegSize;
            // The dimensions are unsigned 16-bit values; wide pictures are not negative.
            return {qint32(frame[5]) * 256 + frame[6], qint32(frame[3]) * 256 + frame[4]};
        }
        if (marker == 0xDA)
            return {}; // start of scan before any frame this reader knows
        quint8 length[2] = {};
        if (!readExactly(device, length, 2))
            return BrokenJpegSize;
        const int segment = length[0] * 256 + length[1];
        // A length below 2 would step backwards or stand still: the chain is broken.
        if (segment < 2 || !skipBytes(device, segment - 2))
            return BrokenJpegSize;
    }
}

PictureSize gifSizeOf(QIODevice& device, bool* notGif)
{
    quint8 header[10] = {};
    const qint64 got = device.read(reinterpret_cast<char*>(header), sizeof header);
    const bool signature = got >= 3 && header[0] == 'G' && header[1] == 'I' && header[2] == 'F';
    if (notGif)
        *notGif = !signature;
    if (!signature || got < qint64(sizeof header))
        return {};
    return {header[6] + 256 * header[7], header[8] + 256 * header[9]};
}

PictureSize bmpSizeOf(QIODevice& device)
{
    // The file header (14 bytes) and the start of the information header: width at offset 18,
    // height at 22 (negative for a top-down bitmap, taken as it is).
    uchar header[26] = {};
    if (device.read(reinterpret_cast<char*>(header), sizeof header) != qint64(sizeof header))
        return {};
    return {qFromLittleEndian<qint32>(header + 18), qFromLittleEndian<qint32>(header + 22)};
}

PictureSize readJpegSize(const QString& path)
{
    return readFile(path, [](QIODevice& device) { return jpegSizeOf(device); });
}

PictureSize readGifSize(const QString& path, QString* problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    bool notGif = false;
    const PictureSize size = gifSizeOf(file, &notGif);
    if (notGif && problem)
        *problem = path + QStringLiteral(": not a GIF file");
    return size;
}

PictureSize readBmpSize(const QString& path)
{
    return readFile(path, [](QIODevice& device) { return bmpSizeOf(device); });
}

PictureSize readPictureSize(const QString& path, QString* problem)
{
    const QString ending = path.right(3);
    if (ending == QLatin1String("jpg"))
        return readJpegSize(path);
    if (ending == QLatin1String("bmp"))
        return readBmpSize(path);
    if (ending == QLatin1String("gif"))
        return readGifSize(path, problem);
    static const QStringList pluginKinds{"png", "webp", "tif", "tiff"};
    if (pluginKinds.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive))
        return pluginSizeOf(path);
    return {};
}

} // namespace PictureSizeReader
