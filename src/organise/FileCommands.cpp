#include "FileCommands.h"

#include "browser/BrowserController.h"
#include "browser/BrowserMenus.h"
#include "browser/DriveList.h"
#include "browser/FileList.h"
#include "browser/FolderList.h"
#include "browser/PictureControl.h"
#include "browser/ThumbnailCache.h"
#include "browser/ThumbnailGrid.h"
#include "common/UserMessage.h"
#include "organise/FavoritesCommands.h"
#include "organise/Folders.h"
#include "organise/MovingFiles.h"
#include "organise/OrganiseController.h"
#include "shell/Form1.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>

namespace
{

QString thumbFolderOf(const QString& folder)
{
    return ThumbnailCache::CreateThumbnailEquivalent(folder);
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
        groups[at] << picture;
    }
    return groups;
}

QString folderOf(const QStringList& group)
{
    return QFileInfo(group.first()).path();
}

} // namespace

FileCommands::FileCommands(Form1& form) : QObject(&form), form_(form) {}

void FileCommands::connectBrowser()
{
    BrowserMenus& m = form_.browser().menus();
    const std::pair<QAction*, void (FileCommands::*)()> commands[] = {
        {m.mnuRename, &FileCommands::renameFiles},
        {m.mnuMove, &FileCommands::moveFiles},
        {m.DeleteHD, &FileCommands::deleteFiles},
        {m.mnuRename2, &FileCommands::renameGridPicture},
        {m.MnuMove2, &FileCommands::moveGridPicture},
        {m.mnuDeleteHD2, &FileCommands::deleteGridPicture},
        {m.mnuRenameDir, &FileCommands::renameFolder},
        {m.mnuCreateNewDir, &FileCommands::createFolder},
        {m.mnuRemoveDir, &FileCommands::removeFolder},
        {m.mnuMoveFolder, &FileCommands::moveFolder},
    };
    for (const auto& [action, command] : commands) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, command);
    }
    connect(&form_.browser(), &BrowserController::deleteKeyPressed, this,
            &FileCommands::deleteFiles);
}

bool FileCommands::retryAfter(const PictureFiles::Outcome& outcome)
{
    using PictureFiles::Problem;
    if (outcome.problem == Problem::FileSystem) {
        UserMessage::error(&form_, outcome.detail, tr("Rename"));
        return false;
    }
    QMessageBox box(QMessageBox::Warning, tr("Rename"),
                    outcome.problem == Problem::NameInUse
                        ? tr("You have chosen a filename that is already in use")
                        : tr("You have entered a invalid filename"),
                    QMessageBox::Retry | QMessageBox::Cancel, &form_);
    box.setInformativeText(outcome.detail);
    return box.exec() == QMessageBox::Retry;
}

void FileCommands::reloadShown()
{
    BrowserController& browser = form_.browser();
    if (browser.favouritesShown()) {
        reloadKeepingScroll();
        return;
    }
    browser.File1()->refresh();
    browser.LoadFolder();
    browser.FillGrid();
}

void FileCommands::reloadKeepingScroll()
{
    BrowserController& browser = form_.browser();
    QScrollBar* scroll = browser.grid().Scroll();
    const int remembered = scroll->value();
    browser.File1()->refresh();
    if (browser.favouritesShown())
        form_.organise().favorites().ShowFavorite();
    else
        browser.LoadFolder();
    browser.Dir1()->refresh();
    scroll->setValue(std::min(remembered, scroll->maximum()));
    browser.FillGrid();
}

void FileCommands::renameFiles()
{
    for (;;) {
        const QStringList pictures = form_.browser().selectedFiles();
        if (pictures.isEmpty())
            return;
        const QString named = listing(pictures) + QStringLiteral("\n\n");
        PictureFiles::Outcome outcome;
        if (pictures.size() == 1) {
            const QString answer = ask(&form_, tr("Rename"),
                                       named + tr("Enter new name, DO NOT add extension :"));
            if (answer.isEmpty())
                return;
            outcome = PictureFiles::rename(pictures.first(), answer,
                                           thumbFolderOf(folderOf(pictures)));
        } else {
            const QString answer = ask(&form_, tr("Multiple Rename"), named + MultipleRenamePrompt);
            if (answer.isEmpty())
                return;
            // Each folder numbers its own pictures, as its own names decide what is free.
            for (const QStringList& group : byFolder(pictures)) {
                const auto done =
                    PictureFiles::renameNumbered(group, answer, thumbFolderOf(folderOf(group)));
                outcome.newPaths << done.newPaths;
                outcome.problem = done.problem;
                outcome.detail = done.detail;
                if (!done.ok())
                    break;
            }
        }
        // A refused name changed nothing, and the selection stays for the retry.
        if (!outcome.newPaths.isEmpty())
            reloadShown();
        if (outcome.ok() || !retryAfter(outcome))
            return;
    }
}

void FileCommands::renameGridPicture()
{
    const QString picture = form_.browser().ClickedPicture.Path;
    if (picture.isEmpty())
        return;
    for (;;) {
        const QString answer =
            ask(&form_, tr("Rename"), tr("Enter new name, DO NOT add extension :"));
        if (answer.isEmpty())
            return;
        const auto outcome =
            PictureFiles::rename(picture, answer, thumbFolderOf(QFileInfo(picture).path()));
        if (!outcome.newPaths.isEmpty())
            reloadKeepingScroll();
        if (outcome.ok() || !retryAfter(outcome))
            return;
    }
}

