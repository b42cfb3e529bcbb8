/*
 * Builds the non-modal dialog in which the user picks where selected files or a folder are moved.
 * A drive list feeds a folder list, and each path change of the folder list is passed on to the
 * file list beside it. open() sets the caption and places the lists, unless "Keep Final Location"
 * is ticked and a folder is already chosen. folder() and keepFinalLocation() report the result
 * after doneAccepted. The Create and Rename buttons work on the shown folder through Folders;
 * Cancel, Done and closing only emit signals.
 */
#include "MovingFiles.h"

#include "browser/FileList.h"
#include "common/AppPaths.h"
#include "common/Twips.h"
#include "common/UserMessage.h"
#include "common/WindowPlacement.h"
#include "organise/Folders.h"
#include "widgets/CaptionFit.h"
#include "widgets/DriveList.h"
#include "widgets/FolderList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>

namespace
{

// A plain push button that keeps its object name, its placement, and auto-default off, so focus
// never makes it the button Enter presses.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRectF& at)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    Twips::place(b, at);
    return b;
}

} // namespace

MovingFiles::MovingFiles(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MovingFiles"));
    setWindowTitle(tr("Moving Files"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(false);
    // The designed size is the outer one; the client area keeps room for the lowest button.
    setFixedSize(Twips::toPixels(8220), Twips::toPixels(4305));
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    setStyleSheet(QStringLiteral("#MovingFiles { background: #404040; }"));

    // Shows the files caption until open() sets the one asked for.
    moveLabel_ = new QLabel(MoveFilesCaption, this);
    moveLabel_->setObjectName(QStringLiteral("MoveLabel"));
    QFont font(QStringLiteral("Maiandra GD"));
    font.setPointSizeF(14.25);
    font.setBold(true);
    moveLabel_->setFont(font);
    moveLabel_->setStyleSheet(QStringLiteral("color: yellow; background: #404040;"));
    // Wider than designed: the label's font may be replaced by a wider one on this system.
    Twips::place(moveLabel_, QRectF(1800, 180, 6300, 495));

    drive1_ = new DriveList(this);
    drive1_->setObjectName(QStringLiteral("Drive1"));
    Twips::place(drive1_, QRectF(120, 840, 3615, 315));
    dir1_ = new FolderList(this);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    Twips::place(dir1_, QRectF(120, 1320, 3615, 2790));
    file1_ = new FileList(this);
    file1_->setObjectName(QStringLiteral("File1"));
    // The file list only previews the folder's contents, so nothing in it can be selected.
    file1_->setSelectionMode(QAbstractItemView::NoSelection);
    Twips::place(file1_, QRectF(3960, 840, 2295, 3210));

    check1_ = new QCheckBox(tr("Keep Final Location"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setStyleSheet(QStringLiteral("color: white;"));
    Twips::place(check1_, QRectF(6360, 720, 1815, 255));

    create_ = button(this, "CreateDirectory", tr("Create Directory"), {6600, 1200, 1455, 615});
    rename_ = button(this, "RenameDirectory", tr("Rename Directory"), {6600, 2040, 1455, 615});
    cancel_ = button(this, "CancelExit", tr("Cancel / Exit"), {6600, 2760, 1455, 615});
    done_ = button(this, "DoneAccept", tr("Done / Accept"), {6600, 3480, 1455, 615});

    connect(drive1_, &DriveList::driveChosen, this, &MovingFiles::driveChosen);
    // The file list follows the folder list on every path change.
    connect(dir1_, &FolderList::pathChanged, file1_, &FileList::setPath);
    connect(create_, &QPushButton::clicked, this, &MovingFiles::createDirectory);
    connect(rename_, &QPushButton::clicked, this, &MovingFiles::renameDirectory);
    connect(cancel_, &QPushButton::clicked, this, &MovingFiles::cancelled);
    connect(done_, &QPushButton::clicked, this, &MovingFiles::doneAccepted);
    // Runs after every child and caption exists.
    CaptionFit::fitAll(this);
}

void MovingFiles::open(const QString& caption, const QString& folder)
{
    moveLabel_->setText(caption);
    // Without a chosen folder (the first opening), the dialog starts at folder even if the box is
    // ticked. With the box ticked and, say, /pics/2020 chosen before, the lists stay at
    // /pics/2020.
    if (!check1_->isChecked() || dir1_->path().isEmpty()) {
        drive1_->refreshVolumes();
        drive1_->showDriveOf(folder);
        dir1_->setPath(folder);
    }
    // Refreshed either way so changes made since the last opening show.
    dir1_->refresh();
    // Set directly, since a kept path called no setPath above.
    file1_->setPath(dir1_->path());
    WindowPlacement::centreOver(this, parentWidget());
    show();
    raise();
    activateWindow();
}

QString MovingFiles::folder() const
{
    return dir1_->path();
}

// Tells the caller whether the next open() should keep the current folder.
bool MovingFiles::keepFinalLocation() const
{
    return check1_->isChecked();
}

// A root that is not a readable folder, such as an empty drive, is refused. The drive list then
// returns to the current folder's drive.
void MovingFiles::driveChosen(const QString& root)
{
    const QFileInfo info(root);
    if (!info.isDir() || !info.isReadable()) {
        UserMessage::error(this, UserMessage::failureText(tr("The drive is not ready."), root,
                                                          tr("It cannot be read.")));
        drive1_->showDriveOf(dir1_->path());
        return;
    }
    dir1_->setPath(root);
}

// Cancel or an empty name does nothing. Otherwise the folder is made inside the shown one, and the
// list is refreshed without moving into the new folder.
void MovingFiles::createDirectory()
{
    const QString name =
        QInputDialog::getText(this, tr("Create New Folder"), tr("Enter new folder name"));
    if (name.isEmpty())
        return;
    const QString error = Folders::create(dir1_->path(), name);
    if (!error.isEmpty())
        UserMessage::error(this, error, tr("Create New Folder"));
    dir1_->refresh();
}

// An empty answer, Cancel included, takes the list up to the parent, for example from /a/b to /a.
// On success the list moves to the renamed path.
void MovingFiles::renameDirectory()
{
    const QString name = QInputDialog::getText(this, tr("Rename"), tr("Enter new Name"));
    const QString parent = Folders::parentOf(dir1_->path());
    if (name.isEmpty()) {
        dir1_->setPath(parent);
        dir1_->refresh();
        return;
    }
    QString renamed;
    const QString error = Folders::rename(dir1_->path(), name, &renamed);
    if (!error.isEmpty()) {
        // The folder keeps its name and the list stays where it was.
        UserMessage::error(this, error, tr("Rename"));
        return;
    }
    dir1_->setPath(renamed);
    dir1_->refresh();
}

// The event is ignored so the window stays; handling is left to the receiver of cancelled.
void MovingFiles::closeEvent(QCloseEvent* event)
{
    // Closing the window is Cancel / Exit, so the main window's controls come back.
    event->ignore();
    emit cancelled();
}
