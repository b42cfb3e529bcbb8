#include "PlaylistController.h"

#include "browser/BrowserCommands.h"
#include "browser/BrowserMenus.h"
#include "browser/BrowsingState.h"
#include "browser/ThumbnailCache.h"
#include "common/AppPaths.h"
#include "common/PictureDrag.h"
#include "common/TextFile.h"
#include "common/UserMessage.h"
#include "playlist/MusicEditorLink.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistPanel.h"
#include "playlist/PlaylistStrip.h"
#include "playlist/SelectionRun.h"
#include "playlist/StripSlot.h"
#include "widgets/BubbleHelp.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

namespace
{
const QString kCaption = QStringLiteral("Vistamare Pictures");
} // namespace

PlaylistController::PlaylistController(QWidget& window, QWidget* canvas, BubbleHelp& bubbleHelp,
                                       BrowserCommands& browser, const BrowsingState& browsing,
                                       BrowserMenus& browserMenus)
    : QObject(&window), window_(window), bubbleHelp_(bubbleHelp), browser_(browser),
      browsing_(browsing), browserMenus_(browserMenus)
{
    strip_ = new PlaylistStrip(canvas, list_);
    panel_ = new PlaylistPanel(canvas, bubbleHelp);
    chooseFile = [this](FileDialog kind, const QString& startName) {
        return chooseWithDialog(kind, startName);
    };
    runPopup = [](QMenu& menu, QPoint at) { menu.exec(at); };
    connectControls();
}

void PlaylistController::connectControls()
{
    PlaylistPanel& p = *panel_;
    connect(p.MakeList, &QPushButton::clicked, this, &PlaylistController::MakePlaylist);
    connect(p.ViewPlayList, &QPushButton::clicked, this, &PlaylistController::ViewPlayList);
    connect(p.EditPlaylist, &QPushButton::clicked, this, &PlaylistController::EditPlaylist);
    connect(p.SavePlayList, &QPushButton::clicked, this, &PlaylistController::SavePlayList);
    connect(p.Advanced, &QPushButton::clicked, this, &PlaylistController::openMusicEditor);
    connect(p.Clear, &QPushButton::clicked, this, &PlaylistController::Clear);
    connect(p.AdvancedAddMusic, &QAction::triggered, this, &PlaylistController::openMusicEditor);

    connect(strip_, &PlaylistStrip::dropped, this,
            [this](int position, const PictureDrag& drag) { DropOnSlot(drag, position); });
    connect(strip_, &PlaylistStrip::filesDropped, this,
            [this](int position, const QStringList& pictures) {
                DropFilesOnSlot(pictures, position);
            });
    connect(strip_, &PlaylistStrip::slotPressed, this, &PlaylistController::slotPressed);
    for (int k = 0; k < PlaylistStrip::SlotCount; ++k) {
        bubbleHelp_.attach(strip_->slot(k), [this, k] {
            BubbleText text;
            const int index = strip_->indexAt(k);
            if (index < list_.PlaylistCount())
                text.line1 = list_.entry(index).Path;
            text.line2 = tr("Right Click For Full Options");
            text.line3 = panel_->Swap->isChecked() ? tr("SWAP: Click and drag to another picture")
                                                   : QString();
            return text;
        });
    }
}

void PlaylistController::setBusy(bool busy)
{
    for (QWidget* button : {panel_->MakeList, panel_->ViewPlayList, panel_->EditPlaylist})
        button->setEnabled(!busy);
    for (int k = 0; k < PlaylistStrip::SlotCount; ++k)
        strip_->slot(k)->setEnabled(!busy);
}

void PlaylistController::LoadNonThumbsToList()
{
    imageListBox_ = list_.paths();
}

void PlaylistController::NotifyMusicEditor()
{
    LoadNonThumbsToList();
    if (musicEditor_ && musicEditor_->musicEditorEnabled())
        musicEditor_->RefreshPictureList();
}

