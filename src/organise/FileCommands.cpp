/*
 * Carries out the picture and folder commands wired to the pop-up menus: each asks the user, has
 * PictureFiles or Folders do the work, makes every favourite follow what was renamed or moved,
 * then reloads the browser. Pictures are handled in groups by folder, as each folder has its own
 * thumbnail folder and its own free names. Renaming repeats in renameUntilDone until it works or
 * the user stops. Moving goes through a MoveDialog made on first use, whose accept or cancel
 * signal ends the command; its caption tells doneAccept which move was asked for.
 * busyChanged(true) is sent only for a grid picture's move, and busyChanged(false) on accept or
 * cancel.
 */
#include "FileCommands.h"

#include "browser/BrowserCommands.h"
#include "browser/BrowserMenus.h"
#include "browser/BrowsingState.h"
#include "browser/ThumbnailCache.h"
#include "common/UserMessage.h"
#include "organise/FavoritesCommands.h"
#include "organise/Folders.h"
#include "organise/MoveDialog.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>

namespace
{

QString thumbFolderOf(const QString& folder)
{
    return ThumbnailCache::createThumbnailEquivalent(folder);
}

QString ask(QWidget* parent, const QString& title, const QString& prompt)
{
    return QInputDialog::getText(parent, title, prompt);
}

// The designed prompt set its three sentences apart with runs of spaces, for a box of fixed
// width to wrap; here each stands on its own line, so that the box fits a small screen.
const QString MultipleRenamePrompt =
    QStringLiteral("Selected Files will be renamed starting with your selected name followed by "
                   "0001,0002,0003....\nExample:  NewName0001.jpg, NewName0002.jpg.\n"
                   "Enter Starting Name :");

// The pictures a command is about to change, as the user sees them in its question: the first
// few paths, one a line, shortened in the middle where long, and how many more there are.
QString listing(const QStringList& pictures)
{
    // At most five paths are listed, each cut in the middle to 560 pixels in the application font;
    // eight pictures give five lines and then "and 3 more".
    constexpr int shown = 5;
    constexpr int widestLine = 560;
    const QFontMetrics metrics(QApplication::font());
    QStringList lines;
    for (const QString& picture : pictures.mid(0, shown))
        lines << metrics.elidedText(picture, Qt::ElideMiddle, widestLine);
    if (pictures.size() > shown)
        lines << FileCommands::tr("and %1 more").arg(pictures.size() - shown);
    return lines.join(QLatin1Char('\n'));
}

// Pictures grouped by folder, groups in order of their first picture, each in list order: a
// favourite's pictures may come from many folders, each with its own thumbnail folder.
QList<QStringList> byFolder(const QStringList& pictures)
{
    QStringList folders;
    QList<QStringList> groups;
    for (const QString& picture : pictures) {
        const QString folder = QFileInfo(picture).path();
        qsizetype at = folders.indexOf(folder);
        if (at < 0) {
            at = folders.size();
            folders << folder;
            groups.append(QStringList());
        }
        // For example a/1, b/2, a/3 give the groups {a/1, a/3} and {b/2}.
        groups[at] << picture;
    }
    return groups;
}

QString folderOf(const QStringList& group)
{
    // The group must not be empty; byFolder never makes an empty group.
    return QFileInfo(group.first()).path();
}

} // namespace

FileCommands::FileCommands(QWidget& window, BrowserCommands& browser, const BrowsingState& browsing,
                           BrowserMenus& browserMenus, FavoritesCommands& favorites)
    : QObject(&window), window_(window), browser_(browser), browsing_(browsing),
      favorites_(favorites)
{
    BrowserMenus& m = browserMenus;
    // Each menu action is paired with its handler, then all are enabled and connected in one loop.
    const std::pair<QAction*, void (FileCommands::*)()> commands[] = {
        {m.fileListCommands.renameAction, &FileCommands::renameFiles},
        {m.fileListCommands.moveAction, &FileCommands::moveFiles},
        {m.fileListCommands.deleteFromDiskAction, &FileCommands::deleteFiles},
        {m.pictureCommands.renameAction, &FileCommands::renameGridPicture},
        {m.pictureCommands.moveAction, &FileCommands::moveGridPicture},
        {m.pictureCommands.deleteFromDiskAction, &FileCommands::deleteGridPicture},
        {m.renameFolderAction, &FileCommands::renameFolder},
        {m.createFolderAction, &FileCommands::createFolder},
        {m.removeFolderAction, &FileCommands::removeFolder},
        {m.moveFolderAction, &FileCommands::moveFolder},
    };
    for (const auto& [action, command] : commands) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, command);
    }
}

