/*
 * Works out what a start-up path is and sends it to the part of the main window that opens it.
 * kindOf looks only at the file system and the name, in a fixed order: existence, folder, the .lst
 * suffix, then the browser's own listing patterns. open makes the path absolute, asks kindOf and
 * dispatches. A missing or unrecognised path is reported in a message box and the program carries
 * on.
 */
#include "OpenWith.h"

#include "browser/BrowserController.h"
#include "browser/FolderListing.h"
#include "common/UserMessage.h"
#include "playlist/PlaylistController.h"
#include "shell/MainWindow.h"
#include "viewer/ViewerWindow.h"

#include <QDir>
#include <QFileInfo>

OpenWith::Kind OpenWith::kindOf(const QString& path)
{
    const QFileInfo info(path);
    // Checked first, so a missing path that ends in .lst is reported as missing rather than opened
    // as a play list.
    if (!info.exists())
        return Kind::Missing;
    if (info.isDir())
        return Kind::Folder;
    // Case is ignored, so "Show.LST" counts. This is tested before the picture patterns, so the
    // suffix decides first.
    if (info.suffix().compare(QLatin1String("lst"), Qt::CaseInsensitive) == 0)
        return Kind::Playlist;
    // The file list's own patterns, so whatever the browser lists it also opens.
    if (QDir::match(FolderListing::Patterns, info.fileName()))
        return Kind::Picture;
    return Kind::Unknown;
}

void OpenWith::open(MainWindow& mainWindow, const QString& path)
{
    // A relative argument is resolved against the current folder before anything uses it.
    const QString full = QFileInfo(path).absoluteFilePath();
    switch (kindOf(full)) {
    case Kind::Folder:
        mainWindow.browser().browseTo(full);
        break;
    case Kind::Picture:
        mainWindow.browser().openPicture(full);
        break;
    case Kind::Playlist:
        // Opening a play list from the desktop means watching it.
        mainWindow.playlist().viewFile(full);
        // The list is loaded into the viewer before play starts.
        mainWindow.viewer().play();
        break;
    case Kind::Missing:
        UserMessage::error(&mainWindow,
                           UserMessage::failureText(QObject::tr("Vistamare could not open it."),
                                                    full, QObject::tr("It does not exist.")));
        break;
    case Kind::Unknown:
        UserMessage::error(
            &mainWindow,
            UserMessage::failureText(
                QObject::tr("Vistamare could not open it."), full,
                QObject::tr("Vistamare opens folders, pictures (%1) and play lists (.lst).")
                    .arg(FolderListing::Patterns.join(QLatin1Char(' ')))));
        break;
    }
}
