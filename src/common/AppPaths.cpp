#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace
{

QString& overriddenAppDir()
{
    static QString dir;
    return dir;
}

QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

namespace AppPaths
{

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

PathParts splitPath(const QString& path)
{
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/')) + 1;
    return {path.left(cut), path.mid(cut)};
}

QString appDir()
{
    if (!overriddenAppDir().isEmpty())
        return overriddenAppDir();
    static const QString dir =
        chooseAppDir(QCoreApplication::applicationDirPath(),
                     QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return dir;
}

QString chooseAppDir(const QString& exeDir, const QString& userDataDir)
{
    // For root every folder is writable, so an installed copy is also known by the desktop entry
    // that "cmake --install" puts beside it (<prefix>/bin and <prefix>/share/applications).
    // A program in a CMake build tree keeps its files where an installed one does: a clean or a
    // fresh build must never take the user's play lists, favourites and settings with it.
    const bool keepsFilesInUserData =
        !QFileInfo(exeDir).isWritable() ||
        QFileInfo::exists(exeDir + QStringLiteral("/../share/applications/vistamare.desktop")) ||
        QFileInfo::exists(exeDir + QStringLiteral("/CMakeCache.txt"));
    return withoutTrailingSlash(keepsFilesInUserData ? userDataDir : exeDir);
}

void setAppDirForTesting(const QString& dir)
{
    overriddenAppDir() = withoutTrailingSlash(dir);
}

QString settingsDir()
{
    return joinPath(appDir(), QStringLiteral("Settings"));
}

QString settingsFile()
{
    return joinPath(settingsDir(), QStringLiteral("Settings.dat"));
}

QString thumbsRoot()
{
    return joinPath(appDir(), QStringLiteral("Thumbs"));
}

QString thumbsDirectoriesFile()
{
    return joinPath(settingsDir(), QStringLiteral("ThumbsDirectories.dat"));
}

QString beatsDir()
{
    return joinPath(appDir(), QStringLiteral("Beats"));
}

QString playlistsDir()
{
    return joinPath(appDir(), QStringLiteral("Playlists"));
}

QString favoritesDir()
{
    return joinPath(settingsDir(), QStringLiteral("Favorites"));
}

bool ensureFolders()
{
    QDir root;
    bool ok = root.mkpath(settingsDir());
    ok = root.mkpath(thumbsRoot()) && ok;
    ok = root.mkpath(playlistsDir()) && ok;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir());
    return ok;
}

} // namespace AppPaths
