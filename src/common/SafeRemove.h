#pragma once

#include <QString>
#include <QStringList>

// Deletion that can never reach outside the folder it is meant for: it never follows a symbolic
// link and never crosses into another file system mounted inside the folder.
namespace SafeRemove
{

// True when path lies strictly inside root (after resolving "." and ".."; symbolic links are
// judged by where they stand, not where they point).
bool isInside(const QString& root, const QString& path);

// The mount points that lie strictly inside folder (links in folder's own path resolved), in
// the order the system lists them. Empty when there are none or the system cannot say.
QStringList mountPointsInside(const QString& folder);

// Deletes everything inside folder, leaving folder itself in place. A symbolic link is removed
// as a link; what it points to is never touched. A folder on which another file system (or a
// bind mount) is mounted is left whole. Returns false when something could not be deleted (the
// rest is still removed) with the first failing path in failedPath.
bool emptyFolder(const QString& folder, QString* failedPath = nullptr);

// Deletes folder with everything in it, under the same rules, but only when it lies inside root.
bool removeFolderInside(const QString& root, const QString& folder, QString* failedPath = nullptr);

} // namespace SafeRemove
