#pragma once

#include "common/PictureRef.h"

#include <QString>

// The thumbnail cache under ThumbsRoot: one flat folder per picture folder, named after the
// folder's path with every ":" and "/" removed, holding one BMP file per picture under the
// picture's own file name. A thumbnail older than its picture is stale and counts as missing.
class ThumbnailCache
{
public:
    // Name of the thumbnail folder of the root folder "/", whose stripped path would be empty
    // and would otherwise map onto ThumbsRoot itself.
    static inline const QString RootFolderName = QStringLiteral("RootFolder");

    // The thumbnail folder of a picture folder, with a trailing "/".
    static QString createThumbnailEquivalent(const QString& folder);
    // The thumbnail file of a picture: its folder's thumbnail folder and its own file name.
    static QString thumbnailPathOf(const QString& picture);

    // The file to show for a record: its fresh thumbnail when thumbnail loading is on and one
    // exists, else the picture itself.
    static QString createThumbnailDirectory(const PictureRef& picture, bool thumbnailLoading);
    // The fresh thumbnail of a picture when there is one, else the picture; no option involved.
    static QString thumbnailOrPicture(const QString& picture);
    // True when the thumbnail file exists and is not older than its picture.
    static bool isFresh(const QString& thumbnail, const QString& picture);

    // Creates the thumbnail folder of a picture folder when missing and records it in
    // ThumbsDirectoriesFile, one line a folder. An existing folder is left alone. False when it
    // cannot be created.
    static bool prepareThumbnailFolder(const QString& folder);

    // Empties ThumbsRoot (never following a link out of it) and leaves it existing and empty.
    static bool deleteAllSaved(QString* failedPath = nullptr);

    // A picture path's folder part, with a trailing "/": "/a/b.jpg" gives "/a/".
    static QString folderOf(const QString& picture);
};