bool FileCommands::retryAfter(const PictureFiles::Outcome& outcome)
{
    using PictureFiles::Problem;
    // A file system failure is not cured by another name, so it is only shown; a name in use or an
    // invalid name offers Retry with the detail.
    if (outcome.problem == Problem::FileSystem) {
        UserMessage::error(&window_, outcome.detail, tr("Rename"));
        return false;
    }
    QMessageBox box(QMessageBox::Warning, tr("Rename"),
                    outcome.problem == Problem::NameInUse
                        ? tr("You have chosen a filename that is already in use")
                        : tr("You have entered a invalid filename"),
                    QMessageBox::Retry | QMessageBox::Cancel, &window_);
    box.setInformativeText(outcome.detail);
    return box.exec() == QMessageBox::Retry;
}

void FileCommands::followInFavourites(const QStringList& pictures, const QStringList& newPaths)
{
    QList<std::pair<QString, QString>> moves;
    // Pairs index by index up to the shorter list: with three pictures and two new paths only the
    // first two move, since newPaths holds just those done.
    for (qsizetype i = 0; i < std::min(pictures.size(), newPaths.size()); ++i)
        moves.append({pictures.at(i), newPaths.at(i)});
    QString error;
    // A failure to update the favourites is shown, but the rename or move stays done.
    if (!favorites_.store().renamePictures(moves, &error))
        UserMessage::error(&window_, error, tr("Favorites"));
}

void FileCommands::followFolderInFavourites(const QString& folder, const QString& newPath)
{
    QString error;
    if (!favorites_.store().renameFolder(folder, newPath, &error))
        UserMessage::error(&window_, error, tr("Favorites"));
}

void FileCommands::reloadShown()
{
    // A favourite is reloaded keeping its scroll position; a folder is shown again from the top.
    if (browsing_.favouritesShown()) {
        reloadKeepingScroll();
        return;
    }
    browser_.refreshFileList();
    browser_.reloadFolder();
    browser_.restoreGridPosition(0); // the folder from the top
}

void FileCommands::reloadKeepingScroll()
{
    // The grid position is read before anything is reloaded and restored after, so the view stays
    // where it was.
    const int remembered = browser_.gridPosition();
    browser_.refreshFileList();
    if (browsing_.favouritesShown())
        favorites_.showFavorite();
    else
        browser_.reloadFolder();
    browser_.refreshFolderList();
    browser_.restoreGridPosition(remembered);
}

void FileCommands::renameFiles()
{
    // The selection is read anew on each try, and the question lists the pictures.
    renameUntilDone([this] { return browsing_.selectedPictures(); }, Listing::Shown,
                    &FileCommands::reloadShown);
}

void FileCommands::renameGridPicture()
{
    const QString picture = browsing_.clickedPicture();
    if (picture.isEmpty())
        return;
    // The clicked picture is captured once; its question does not list it.
    renameUntilDone([picture] { return QStringList{picture}; }, Listing::Left,
                    &FileCommands::reloadKeepingScroll);
}

void FileCommands::renameUntilDone(const std::function<QStringList()>& picturesNow, Listing listed,
                                   void (FileCommands::*reload)())
{
    for (;;) {
        // Read again on each pass, so a retry works on the pictures as they now are; an empty list
        // ends the command.
        const QStringList pictures = picturesNow();
        if (pictures.isEmpty())
            return;
        const bool numbered = pictures.size() > 1;
        const QString named =
            listed == Listing::Shown ? listing(pictures) + QStringLiteral("\n\n") : QString();
        const QString answer =
            numbered
                ? ask(&window_, tr("Multiple Rename"), named + MultipleRenamePrompt)
                : ask(&window_, tr("Rename"), named + tr("Enter new name, DO NOT add extension :"));
        // Cancel or an empty name ends the command with nothing renamed.
        if (answer.isEmpty())
            return;
        const PictureFiles::Outcome outcome =
            numbered ? renameNumbered(pictures, answer) : renameOne(pictures.first(), answer);
        // A refused name changed nothing, and the pictures stay chosen for the retry.
        if (!outcome.newPaths.isEmpty())
            (this->*reload)();
        // Success ends the loop, as does Cancel on the failure message; Retry asks for a name
        // again.
        if (outcome.ok() || !retryAfter(outcome))
            return;
    }
}