void FileCommands::deleteFiles()
{
    const QStringList pictures = form_.browser().selectedFiles();
    if (pictures.isEmpty())
        return;
    if (deletePictures(pictures, tr("Move selected files (%1) to the Trash.").arg(pictures.size()) +
                                     QStringLiteral("\n\n") + listing(pictures)))
        reloadShown();
}

void FileCommands::deleteGridPicture()
{
    const QString picture = form_.browser().ClickedPicture.Path;
    if (picture.isEmpty())
        return;
    if (deletePictures({picture}, tr("Move selected file '%1' to the Trash.").arg(picture)))
        reloadKeepingScroll();
}

bool FileCommands::deletePictures(const QStringList& pictures, const QString& question)
{
    if (!UserMessage::askYesNo(&form_, question, tr("Deletion")))
        return false;
    PictureFiles::Untrashable untrashable;
    PictureFiles::Outcome outcome;
    for (const QStringList& group : byFolder(pictures)) {
        outcome = PictureFiles::trash(group, thumbFolderOf(folderOf(group)), &untrashable);
        if (!outcome.ok())
            break;
    }
    // Only what no Trash can take is removed for good, and only when the user says so again.
    const QStringList& kept = untrashable.pictures;
    if (outcome.ok() && !kept.isEmpty() &&
        UserMessage::askYesNo(&form_,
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
    if (!outcome.ok())
        UserMessage::error(&form_, outcome.detail, tr("Deletion"));
    form_.browser().Image35()->hide();
    return true;
}

void FileCommands::openDialog(const QString& caption)
{
    if (!dialog_) {
        dialog_ = new MovingFiles(&form_);
        connect(dialog_, &MovingFiles::doneAccepted, this, &FileCommands::doneAccept);
        connect(dialog_, &MovingFiles::cancelled, this, &FileCommands::cancelExit);
    }
    dialog_->open(caption, form_.browser().Dir1()->path());
}

void FileCommands::moveFiles()
{
    openDialog(MovingFiles::MoveFilesCaption);
}

void FileCommands::moveGridPicture()
{
    movingPicture_ = form_.browser().ClickedPicture.Path;
    form_.browser().DisableButtons();
    openDialog(MovingFiles::MoveFileCaption);
}

void FileCommands::moveFolder()
{
    openDialog(MovingFiles::MoveFolderCaption);
}

void FileCommands::doneAccept()
{
    BrowserController& browser = form_.browser();
    const QString destination = dialog_->folder();
    const QString caption = dialog_->MoveLabel()->text();
    QString error;
    if (caption == MovingFiles::MoveFilesCaption || caption == MovingFiles::MoveFileCaption) {
        const QStringList pictures = caption == MovingFiles::MoveFilesCaption
                                         ? form_.browser().selectedFiles()
                                         : QStringList{movingPicture_};
        if (!pictures.isEmpty() && !pictures.first().isEmpty()) {
            for (const QStringList& group : byFolder(pictures)) {
                const auto outcome =
                    PictureFiles::move(group, destination, thumbFolderOf(folderOf(group)),
                                       thumbFolderOf(destination));
                error = outcome.detail;
                if (!outcome.ok())
                    break;
            }
        }
    } else {
        const QString folder = browser.Dir1()->path();
        QString moved;
        error = Folders::move(folder, destination, &moved);
        if (error.isEmpty()) {
            QString thumbs = thumbFolderOf(moved);
            thumbs.chop(1);
            Folders::moveThumbnailFolder(thumbFolderOf(folder), thumbs);
            browser.Dir1()->setPath(Folders::parentOf(folder));
        }
    }
    dialog_->hide();
    if (!error.isEmpty())
        UserMessage::error(&form_, error, tr("Moving Files"));
    reloadKeepingScroll();
    browser.EnableButtons();
}

void FileCommands::cancelExit()
{
    if (dialog_)
        dialog_->deleteLater();
    dialog_ = nullptr;
    form_.browser().EnableButtons();
}

void FileCommands::createFolder()
{
    const QString name = ask(&form_, tr("Create New Folder"), tr("Enter new folder name"));
    if (name.isEmpty())
        return;
    FolderList* dir1 = form_.browser().Dir1();
    const QString error = Folders::create(dir1->path(), name);
    if (!error.isEmpty())
        UserMessage::error(&form_, error, tr("Create New Folder"));
    dir1->refresh();
}

void FileCommands::renameFolder()
{
    FolderList* dir1 = form_.browser().Dir1();
    const QListWidgetItem* highlighted = dir1->currentItem();
    const QString folder = highlighted ? highlighted->data(Qt::UserRole).toString() : dir1->path();
    const QString name = ask(&form_, tr("Rename"), tr("Enter new Name for %1").arg(folder));
    if (name.isEmpty())
        return;
    QString renamed;
    const QString error = Folders::rename(folder, name, &renamed);
    if (!error.isEmpty()) {
        UserMessage::error(&form_, error, tr("Rename"));
        return;
    }
    dir1->setPath(renamed);
    dir1->refresh();
}

void FileCommands::removeFolder()
{
    FolderList* dir1 = form_.browser().Dir1();
    const QString folder = dir1->path();
    if (UserMessage::askYesNo(
            &form_, tr("Are you sure you want to remove %1 and all its files?").arg(folder),
            tr("Remove Folder"))) {
        const QString error = Folders::remove(folder);
        if (!error.isEmpty())
            UserMessage::error(&form_, error, tr("Remove Folder"));
    }
    dir1->setPath(Folders::parentOf(folder));
    dir1->refresh();
}

void FileCommands::closeWindows()
{
    delete dialog_;
}