void PlaylistController::changed()
{
    strip_->followStripMax();
    strip_->redraw();
    NotifyMusicEditor();
}

void PlaylistController::tellFull() const
{
    UserMessage::error(&window_, tr("The play list cannot hold more than %1 pictures; nothing "
                                  "was added.")
                                   .arg(Playlist::MaxEntries));
}

PictureRef PlaylistController::pictureFor(const QString& path) const
{
    PictureRef picture{path, path};
    picture.ThumbPath = browser_.thumbnailFileFor(picture);
    return picture;
}

PictureRef PlaylistController::gridPicture(int cell) const
{
    return browser_.pictureAtCell(cell);
}

PictureRef PlaylistController::previewPicture(const QString& dragPath) const
{
    const QString& shown = browsing_.previewPicture();
    return pictureFor(shown.isEmpty() ? dragPath : shown);
}

bool PlaylistController::refusedForItsPath(const QList<PictureRef>& pictures) const
{
    for (const PictureRef& picture : pictures) {
        // The play-list file holds one path a line: this one would read back as two entries.
        if (TextFile::breaksLine(picture.Path)) {
            UserMessage::error(&window_, tr("This picture's path holds a line break, which a play "
                                          "list cannot store, so nothing was added:") +
                                           '\n' + picture.Path);
            return true;
        }
    }
    return false;
}

void PlaylistController::appendPictures(const QList<PictureRef>& pictures)
{
    if (pictures.isEmpty() || refusedForItsPath(pictures))
        return;
    if (!list_.appendRun(pictures)) {
        tellFull();
        return;
    }
    if (browser_.thumbnailLoading())
        browser_.startThumbnails();
    changed();
}

void PlaylistController::AddPlaylist()
{
    const SelectionRun run =
        SelectionRun::around(browser_.sourceSelection(), browser_.sourceCurrentRow());
    QList<PictureRef> pictures;
    for (int i = run.first; i <= run.last; ++i)
        pictures.append(browser_.sourceRecord(i));
    appendPictures(pictures);
}

void PlaylistController::AddPlaylist2()
{
    const QString& path = browsing_.clickedPicture();
    if (!path.isEmpty())
        appendPictures({pictureFor(path)});
}

void PlaylistController::DropOnSlot(const PictureDrag& drag, int position)
{
    StripAutoScroll& scroll = strip_->autoScroll();
    const int target = strip_->indexAt(position);
    const int n = drag.SourceIndex;
    const InsertionOption option = panel_->insertionOption();
    Playlist::Placed placed = Playlist::Placed::Nothing;
    if (n >= 21 && n <= 34) {
        const int source =
            PlaylistStrip::RowLength * (strip_->topRow() + scroll.DragRowShift) + (n - 21);
        // A slot dropped on the entry it was dragged from changes nothing.
        if (source != target)
            placed = list_.placeEntry(target, source, option);
    } else if (target <= list_.PlaylistCount()) {
        const bool fromGrid = n >= 1 && n <= 20;
        if (fromGrid || n == 35) {
            const PictureRef picture = fromGrid ? gridPicture(n - 1) : previewPicture(drag.Path);
            if (!refusedForItsPath({picture}))
                placed = list_.place(target, picture, option);
        }
    }
    scroll.DragRowShift = 0;
    if (placed == Playlist::Placed::Full)
        tellFull();
    else if (placed != Playlist::Placed::Nothing)
        changed();
}

void PlaylistController::DropFilesOnSlot(const QStringList& pictures, int position)
{
    strip_->autoScroll().DragRowShift = 0;
    if (!list_.canGrowBy(pictures.size())) {
        tellFull();
        return;
    }
    const int target = strip_->indexAt(position);
    const InsertionOption option = panel_->insertionOption();
    bool placedAny = false;
    for (int i = 0; i < pictures.size(); ++i)
        placedAny |= list_.place(target + i, pictureFor(pictures.at(i)), option) !=
                     Playlist::Placed::Nothing;
    if (!placedAny)
        return;
    if (browser_.thumbnailLoading())
        browser_.startThumbnails();
    changed();
}

