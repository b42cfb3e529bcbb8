#pragma once

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPoint>
#include <QSize>
#include <QString>

// The program's one way to open and decode a picture file. Safe to run on any thread. The format
// is found from the file's content (a BMP named .jpg loads), EXIF orientation is honoured, and
// the reader's allocation limit refuses pictures whose header claims an absurd size. Only regular
// files are opened: a named pipe or a device is refused with its reason, never waited on.
// Sizes and places are counted as the picture is shown, its stored orientation applied.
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

    // Decodes the picture no larger than it will be drawn: a pure function of its request.
    static Result decode(const Request& request);
    // The picture's size from its header, without decoding it; invalid when it cannot be read.
    static QSize sizeOf(const QString& path);

    // Opens the file for the reads below, for decoders that choose a size from the picture's
    // own; error() tells why it cannot be read as a picture (not a regular file, gone). A
    // picture to be decoded whole is first read into memory (unless it is huge): Qt's JPEG
    // reader hands a picture in memory to libjpeg as one buffer instead of 4 KB reads, and
    // libjpeg then takes its fast path for nearly every block, a camera photograph decoding about
    // 7 % faster. Only its header read, it stays on the disk.
    enum class Reading { Whole, HeaderOnly };
    explicit PictureDecode(const QString& path, Reading reading = Reading::Whole);
    const QString& error() const { return error_; }
    QSize shownSize() const;
    // Whether the picture is turned a quarter when shown, so that width and height swap.
    bool turnsSideways() const;
    // The picture scaled to size (up or down; an invalid size keeps its own) at the reader's
    // quality, -1 for its default. Null when it cannot be decoded; see errorString().
    QImage read(const QSize& size, int quality = -1);
    // The picture at its natural size with its top-left corner at `at` on a black canvas,
    // decoding only the part that shows.
    QImage readOnto(const QSize& canvas, const QPoint& at);
    QString errorString() const { return reader_.errorString(); }

private:
    QFile file_; // both outlive the reader that reads them
    QBuffer contents_;
    QImageReader reader_;
    QString error_;
};
