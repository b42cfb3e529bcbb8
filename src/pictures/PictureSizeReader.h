#pragma once

#include <QString>

class QIODevice;

// A picture's width and height in pixels as its file header gives them; (0, 0) means that no
// size is known.
struct PictureSize {
    qint32 width = 0;
    qint32 height = 0;

    bool known() const { return width > 0 && height > 0; }
    bool operator==(const PictureSize&) const = default;
};

// Small header readers that give a picture's size without decoding it. Every reader reads only
// as far as its header needs and never more than the file holds; each opens its file for the
// call only.
namespace PictureSizeReader
{

// A JPEG whose segment chain breaks gets this square size.
inline constexpr PictureSize BrokenJpegSize{400, 400};

// Chooses a reader by the last three characters of the path, case included ("jpg", "bmp",
// "gif"). A PNG, WebP or TIFF picture (".png", ".webp", ".tif", ".tiff", any letter case) is
// sized by the image plugins, from its content; any other ending gives (0, 0). problem receives
// the GIF reader's complaint, if any.
PictureSize readPictureSize(const QString& path, QString* problem = nullptr);
PictureSize readJpegSize(const QString& path);
PictureSize readGifSize(const QString& path, QString* problem = nullptr);
PictureSize readBmpSize(const QString& path);

// The same readers over an open device (the fuzz targets and the file readers use these).
PictureSize jpegSizeOf(QIODevice& device);
// notGif is set when the signature is not "GIF".
PictureSize gifSizeOf(QIODevice& device, bool* notGif = nullptr);
PictureSize bmpSizeOf(QIODevice& device);

} // namespace PictureSizeReader