PictureFiles::Outcome FileCommands::renameOne(const QString& picture, const QString& name)
{
    const auto outcome =
        PictureFiles::rename(picture, name, thumbFolderOf(QFileInfo(picture).path()));
    // On failure newPaths is empty, so no favourite changes.
    followInFavourites({picture}, outcome.newPaths);
    return outcome;
}

PictureFiles::Outcome FileCommands::renameNumbered(const QStringList& pictures, const QString& name)
{
    PictureFiles::Outcome outcome;
    // Each folder numbers its own pictures, as its own names decide what is free.
    for (const QStringList& group : byFolder(pictures)) {
        const auto done = PictureFiles::renameNumbered(group, name, thumbFolderOf(folderOf(group)));
        followInFavourites(group, done.newPaths);
        outcome.newPaths << done.newPaths;
        // The outcome gathers every group's new paths but only the last group's problem and
        // detail; the loop stops at the first failing group, so later folders are left untouched.
        outcome.problem = done.problem;
        outcome.detail = done.detail;
        if (!done.ok())
            break;
    }
    return outcome;
}

void FileCommands::deleteFiles()
{
    const QStringList pictures = browsing_.selectedPictures();
    if (pictures.isEmpty())
        return;
    // The question gives the count and the listing of the selected pictures.
    if (deletePictures(pictures, tr("Move selected files (%1) to the Trash.").arg(pictures.size()) +
                                     QStringLiteral("\n\n") + listing(pictures)))
        reloadShown();
}

void FileCommands::deleteGridPicture()
{
    const QString picture = browsing_.clickedPicture();
    if (picture.isEmpty())
        return;
    if (deletePictures({picture}, tr("Move selected file '%1' to the Trash.").arg(picture)))
        reloadKeepingScroll();
}

bool FileCommands::deletePictures(const QStringList& pictures, const QString& question)
{
    if (!UserMessage::askYesNo(&window_, question, tr("Deletion")))
        return false;
    // Collects, across all groups, the pictures the Trash refused, with a reason.
    PictureFiles::Untrashable untrashable;
    PictureFiles::Outcome outcome;
    for (const QStringList& group : byFolder(pictures)) {
        // Each group's outcome replaces the last, and the first failure stops the trashing.
        outcome = PictureFiles::trash(group, thumbFolderOf(folderOf(group)), &untrashable);
        if (!outcome.ok())
            break;
    }
    // Only what no Trash can take is removed for good, and only when the user says so again.
    const QStringList& kept = untrashable.pictures;
    // Permanent removal is offered only when all trashing went without failure and some pictures
    // were refused.
    if (outcome.ok() && !kept.isEmpty() &&
        UserMessage::askYesNo(&window_,
                              tr("These files (%1) cannot be moved to the Trash: %2\nRemove them "
                                 "permanently from hard drive? They cannot be restored.")
                                      .arg(kept.size())
                                      .arg(untrashable.reason) +
                                  QStringLiteral("\n\n") + listing(kept),
                              tr("Deletion"))) {
        for (const QStringList& group : byFolder(kept)) {
            outcome = PictureFiles::remove(group, thumbFolderOf(folderOf(group)));
            if (!outcome.ok())
                break;
        }
    }
    // One message shows whichever step failed last.
    if (!outcome.ok())
        UserMessage::error(&window_, outcome.detail, tr("Deletion"));
    // True is returned after any Yes, failure included, so callers reload either way.
    browser_.hidePreview();
    return true;
}

void FileCommands::openDialog(const QString& caption)
{
    // dialog_ is a QPointer, so it reads null once the dialog is deleted; the signals are
    // connected only when a dialog is made, never twice.
    if (!dialog_) {
        dialog_ = new MoveDialog(&window_);
        connect(dialog_, &MoveDialog::doneAccepted, this, &FileCommands::doneAccept);
        connect(dialog_, &MoveDialog::cancelled, this, &FileCommands::cancelExit);
    }
    dialog_->open(caption, browsing_.openFolder());
}

void FileCommands::moveFiles()
{
    openDialog(MoveDialog::MoveFilesCaption);
}

void FileCommands::moveGridPicture()
{
    // The clicked picture is kept now, and doneAccept moves this one, not whatever is clicked when
    // the dialog is accepted.
    movingPicture_ = browsing_.clickedPicture();
    emit busyChanged(true);
    openDialog(MoveDialog::MoveFileCaption);
}

void FileCommands::moveFolder()
{
    openDialog(MoveDialog::MoveFolderCaption);
}

