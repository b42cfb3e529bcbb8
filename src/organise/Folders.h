#pragma once

#include <QString>

// Creating, renaming, moving and removing folders. Each returns an empty string on success and
// otherwise the message to show: the refusal, or the path with the system's reason.
namespace Folders
{

// The folder's parent; the root "/" is its own parent.
QString parentOf(const QString& folder);

// The folder as the user is told of it: its path, and where it really is when a link leads there.
QString shownPath(const QString& folder);

// Why folder must not be removed, renamed or moved, or empty when it may be: the root "/", the
// root of a mounted volume, the user's home folder, AppDir and the program's own folders in it
// ("Settings", "Thumbs", "Playlists"), a folder holding one of them, or one inside "Settings".
// Paths are compared where they really lead, links resolved.
QString protectionOf(const QString& folder);

QString create(const QString& parent, const QString& name, QString* created = nullptr);
QString rename(const QString& folder, const QString& newName, QString* renamed = nullptr);
// Deletes folder with everything in it; links inside are removed, never followed. A folder in
// which another file system is mounted is refused before anything is deleted.
QString remove(const QString& folder);
// Moves folder into destination under its own name, never replacing what is there.
QString move(const QString& folder, const QString& destination, QString* moved = nullptr);

// Moves a folder of thumbnails to its new name when it exists and nothing stands at the new name;
// a failure (false) only means the thumbnails are made again.
bool moveThumbnailFolder(const QString& from, const QString& to);

} // namespace Folders