void PlaylistController::slotPressed(int position, Qt::MouseButton button, QPoint globalPos)
{
    if (button != Qt::RightButton || strip_->slot(position)->isEmptySlot())
        return;
    bool viewRequested = false;
    bool deleteRequested = false;
    const QMetaObject::Connection view =
        connect(panel_->ViewFullScreen, &QAction::triggered, this, [&] { viewRequested = true; });
    const QMetaObject::Connection remove = connect(panel_->DeleteFromPlayList, &QAction::triggered,
                                                   this, [&] { deleteRequested = true; });
    runPopup(*panel_->mnuFile2, globalPos);
    disconnect(view);
    disconnect(remove);

    const int index = strip_->indexAt(position);
    if (viewRequested && index < list_.PlaylistCount())
        browser_.showPictureWindow(list_.entry(index), list_.entry(index).Path);
    if (deleteRequested)
        DeleteEntry(position);
}

void PlaylistController::DeleteEntry(int position)
{
    const int index = strip_->indexAt(position);
    if (index < 0 || index >= list_.PlaylistCount())
        return;
    list_.remove(index);
    strip_->redraw();
    NotifyMusicEditor();
}

void PlaylistController::Clear()
{
    window_.setWindowTitle(kCaption);
    CurrentPlayListName.clear();
    hasMusic_ = false;
    if (!list_.isEmpty()) {
        list_.clear();
        strip_->ResetStripScroll();
        strip_->ClearStripSlots();
    }
    panel_->setMusicButtonRed(false);
    NotifyMusicEditor();
}

void PlaylistController::thumbnailMade(const QString& picture, const QString& thumbPath)
{
    for (int i = 0; i < list_.PlaylistCount(); ++i) {
        const PictureRef& e = list_.entry(i);
        if (e.Path == picture && e.ThumbPath == e.Path)
            list_.setThumbPath(i, thumbPath);
    }
    strip_->redraw();
}

void PlaylistController::thumbnailsForgotten()
{
    for (int i = 0; i < list_.PlaylistCount(); ++i)
        list_.setThumbPath(i, list_.entry(i).Path);
    strip_->redraw();
}

void PlaylistController::FileSavedElseWhere(const QString& fileName)
{
    CurrentPlayListName = fileName;
    hasMusic_ = true;
    panel_->setMusicButtonRed(true);
    tellSaved(fileName);
}

void PlaylistController::tellSaved(const QString& path)
{
    // Until the mouse moves on, the bubble help says where the play list went.
    const QFileInfo file(path);
    bubbleHelp_.show({tr("Play list saved: %1").arg(file.fileName()),
                             tr("in %1").arg(QDir::toNativeSeparators(file.absolutePath())),
                             QString()});
}

// The browser's pop-up menus carry the two add commands; they are connected on first use, when
// every controller exists.
void PlaylistController::connectBrowserMenus()
{
    if (browserMenusConnected_)
        return;
    browserMenusConnected_ = true;
    BrowserMenus& menus = browserMenus_;
    connect(menus.AddPlaylist, &QAction::triggered, this, &PlaylistController::AddPlaylist);
    connect(menus.AddPlaylist2, &QAction::triggered, this, &PlaylistController::AddPlaylist2);
    menus.AddPlaylist->setEnabled(true);
    menus.AddPlaylist2->setEnabled(true);
}

void PlaylistController::MakePlaylist()
{
    connectBrowserMenus();
    strip_->autoScroll().StripScrollArmed = true;
    strip_->ClearStripSlots();
    Clear();
    panel_->showPlaylistControls();
    strip_->PreviousStripRow = 0;
    strip_->setVisible(true);
    browser_.showBrowser(panel_->makeThumbnailsPlace());
}

