#pragma once

#include <QString>
#include <QStringList>

// Renaming, deleting and moving picture files, each picture's cached thumbnail following it.
// A thumbnail is the file of the picture's name in the thumbnail folder of the picture's folder;
// callers pass those folders. Thumbnails are a cache: a thumbnail that cannot follow is left for
// the browser to make again, and never stops an operation on the pictures themselves.
namespace PictureFiles
{

enum class Problem {
    None,
    InvalidName, // the typed name cannot be used, or the numbers ran out
    NameInUse,   // a file of the new name is already there
    FileSystem,  // the system refused; detail names the path and the reason
};

struct Outcome {
    Problem problem = Problem::None;
    QString detail;
    // The pictures' paths after the operation, for those it got to.
    QStringList newPaths;

    bool ok() const { return problem == Problem::None; }
};

// Renames picture to answer followed by the picture's own extension.
Outcome rename(const QString& picture, const QString& answer, const QString& thumbFolder);

// Renames pictures of one folder, in order, to base + a four-digit number + their own extension.
// The number starts at 1 and only moves on past names already taken in the folder, so three
// JPEG files become base0001.jpg, base0002.jpg, base0003.jpg, and a JPEG and a GIF become
// base0001.jpg and base0001.gif. Stops at the first failure; renames already done stay.
Outcome renameNumbered(const QStringList& pictures, const QString& base,
                       const QString& thumbFolder);

// Pictures the Trash could not take, with the system's reason for the first of them.
struct Untrashable {
    QStringList pictures;
    QString reason;
};

// Moves the pictures in order to the desktop's Trash (the freedesktop rules: the home Trash, or
// the Trash at the top of the picture's own file system), each thumbnail deleted. A picture that
// no Trash can take stays where it is and is added to untrashable. A picture that is gone stops
// the operation; those already in the Trash stay there.
Outcome trash(const QStringList& pictures, const QString& thumbFolder, Untrashable* untrashable);

// Deletes the pictures for good, in order, each with its thumbnail. A read-only picture is
// deleted too. Stops at the first failure; deletions already done stay.
Outcome remove(const QStringList& pictures, const QString& thumbFolder);

// Moves the pictures in order into destination under a free name (NameRules::freeNameIn), never
// replacing a file; their thumbnails move from thumbFolder into destThumbFolder under the new
// names. Stops at the first failure; moves already done stay.
Outcome move(const QStringList& pictures, const QString& destination, const QString& thumbFolder,
             const QString& destThumbFolder);

} // namespace PictureFiles
