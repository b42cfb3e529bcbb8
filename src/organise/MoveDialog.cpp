/*
 * Builds the non-modal move dialog, in which the user picks a destination folder. A drive list, a
 * folder list and a file list sit on the left, with a "Keep Final Location" check box and four
 * buttons on the right. Choosing a drive points the folder list at that drive's root, and every
 * path change of the folder list is passed on to the file list. open() sets the caption and places
 * the lists, and folder() reports the destination afterwards. Cancel, Done and closing the window
 * only emit signals, so the receiver decides whether to hide or discard the dialog.
 */
#include "MoveDialog.h"

#include "browser/FileList.h"
#include "common/AppPaths.h"
#include "common/Twips.h"
#include "common/UserMessage.h"
#include "common/WindowPlacement.h"
#include "organise/Folders.h"
#include "widgets/CaptionFit.h"
#include "widgets/DesignedButton.h"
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

// Auto-default is turned off so a focused button never becomes the default button that Enter would
// press.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRectF& at)
{
    auto* b = DesignedButton::make(parent, QString::fromLatin1(name), caption, at);
    b->setAutoDefault(false);
    return b;
}

} // namespace

MoveDialog::MoveDialog(QWidget* parent) : QDialog(parent)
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

    // Starts with the files caption; open() replaces it each time.
    moveLabel_ = new QLabel(MoveFilesCaption, this);
    moveLabel_->setObjectName(QStringLiteral("MoveLabel"));
    QFont font(QStringLiteral("Maiandra GD"));
    font.setPointSizeF(14.25);
    font.setBold(true);
    moveLabel_->setFont(font);
    moveLabel_->setStyleSheet(QStringLiteral("color: yellow; background: #404040;"));
    // Wider than designed: the label's font may be replaced by a wider one on this system.
    Twips::place(moveLabel_, QRectF(1800, 180, 6300, 495));

    driveList_ = new DriveList(this);
    driveList_->setObjectName(QStringLiteral("Drive1"));
    Twips::place(driveList_, QRectF(120, 840, 3615, 315));
    folderList_ = new FolderList(this);
    folderList_->setObjectName(QStringLiteral("Dir1"));
    Twips::place(folderList_, QRectF(120, 1320, 3615, 2790));
    fileList_ = new FileList(this);
    fileList_->setObjectName(QStringLiteral("File1"));
    // The file list only shows what the chosen folder holds; nothing in it can be picked.
    fileList_->setSelectionMode(QAbstractItemView::NoSelection);
    Twips::place(fileList_, QRectF(3960, 840, 2295, 3210));

    keepFinalLocationCheck_ = new QCheckBox(tr("Keep Final Location"), this);
    keepFinalLocationCheck_->setObjectName(QStringLiteral("Check1"));
    keepFinalLocationCheck_->setStyleSheet(QStringLiteral("color: white;"));
    Twips::place(keepFinalLocationCheck_, QRectF(6360, 720, 1815, 255));

    // The four buttons form one column at the same left edge and width.
    create_ = button(this, "CreateDirectory", tr("Create Directory"), {6600, 1200, 1455, 615});
    rename_ = button(this, "RenameDirectory", tr("Rename Directory"), {6600, 2040, 1455, 615});
    cancel_ = button(this, "CancelExit", tr("Cancel / Exit"), {6600, 2760, 1455, 615});
    done_ = button(this, "DoneAccept", tr("Done / Accept"), {6600, 3480, 1455, 615});

    connect(driveList_, &DriveList::driveChosen, this, &MoveDialog::driveChosen);
    // This keeps the file list showing the contents of whatever folder the folder list moves to.
    connect(folderList_, &FolderList::pathChanged, fileList_, &FileList::setPath);
    connect(create_, &QPushButton::clicked, this, &MoveDialog::createDirectory);
    connect(rename_, &QPushButton::clicked, this, &MoveDialog::renameDirectory);
    connect(cancel_, &QPushButton::clicked, this, &MoveDialog::cancelled);
    connect(done_, &QPushButton::clicked, this, &MoveDialog::doneAccepted);
    // Called last, once every child widget and its caption exists.
    CaptionFit::fitAll(this);
}

void MoveDialog::open(const QString& caption, const QString& folder)
{
    moveLabel_->setText(caption);
    // On the first opening the path is still empty, so the lists start at folder even when the box
    // is ticked. On later openings with the box ticked, the last chosen folder stays.
    if (!keepFinalLocationCheck_->isChecked() || folderList_->path().isEmpty()) {
        driveList_->refreshVolumes();
        driveList_->showDriveOf(folder);
        folderList_->setPath(folder);
    }
    // Runs in both cases so folders made or removed since the last opening appear.
    folderList_->refresh();
    // Set directly because no setPath was called above when the path was kept.
    fileList_->setPath(folderList_->path());
    WindowPlacement::centreOver(this, parentWidget());
    show();
    raise();
    activateWindow();
}

// The destination is whatever folder the list shows; the receiver reads it after doneAccepted.
QString MoveDialog::folder() const
{
    return folderList_->path();
}

// An unreadable root, such as an empty drive, is refused. The drive list is set back to the
// current folder's drive so that both lists agree again.
void MoveDialog::driveChosen(const QString& root)
{
    const QFileInfo info(root);
    if (!info.isDir() || !info.isReadable()) {
        UserMessage::error(this, UserMessage::failureText(tr("The drive is not ready."), root,
                                                          tr("It cannot be read.")));
        driveList_->showDriveOf(folderList_->path());
        return;
    }
    folderList_->setPath(root);
}

// An empty answer or Cancel does nothing. The new folder is made inside the shown folder and the
// list stays there, refreshed so the new folder or the unchanged state shows.
void MoveDialog::createDirectory()
{
    const QString name =
        QInputDialog::getText(this, tr("Create New Folder"), tr("Enter new folder name"));
    if (name.isEmpty())
        return;
    const QString error = Folders::create(folderList_->path(), name);
    if (!error.isEmpty())
        UserMessage::error(this, error, tr("Create New Folder"));
    folderList_->refresh();
}

// An empty answer, Cancel included, moves the list up one level instead, for example from /a/b to
// /a. After a successful rename the list follows the folder to its new path.
void MoveDialog::renameDirectory()
{
    const QString name = QInputDialog::getText(this, tr("Rename"), tr("Enter new Name"));
    const QString parent = Folders::parentOf(folderList_->path());
    if (name.isEmpty()) {
        folderList_->setPath(parent);
        folderList_->refresh();
        return;
    }
    QString renamed;
    const QString error = Folders::rename(folderList_->path(), name, &renamed);
    if (!error.isEmpty()) {
        // The folder keeps its name and the list stays where it was.
        UserMessage::error(this, error, tr("Rename"));
        return;
    }
    folderList_->setPath(renamed);
    folderList_->refresh();
}

// Ignoring the event keeps the window; whoever receives cancelled decides what happens to it.
void MoveDialog::closeEvent(QCloseEvent* event)
{
    // Closing the window is Cancel / Exit, so the main window's controls come back.
    event->ignore();
    emit cancelled();
}
