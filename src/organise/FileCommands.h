#pragma once

#include "organise/PictureFiles.h"

#include <QObject>
#include <QPointer>
#include <functional>

#include "organise/MoveDialog.h"

class BrowserCommands;
class BrowserMenus;
class BrowsingState;
class FavoritesCommands;

// The file and folder commands of the main window's pop-up menus: rename (one picture, or
// numbered), delete and move pictures, and create, rename, remove and move folders. Every
// picture's thumbnail follows it, and the lists and the grid are reloaded afterwards.
class FileCommands : public QObject
{
    Q_OBJECT
public:
    FileCommands(QWidget& window, BrowserCommands& browser, const BrowsingState& browsing,
                 BrowserMenus& browserMenus, FavoritesCommands& favorites);

    void renameFiles();
    void renameGridPicture();
    void deleteFiles();
    void deleteGridPicture();
    void moveFiles();
    void moveGridPicture();
    void moveFolder();
    void createFolder();
    void renameFolder();
    void removeFolder();

    // The move dialog while it exists (created on first use, discarded by Cancel / Exit).
    MoveDialog* movingFiles() const { return dialog_; }
    void closeWindows();

signals:
    // The move dialog keeps the panels from taking input while it is open for a grid picture.
    void busyChanged(bool busy);

private:
    // Asks question; on Yes moves the pictures to the Trash, and asks again before removing for
    // good any the Trash cannot take. False when the user said No and nothing changed.
    bool deletePictures(const QStringList& pictures, const QString& question);
    // Whether the rename question lists the pictures it renames.
    enum class Listing { Shown, Left };
    // Asks for a name and renames picturesNow() (read again before each try), the list on show
    // read again by reload after any rename, until the renaming is done or the user gives up: one
    // picture by the name, several numbered from it.
    void renameUntilDone(const std::function<QStringList()>& picturesNow, Listing listed,
                         void (FileCommands::*reload)());
    PictureFiles::Outcome renameOne(const QString& picture, const QString& name);
    PictureFiles::Outcome renameNumbered(const QStringList& pictures, const QString& name);
    // Shows a rename failure; true when the user asks to try again.
    bool retryAfter(const PictureFiles::Outcome& outcome);
    // Pictures renamed or moved (newPaths in the order of pictures, for those done) keep their
    // places in every favourite that names them.
    void followInFavourites(const QStringList& pictures, const QStringList& newPaths);
    void followFolderInFavourites(const QString& folder, const QString& newPath);
    void openDialog(const QString& caption);
    void doneAccept();
    void cancelExit();
    // The list on show read again: the favourite's, or the folder's from the top.
    void reloadShown();
    void reloadKeepingScroll();

    QWidget& window_;
    BrowserCommands& browser_;
    const BrowsingState& browsing_;
    FavoritesCommands& favorites_;
    QPointer<MoveDialog> dialog_;
    // The grid picture the dialog was opened for.
    QString movingPicture_;
};
