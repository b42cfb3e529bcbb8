#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The small preview a camera stores inside its JPEGs (the EXIF thumbnail), taken instead of
// decoding the whole picture when it can stand for it: large enough, of the picture's shape, and
// made for the picture as it is now. Reads only the file's header segments. A pure function of
// its arguments: safe on a pool thread.
class EmbeddedThumbnail
{
public:
    // The preview turned as the picture is shown, or a null image when the file has none that is
    // at least `minimum` pixels in both directions (as shown) and agrees with the picture.
    static QImage read(const QString& path, const QSize& minimum);
};
