#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

// Makes one thumbnail file: the picture drawn stretched into the thumbnail box, of which the
// left 97 % of its width is kept, saved as a BMP whatever the file's extension. Drawn off screen,
// so the result never depends on which window is in front. A pure function of its request: safe
// on a pool thread.
class ThumbnailMaker
{
public:
    struct Geometry {
        QSize box;     // the box the picture is stretched into, in pixels
        QSize capture; // the part of it kept as the thumbnail
    };
    // From the box's rectangle in twips and the display's whole twips per pixel.
    static Geometry geometryFor(const QRectF& boxTwips, int twipsPerPixel);
    // 735 x 735 twips at 15 twips a pixel: a 48 x 49 thumbnail.
    static Geometry designedGeometry() { return geometryFor(QRectF(0, 0, 735, 735), 15); }

    struct Request {
        QString picture;
        QString thumbPath;
        Geometry geometry;
    };
    struct Result {
        QString picture;
        QString thumbPath;
        QImage image; // the thumbnail, null when the picture could not be read
        bool saved = false;
        QString error;
    };

    static Result make(const Request& request);
    // The thumbnail image drawn from a picture already in memory (any size).
    static QImage render(const QImage& picture, const Geometry& geometry);
    // Writes a thumbnail atomically as a BMP; a half-written file never replaces a good one.
    static bool save(const QImage& thumbnail, const QString& path, QString* error = nullptr);
};