QString PlaylistController::chooseWithDialog(FileDialog kind, const QString& startName) const
{
    QFileDialog dialog(&window_, kind == FileDialog::Save ? tr("Save As") : tr("Open "),
                       AppPaths::playlistsDir());
    dialog.setNameFilter(tr("PlayLists (.lst) (*.lst)"));
    if (kind == FileDialog::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("lst"));
        // The overwrite question is asked afterwards, in the program's own words.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!startName.isEmpty())
        dialog.selectFile(startName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void PlaylistController::SavePlayList()
{
    if (list_.isEmpty()) {
        UserMessage::info(&window_, tr("Nothing to save !"));
        return;
    }
    const QString path = chooseFile(FileDialog::Save, QString());
    if (QFileInfo(path).fileName().trimmed().isEmpty())
        return;
    if (QFileInfo::exists(path) &&
        !UserMessage::askYesNo(&window_, tr("File Already Exists, Overwrite ? "), tr("File Exists")))
        return;
    saveTo(path);
}

bool PlaylistController::saveTo(const QString& path)
{
    QString error;
    if (!PlaylistFile::writePlain(path, list_.paths(), &error)) {
        UserMessage::error(
            &window_, UserMessage::failureText(tr("The play list could not be saved."), path, error));
        return false;
    }
    // Named only once written, so the name never points at a file that was not saved.
    CurrentPlayListName = path;
    tellSaved(path);
    return true;
}

void PlaylistController::EditPlaylist()
{
    const QString path = chooseFile(FileDialog::Open, QString());
    if (!path.isEmpty())
        openForEditing(path);
    browser_.startThumbnails();
}

bool PlaylistController::openForEditing(const QString& path)
{
    Clear();
    PlaylistDocument doc;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = PlaylistFile::read(path, doc, &error);
    if (read) {
        window_.setWindowTitle(kCaption + QLatin1Char(' ') + path);
        CurrentPlayListName = path;
        if (doc.HasMusic) {
            hasMusic_ = true;
            panel_->setMusicButtonRed(true);
        }
        const qsizetype kept = std::min<qsizetype>(doc.PicturePaths.size(), Playlist::MaxEntries);
        // One listing of each thumbnail folder spares a look on disk for every picture that
        // has no thumbnail, which is most of them in a long play list.
        QHash<QString, QSet<QString>> thumbnails;
        QList<PictureRef> pictures;
        pictures.reserve(kept);
        for (qsizetype i = 0; i < kept; ++i) {
            const QString& picture = doc.PicturePaths.at(i);
            const QString folder = ThumbnailCache::folderOf(picture);
            auto found = thumbnails.find(folder);
            if (found == thumbnails.end()) {
                const QStringList names =
                    QDir(ThumbnailCache::CreateThumbnailEquivalent(folder)).entryList(QDir::Files);
                found = thumbnails.insert(folder, QSet<QString>(names.begin(), names.end()));
            }
            const bool mayHaveOne = found->contains(picture.mid(folder.size()));
            pictures.append(mayHaveOne ? pictureFor(picture) : PictureRef{picture, picture});
        }
        list_.appendRun(pictures);
        strip_->followStripMax();
        strip_->redraw();
        LoadNonThumbsToList();
    }
    QApplication::restoreOverrideCursor();
    if (!read) {
        UserMessage::error(&window_, UserMessage::failureText(
                                       tr("The play list could not be opened."), path, error));
    } else if (doc.PicturePaths.size() > Playlist::MaxEntries) {
        UserMessage::error(&window_, tr("The play list holds more than %1 pictures; only the "
                                      "first %1 were opened.")
                                       .arg(Playlist::MaxEntries));
    }
    return read;
}

void PlaylistController::ViewPlayList()
{
    const QString path = chooseFile(FileDialog::Open, CurrentPlayListName);
    if (!path.isEmpty())
        viewFile(path);
}

void PlaylistController::viewFile(const QString& path)
{
    CurrentPlayListName = path;
    emit viewRequested(CurrentPlayListName);
}

void PlaylistController::openMusicEditor()
{
    LoadNonThumbsToList();
    emit musicEditorRequested();
}
