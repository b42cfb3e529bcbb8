#include "FileCommands.h"

#include "browser/BrowserController.h"
#include "browser/BrowserMenus.h"
#include "browser/DriveList.h"
#include "browser/FileList.h"
#include "browser/FolderList.h"
#include "browser/PictureControl.h"
#include "browser/ThumbnailCache.h"
#include "browser/ThumbnailGrid.h"
#include "common/AppPaths.h"
#include "common/UserMessage.h"
#include "organise/FavoritesCommands.h"
#include "organise/Folders.h"
#include "organise/MovingFiles.h"
#include "organise/OrganiseController.h"
#include "organise/SelectionRange.h"
#include "shell/Form1.h"

#include <QAction>
#include <QFileInfo>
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

const QString MultipleRenamePrompt =
    QStringLiteral("Selected Files will be renamed starting with your selected name followed by "
                   "0001,0002,0003....") +
    QString(22, QLatin1Char(' ')) + QStringLiteral("Example:  NewName0001.jpg, NewName0002.jpg.") +
    QString(97, QLatin1Char(' ')) + QStringLiteral("Enter Starting Name :");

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

QStringList FileCommands::fileListRange() const
{
    const FileList* files = form_.browser().File1();
    QStringList paths;
    for (int row : SelectionRange::rows(files))
        paths << AppPaths::joinPath(files->path(), files->item(row)->text());
    return paths;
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

void FileCommands::reloadFolder()
{
    BrowserController& browser = form_.browser();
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
        const QStringList range = fileListRange();
        if (range.isEmpty())
            return;
        const QString folder = QFileInfo(range.first()).path();
        PictureFiles::Outcome outcome;
        if (range.size() == 1) {
            const QString answer =
                ask(&form_, tr("Rename"), tr("Enter new name, DO NOT add extension :"));
            if (answer.isEmpty())
                return;
            outcome = PictureFiles::rename(range.first(), answer, thumbFolderOf(folder));
        } else {
            const QString answer = ask(&form_, tr("Multiple Rename"), MultipleRenamePrompt);
            if (answer.isEmpty())
                return;
            outcome = PictureFiles::renameNumbered(range, answer, thumbFolderOf(folder));
        }
        // A refused name changed nothing, and the selection stays for the retry.
        if (!outcome.newPaths.isEmpty())
            reloadFolder();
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
    const QStringList range = fileListRange();
    if (range.isEmpty())
        return;
    if (!UserMessage::askYesNo(
            &form_, tr("Remove selected files (%1) permanently from hard drive.").arg(range.size()),
            tr("Deletion")))
        return;
    const auto outcome =
        PictureFiles::remove(range, thumbFolderOf(QFileInfo(range.first()).path()));
    if (!outcome.ok())
        UserMessage::error(&form_, outcome.detail, tr("Deletion"));
    reloadFolder();
    form_.browser().Image35()->hide();
}

void FileCommands::deleteGridPicture()
{
    const QString picture = form_.browser().ClickedPicture.Path;
    if (picture.isEmpty())
        return;
    if (!UserMessage::askYesNo(
            &form_, tr("Remove selected file '%1' permanently from hard drive.").arg(picture),
            tr("Deletion")))
        return;
    const auto outcome = PictureFiles::remove({picture}, thumbFolderOf(QFileInfo(picture).path()));
    if (!outcome.ok())
        UserMessage::error(&form_, outcome.detail, tr("Deletion"));
    reloadKeepingScroll();
    form_.browser().Image35()->hide();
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
                                         ? browser.selectedFiles()
                                         : QStringList{movingPicture_};
        if (!pictures.isEmpty() && !pictures.first().isEmpty()) {
            const QString from = QFileInfo(pictures.first()).path();
            const auto outcome = PictureFiles::move(pictures, destination, thumbFolderOf(from),
                                                    thumbFolderOf(destination));
            error = outcome.detail;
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
