#include "EmbeddedThumbnail.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTransform>
#include <QtEndian>
#include <functional>
#include <optional>

namespace
{

// The parts of a JPEG's header that decide whether its preview can be used.
struct JpegHeader {
    QSize frameSize; // the picture as stored, before any turning
    QByteArray tiff; // the EXIF block, from its byte-order mark on; empty when there is none
};

// What the EXIF block says about the picture and its preview.
struct ExifFacts {
    int orientation = 1;
    QSize recordedSize;   // the picture's size when the EXIF was written; invalid when absent
    QByteArray takenAt;   // "YYYY:MM:DD HH:MM:SS", empty when absent
    QByteArray changedAt; // the same form; written again by most editors
    QByteArray preview;   // the preview's own JPEG file, empty when there is none
};

struct Tiff {
    const QByteArray& bytes;
    bool bigEndian = false;
};

std::optional<quint32> unsigned16(const Tiff& tiff, qint64 at)
{
    if (at < 0 || at + 2 > tiff.bytes.size())
        return std::nullopt;
    const auto* p = reinterpret_cast<const uchar*>(tiff.bytes.constData() + at);
    return tiff.bigEndian ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
}

std::optional<quint32> unsigned32(const Tiff& tiff, qint64 at)
{
    if (at < 0 || at + 4 > tiff.bytes.size())
        return std::nullopt;
    const auto* p = reinterpret_cast<const uchar*>(tiff.bytes.constData() + at);
    return tiff.bigEndian ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
}

// An entry's number, whether written as a SHORT (3) or a LONG (4).
std::optional<quint32> number(const Tiff& tiff, quint32 type, qint64 valueAt)
{
    if (type == 3)
        return unsigned16(tiff, valueAt);
    if (type == 4)
        return unsigned32(tiff, valueAt);
    return std::nullopt;
}

// An ASCII entry's text without its closing NUL; values of four bytes or less sit in the entry.
QByteArray text(const Tiff& tiff, quint32 type, quint32 count, qint64 valueAt)
{
    if (type != 2 || count == 0)
        return {};
    const std::optional<quint32> at =
        count <= 4 ? std::optional<quint32>(quint32(valueAt)) : unsigned32(tiff, valueAt);
    if (!at || qint64(*at) + count > tiff.bytes.size())
        return {};
    const QByteArray value = tiff.bytes.mid(*at, count);
    const qsizetype end = value.indexOf('\0');
    return end < 0 ? value : value.left(end);
}

using EntryVisitor = std::function<void(quint32 tag, quint32 type, quint32 count, qint64 valueAt)>;

// Visits every entry of the directory at `offset`; returns the next directory's offset, 0 when
// there is none or the directory runs past the block.
quint32 walkDirectory(const Tiff& tiff, quint32 offset, const EntryVisitor& visit)
{
    const std::optional<quint32> entries = unsigned16(tiff, offset);
    if (!entries || qint64(offset) + 2 + 12 * qint64(*entries) + 4 > tiff.bytes.size())
        return 0;
    for (quint32 i = 0; i < *entries; ++i) {
        const qint64 entry = qint64(offset) + 2 + 12 * qint64(i);
        visit(*unsigned16(tiff, entry), *unsigned16(tiff, entry + 2), *unsigned32(tiff, entry + 4),
              entry + 8);
    }
    return *unsigned32(tiff, qint64(offset) + 2 + 12 * qint64(*entries));
}

ExifFacts exifFacts(const QByteArray& bytes)
{
    ExifFacts facts;
    if (bytes.size() < 8 || (!bytes.startsWith("II") && !bytes.startsWith("MM")))
        return facts;
    const Tiff tiff{bytes, bytes.startsWith("MM")};
    if (unsigned16(tiff, 2) != 42u)
        return facts;
    quint32 exifDirectory = 0;
    const quint32 firstDirectory = unsigned32(tiff, 4).value_or(0);
    const quint32 previewDirectory = walkDirectory(
        tiff, firstDirectory, [&](quint32 tag, quint32 type, quint32 count, qint64 at) {
            if (tag == 0x0112)
                facts.orientation = int(number(tiff, type, at).value_or(1));
            else if (tag == 0x0132)
                facts.changedAt = text(tiff, type, count, at);
            else if (tag == 0x8769)
                exifDirectory = number(tiff, type, at).value_or(0);
        });
    if (exifDirectory != 0) {
        int width = 0;
        int height = 0;
        walkDirectory(tiff, exifDirectory,
                      [&](quint32 tag, quint32 type, quint32 count, qint64 at) {
                          if (tag == 0x9003)
                              facts.takenAt = text(tiff, type, count, at);
                          else if (tag == 0xA002)
                              width = int(number(tiff, type, at).value_or(0));
                          else if (tag == 0xA003)
                              height = int(number(tiff, type, at).value_or(0));
                      });
        if (width > 0 && height > 0)
            facts.recordedSize = QSize(width, height);
    }
    if (previewDirectory == 0 || previewDirectory == firstDirectory)
        return facts;
    quint32 previewAt = 0;
    quint32 previewLength = 0;
    walkDirectory(tiff, previewDirectory, [&](quint32 tag, quint32 type, quint32, qint64 at) {
        if (tag == 0x0201)
            previewAt = number(tiff, type, at).value_or(0);
        else if (tag == 0x0202)
            previewLength = number(tiff, type, at).value_or(0);
    });
    if (previewAt > 0 && previewLength > 0 && qint64(previewAt) + previewLength <= bytes.size())
        facts.preview = bytes.mid(previewAt, previewLength);
    return facts;
}

bool isFrameMarker(uchar code)
{
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// Walks the segments before the picture's frame header, reading only the EXIF block and the
// frame's size; everything else is skipped over.
std::optional<JpegHeader> readHeader(QFile& file)
{
    uchar start[2];
    if (file.read(reinterpret_cast<char*>(start), 2) != 2 || start[0] != 0xFF || start[1] != 0xD8)
        return std::nullopt;
    JpegHeader header;
    for (;;) {
        uchar marker[4];
        if (file.read(reinterpret_cast<char*>(marker), 4) != 4 || marker[0] != 0xFF)
            return std::nullopt;
        const uchar code = marker[1];
        if (code == 0xFF) { // fill byte before the marker proper
            if (!file.seek(file.pos() - 3))
                return std::nullopt;
            continue;
        }
        if (code == 0xD8 || code == 0xD9 || code == 0xDA || (code >= 0xD0 && code <= 0xD7))
            return std::nullopt; // no frame before the picture's data
        const qint64 length = (marker[2] << 8 | marker[3]) - 2;
        if (length < 0)
            return std::nullopt;
        if (isFrameMarker(code)) {
            const QByteArray frame = file.read(5);
            if (frame.size() != 5)
                return std::nullopt;
            const auto* p = reinterpret_cast<const uchar*>(frame.constData());
            header.frameSize = QSize(p[3] << 8 | p[4], p[1] << 8 | p[2]);
            return header;
        }
        if (code == 0xE1 && header.tiff.isEmpty()) {
            const QByteArray segment = file.read(length);
            if (segment.size() != length)
                return std::nullopt;
            if (segment.startsWith(QByteArrayLiteral("Exif\0\0")))
                header.tiff = segment.mid(6);
        } else if (!file.seek(file.pos() + length)) {
            return std::nullopt;
        }
    }
}

// Within a pixel of rounding: the preview of a 3:2 picture is 160 x 107, not 160 x 120.
bool sameShape(const QSize& preview, const QSize& picture)
{
    const qint64 across = qint64(preview.width()) * picture.height();
    const qint64 down = qint64(preview.height()) * picture.width();
    return std::abs(across - down) <= std::max(picture.width(), picture.height());
}

bool swapsSides(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

// The orientation tag's turn: a mirror or flip first, then a quarter turn clockwise.
QImage turned(const QImage& image, int orientation)
{
    const QTransform quarter = QTransform().rotate(90);
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.mirrored(true, true);
    case 4:
        return image.mirrored(false, true);
    case 5:
        return image.mirrored(false, true).transformed(quarter);
    case 6:
        return image.transformed(quarter);
    case 7:
        return image.mirrored(true, false).transformed(quarter);
    case 8:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

} // namespace

QImage EmbeddedThumbnail::read(const QString& path, const QSize& minimum)
{
    // A pipe or a device would block the reading thread or never end.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<JpegHeader> header = readHeader(file);
    if (!header || header->tiff.isEmpty() || header->frameSize.isEmpty())
        return {};
    ExifFacts facts = exifFacts(header->tiff);
    if (!facts.preview.startsWith("\xFF\xD8"))
        return {};
    // A picture edited after it was taken may keep the camera's preview of the original: an
    // editor that resized or cropped it leaves the old size in the EXIF, and most editors write
    // the time of the change.
    if (facts.recordedSize.isValid() && facts.recordedSize != header->frameSize)
        return {};
    if (!facts.takenAt.isEmpty() && facts.changedAt > facts.takenAt)
        return {};
    QBuffer buffer(&facts.preview);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    const QSize stored = reader.size();
    if (!stored.isValid() || !sameShape(stored, header->frameSize))
        return {};
    const QSize shown = swapsSides(facts.orientation) ? stored.transposed() : stored;
    if (shown.width() < minimum.width() || shown.height() < minimum.height())
        return {};
    QImage preview;
    if (!reader.read(&preview) || preview.size() != stored)
        return {};
    return turned(preview, facts.orientation);
}
