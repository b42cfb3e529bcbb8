#pragma once

#include "common/PictureRef.h"

#include <QString>

// The thumbnail cache under ThumbsRoot: one flat folder per picture folder, holding one BMP file
// per picture under the picture's own file name. A folder's name is the end of its path with
// every ":" and "/" removed, for a reader, then a hash of the whole path, so that two picture
// folders never share one ("a/bc" and "ab/c" read alike). Each thumbnail folder also holds a
// record naming its picture folder; a thumbnail is shown only when that record names the
// picture's folder and the thumbnail is not older than its picture.
class ThumbnailCache
{
public:
    // Readable part of the thumbnail folder of the root folder "/", whose stripped path is empty.
    static inline const QString RootFolderName = QStringLiteral("RootFolder");
    // The record in each thumbnail folder: the picture folder's path, as the system spells it.
    // No picture's file name can take it: it matches no picture pattern.
    static inline const QString FolderRecordName = QStringLiteral(".folder");

    // The thumbnail folder of a picture folder, with a trailing "/".
    static QString createThumbnailEquivalent(const QString& folder);
    // The thumbnail file of a picture: its folder's thumbnail folder and thumbnailNameOf its name.
    static QString thumbnailPathOf(const QString& picture);
    // A picture's own file name; for a name that is no text (FileNames), "%" and its bytes in
    // hexadecimal, which no listed picture's name can be as it has no picture extension.
    static QString thumbnailNameOf(const QString& fileName);

    // The file to show for a record: its fresh thumbnail when thumbnail loading is on and one
    // exists, else the picture itself.
    static QString createThumbnailDirectory(const PictureRef& picture, bool thumbnailLoading);
    // The fresh thumbnail of a picture when there is one, else the picture; no option involved.
    static QString thumbnailOrPicture(const QString& picture);
    // True when the thumbnail file exists and is not older than its picture.
    static bool isFresh(const QString& thumbnail, const QString& picture);

    // Creates the thumbnail folder of a picture folder when missing and records it in
    // ThumbsDirectoriesFile, one line a folder. An existing folder whose record does not name
    // the picture folder is emptied and given the right record. False when it cannot be made.
    static bool prepareThumbnailFolder(const QString& folder);

    // Writes the record of the folder's thumbnail folder, naming the folder: for thumbnails moved
    // with their pictures' folder. False when it cannot be written.
    static bool recordFolder(const QString& folder);

    // Removes the thumbnail folders that hold no thumbnail (never following a link).
    static void removeEmptyFolders();

    // Empties ThumbsRoot (never following a link out of it) and leaves it existing and empty.
    static bool deleteAllSaved(QString* failedPath = nullptr);

    // A picture path's folder part, with a trailing "/": "/a/b.jpg" gives "/a/".
    static QString folderOf(const QString& picture);
};
