#pragma once

#include <QString>

// Where the program keeps its own files, all under its own folder (appDir()):
// "Settings" (settings, favourites, finder history), "Thumbs" (the thumbnail cache), "Beats" (the
// beats found in songs, made when first needed) and "Playlists" (the default folder for play
// lists).
namespace AppPaths
{

// Joins folder and name with "/", leaving the separator out when the folder already ends in one.
QString joinPath(const QString& folder, const QString& name);

// A path's folder (up to and including the last separator) and file name (after it).
struct PathParts {
    QString folder;
    QString fileName;
};
PathParts splitPath(const QString& path);

// The folder of the executable when it is a portable copy; otherwise, for an installed program
// or one in its build tree, the per-user data folder. No trailing separator except for the root
// "/".
QString appDir();
// The rule behind appDir(): exeDir for a portable copy; userDataDir for an installed program,
// whose folder cannot be written or has the installed desktop entry beside it, and for one that
// runs from a CMake build tree (CMakeCache.txt beside it).
QString chooseAppDir(const QString& exeDir, const QString& userDataDir);
// Tests point the program's folder at a temporary one; an empty path returns to the default.
void setAppDirForTesting(const QString& dir);

QString settingsDir();
QString settingsFile();
QString thumbsRoot();
QString thumbsDirectoriesFile();
QString beatsDir();
QString playlistsDir();
QString favoritesDir();

// Creates "Settings", "Thumbs" and "Playlists" when missing, so a fresh install starts cleanly.
// The toolkit's own remembered settings (the file dialogs' last folder and view) go to "Settings"
// as well: nothing of the program's lands in the user's home folder.
bool ensureFolders();

} // namespace AppPaths
