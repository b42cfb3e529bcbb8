#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QBuffer;
class QImageReader;

// Decodes a picture file no larger than it will be shown. Safe to run on any thread: a pure
// function of its request. The format is found from the file's content (a BMP named .jpg
// loads), EXIF orientation is honoured, and the reader's allocation limit refuses pictures
// whose header claims an absurd size. Only regular files are opened: a named pipe or a device
// is refused with its reason, never waited on.
class PictureDecode
{
public:
    struct Request {
        QString path;
        // The size the picture is drawn at (stretched); an invalid size decodes at full size.
        QSize size;
    };
    struct Result {
        QString path;
        QImage image; // null when the picture could not be read
        QString error;
    };

    static Result decode(const Request& request);
    // Points the reader at the file as every decode in the program reads pictures: the format
    // from the content, the stored orientation applied. Returns why the path cannot be read as
    // a picture (not a regular file, gone), or nothing when it can.
    static QString openReader(QImageReader& reader, const QString& path);
    // The same for a reader that decodes the whole picture: the file is first read into
    // `contents` (unless it is huge), which must outlive the reader. Qt's JPEG reader hands a
    // picture in memory to libjpeg as one buffer instead of 4 KB reads, and libjpeg then takes
    // its fast path for nearly every block: a camera photograph decodes about 7 % faster.
    static QString openReaderInMemory(QImageReader& reader, const QString& path, QBuffer& contents);
    // Whether the reader turns the picture a quarter, so that width and height swap.
    static bool turnsSideways(const QImageReader& reader);
    // The picture's size from its header (orientation applied), without decoding it.
    static QSize sizeOf(const QString& path);
};
