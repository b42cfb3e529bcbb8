#pragma once

#include <QString>

// Rules for names the user types that become part of a path, and for the names the file
// operations make up themselves.
namespace NameRules
{

// Why a typed name cannot be used as one file or folder name inside the intended folder, or an
// empty string when it can. Refused: empty after trimming, "." or "..", a "/" or "\" anywhere,
// and control characters (a line break would also split the favourites' one-name-a-line files).
QString refusalOf(const QString& name);

// The extension of a picture file name with its point (".jpg"), or empty when it has none.
QString extensionOf(const QString& fileName);

// The base name + the number in four digits + the extension: Trip, 12, ".jpg" gives Trip0012.jpg.
QString numberedName(const QString& base, int number, const QString& extension);
// The highest number a numbered name can carry.
constexpr int MaxNumber = 9999;

// A name for fileName that is free in folder: fileName itself, else a "0" added before the
// extension as often as needed (beach.jpg, beach0.jpg, beach00.jpg ...).
QString freeNameIn(const QString& folder, const QString& fileName);

// The name of a favourite made from a folder: "DIR_" followed by the folder's last component.
QString folderFavoriteName(const QString& folderPath);

} // namespace NameRules