void FileCommands::doneAccept()
{
    const QString destination = dialog_->folder();
    const QString caption = dialog_->moveLabel()->text();
    QString error;
    // The caption names the command; a move of files takes the selection as it is at accept time.
    if (caption == MoveDialog::MoveFilesCaption || caption == MoveDialog::MoveFileCaption) {
        const QStringList pictures = caption == MoveDialog::MoveFilesCaption
                                         ? browsing_.selectedPictures()
                                         : QStringList{movingPicture_};
        // No clicked picture leaves an empty path, and nothing is moved.
        if (!pictures.isEmpty() && !pictures.first().isEmpty()) {
            for (const QStringList& group : byFolder(pictures)) {
                const auto outcome = PictureFiles::move(
                    group, destination, thumbFolderOf(folderOf(group)), thumbFolderOf(destination));
                followInFavourites(group, outcome.newPaths);
                // error takes each group's detail, and the loop stops at the first failure, so a
                // shown message is that group's.
                error = outcome.detail;
                if (!outcome.ok())
                    break;
            }
        }
    } else {
        // A folder move always moves the open folder.
        const QString folder = browsing_.openFolder();
        QString moved;
        error = Folders::move(folder, destination, &moved);
        if (error.isEmpty()) {
            QString thumbs = thumbFolderOf(moved);
            thumbs.chop(1);
            // The moved thumbnails now stand for the folder at its new place.
            if (Folders::moveThumbnailFolder(thumbFolderOf(folder), thumbs))
                ThumbnailCache::recordFolder(moved);
            followFolderInFavourites(folder, moved);
            // The open folder is gone from its old place, so the browser goes to that place's
            // parent.
            browser_.goToFolder(Folders::parentOf(folder));
        }
    }
    // The dialog is hidden, not deleted, and is reused by the next move; only Cancel or Exit
    // discards it.
    dialog_->hide();
    if (!error.isEmpty())
        UserMessage::error(&window_, error, tr("Moving Files"));
    reloadKeepingScroll();
    emit busyChanged(false);
}

void FileCommands::cancelExit()
{
    // deleteLater, because this runs from the dialog's own signal; it is deleted once control
    // returns to the event loop.
    if (dialog_)
        dialog_->deleteLater();
    dialog_ = nullptr;
    emit busyChanged(false);
}

void FileCommands::createFolder()
{
    const QString name = ask(&window_, tr("Create New Folder"), tr("Enter new folder name"));
    if (name.isEmpty())
        return;
    const QString error = Folders::create(browsing_.openFolder(), name);
    if (!error.isEmpty())
        UserMessage::error(&window_, error, tr("Create New Folder"));
    // The folder list is refreshed after a failure too.
    browser_.refreshFolderList();
}

void FileCommands::renameFolder()
{
    // Renames the folder highlighted in the list, which need not be the open one.
    const QString folder = browser_.highlightedFolder();
    const QString name = ask(&window_, tr("Rename"), tr("Enter new Name for %1").arg(folder));
    if (name.isEmpty())
        return;
    QString renamed;
    const QString error = Folders::rename(folder, name, &renamed);
    if (!error.isEmpty()) {
        UserMessage::error(&window_, error, tr("Rename"));
        return;
    }
    // The favourites follow the folder before the browser goes to its new name.
    followFolderInFavourites(folder, renamed);
    browser_.goToFolder(renamed);
    browser_.refreshFolderList();
}

void FileCommands::removeFolder()
{
    const QString folder = browsing_.openFolder();
    // A refused folder is not offered for removal; the question names where a link leads.
    const QString protection = Folders::protectionOf(folder);
    // A protected folder is refused before any question is asked.
    if (!protection.isEmpty()) {
        UserMessage::error(&window_, protection, tr("Remove Folder"));
    } else if (UserMessage::askYesNo(&window_,
                                     tr("Are you sure you want to remove %1 and all its files?")
                                         .arg(Folders::shownPath(folder)),
                                     tr("Remove Folder"))) {
        const QString error = Folders::remove(folder);
        if (!error.isEmpty())
            UserMessage::error(&window_, error, tr("Remove Folder"));
    }
    // The browser goes up even when the removal was refused or declined.
    browser_.goToFolder(Folders::parentOf(folder));
    browser_.refreshFolderList();
}

void FileCommands::closeWindows()
{
    // Deleting through a null QPointer does nothing, so this works whether or not a dialog exists.
    delete dialog_;
}
