/*
 * Connects the play-list panel's buttons, the strip's drops and presses and the browser's add
 * commands to the Playlist it owns, and keeps the strip and the music editor in step with it. A
 * change to the list ends in changed(), or in a redraw and notifyMusicEditor(), which rebuilds the
 * path list the editor reads before telling an enabled editor to refresh. File choices go through
 * chooseFile and menus through runPopup, both set in the constructor. Saving writes the entries'
 * paths; opening clears the list first and keeps at most MaxEntries paths.
 */
#include "PlaylistController.h"

#include "browser/BrowserCommands.h"
#include "browser/BrowserMenus.h"
#include "browser/BrowsingState.h"
#include "browser/PanelSetup.h"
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
#include "widgets/HoverHelp.h"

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

PlaylistController::PlaylistController(const PanelSetup& setup)
    : QObject(&setup.window), window_(setup.window), bubbleHelp_(setup.bubbleHelp),
      browser_(setup.browser), browsing_(setup.browsing), browserMenus_(setup.browserMenus)
{
    strip_ = new PlaylistStrip(setup.canvas, list_);
    panel_ = new PlaylistPanel(setup.canvas, setup.bubbleHelp);
    // By default a real file dialog is used, and the menu is shown with exec, which returns only
    // once it closes.
    chooseFile = [this](FileDialog kind, const QString& startName) {
        return chooseWithDialog(kind, startName);
    };
    runPopup = [](QMenu& menu, QPoint at) { menu.exec(at); };
    connectControls();
}

void PlaylistController::connectControls()
{
    PlaylistPanel& p = *panel_;
    connect(p.makePlaylistButton, &QPushButton::clicked, this, &PlaylistController::makePlaylist);
    connect(p.viewPlaylistButton, &QPushButton::clicked, this, &PlaylistController::viewPlaylist);
    connect(p.editPlaylistButton, &QPushButton::clicked, this, &PlaylistController::editPlaylist);
    connect(p.savePlaylistButton, &QPushButton::clicked, this, &PlaylistController::savePlaylist);
    connect(p.musicButton, &QPushButton::clicked, this, &PlaylistController::openMusicEditor);
    connect(p.clearButton, &QPushButton::clicked, this, &PlaylistController::clear);
    connect(p.addMusicAction, &QAction::triggered, this, &PlaylistController::openMusicEditor);

    // Drops arrive with a strip slot position; the handlers turn it into a list index with
    // indexAt.
    connect(strip_, &PlaylistStrip::dropped, this,
            [this](int position, const PictureDrag& drag) { dropOnSlot(drag, position); });
    connect(
        strip_, &PlaylistStrip::filesDropped, this,
        [this](int position, const QStringList& pictures) { dropFilesOnSlot(pictures, position); });
    connect(strip_, &PlaylistStrip::slotPressed, this, &PlaylistController::slotPressed);
    for (int k = 0; k < PlaylistStrip::SlotCount; ++k) {
        // The lambda looks up the slot's index on each call, so the help follows the strip's
        // scroll.
        bubbleHelp_.attach(strip_->slot(k), [this, k]() -> HoverHelp::Lines {
            // Over a slot with no entry the first line keeps what it said.
            const int index = strip_->indexAt(k);
            std::optional<QString> path;
            if (index < list_.playlistCount())
                path = list_.entry(index).path;
            return {path, tr("Right Click For Full Options"),
                    panel_->swapOption->isChecked() ? tr("SWAP: Click and drag to another picture")
                                                    : QString()};
        });
    }
}

void PlaylistController::setBusy(bool busy)
{
    // Only the make, view and edit buttons and the strip slots are blocked; save, music and clear
    // stay usable while busy.
    for (QWidget* button :
         {panel_->makePlaylistButton, panel_->viewPlaylistButton, panel_->editPlaylistButton})
        button->setEnabled(!busy);
    for (int k = 0; k < PlaylistStrip::SlotCount; ++k)
        strip_->slot(k)->setEnabled(!busy);
}

void PlaylistController::loadNonThumbsToList()
{
    // A fresh copy of the entries' paths, taken before the editor is told or opened, so it never
    // reads an older list.
    picturePaths_ = list_.paths();
}

void PlaylistController::notifyMusicEditor()
{
    loadNonThumbsToList();
    // With no editor, or one that is not enabled, only the paths are rebuilt.
    if (musicEditor_ && musicEditor_->musicEditorEnabled())
        musicEditor_->refreshPictureList();
}

void PlaylistController::changed()
{
    // The scroll range is adjusted to the new count before the slots are drawn.
    strip_->followStripMax();
    strip_->redraw();
    notifyMusicEditor();
}

void PlaylistController::tellFull() const
{
    UserMessage::error(&window_, tr("The play list cannot hold more than %1 pictures; nothing "
                                    "was added.")
                                     .arg(Playlist::MaxEntries));
}

PictureRef PlaylistController::pictureFor(const QString& path) const
{
    // Path and thumbnail both start as the picture's own path; a thumbPath equal to the path marks
    // an entry without a thumbnail, until the browser names a thumbnail file.
    PictureRef picture{path, path};
    picture.thumbPath = browser_.thumbnailFileFor(picture);
    return picture;
}

PictureRef PlaylistController::gridPicture(int cell) const
{
    return browser_.pictureAtCell(cell);
}

PictureRef PlaylistController::previewPicture(const QString& dragPath) const
{
    const QString& shown = browsing_.previewPicture();
    // The picture on the preview takes precedence; the dragged path is used only while the preview
    // shows nothing.
    return pictureFor(shown.isEmpty() ? dragPath : shown);
}

bool PlaylistController::refusedForItsPath(const QList<PictureRef>& pictures) const
{
    // Every picture is checked before any is added, so a run with one bad path adds none; the
    // message names only the first bad one.
    for (const PictureRef& picture : pictures) {
        // The play-list file holds one path a line: this one would read back as two entries.
        if (TextFile::breaksLine(picture.path)) {
            UserMessage::error(&window_, tr("This picture's path holds a line break, which a play "
                                            "list cannot store, so nothing was added:") +
                                             '\n' + picture.path);
            return true;
        }
    }
    return false;
}

void PlaylistController::appendPictures(const QList<PictureRef>& pictures)
{
    // An empty or refused run changes nothing, and a refusal has already told the user.
    if (pictures.isEmpty() || refusedForItsPath(pictures))
        return;
    // appendRun adds all or none, so a run too long for the list leaves it as it was.
    if (!list_.appendRun(pictures)) {
        tellFull();
        return;
    }
    // startThumbnails is called again only while thumbnails are already loading.
    if (browser_.thumbnailLoading())
        browser_.startThumbnails();
    changed();
}

void PlaylistController::addToPlaylist()
{
    // Adds the shown rows from run.first to run.last inclusive, the run SelectionRun::around gives
    // for the focused row.
    const SelectionRun run =
        SelectionRun::around(browsing_.shownSelection(), browsing_.focusedRow());
    QList<PictureRef> pictures;
    for (int i = run.first; i <= run.last; ++i)
        pictures.append(pictureFor(browsing_.shownPictures().value(i)));
    appendPictures(pictures);
}

void PlaylistController::addPictureToPlaylist()
{
    const QString& path = browsing_.clickedPicture();
    // Nothing happens when no picture was clicked.
    if (!path.isEmpty())
        appendPictures({pictureFor(path)});
}

void PlaylistController::dropOnSlot(const PictureDrag& drag, int position)
{
    StripAutoScroll& scroll = strip_->autoScroll();
    const int target = strip_->indexAt(position);
    const InsertionOption option = panel_->insertionOption();
    Playlist::Placed placed = Playlist::Placed::Nothing;
    if (drag.fromStripSlot()) {
        // The source counts the rows the drag scrolled: with RowLength 7, top row 3, dragRowShift
        // 1 and slot 4, the source is 7 * 4 + 4 = 32.
        const int source =
            PlaylistStrip::RowLength * (strip_->topRow() + scroll.dragRowShift) + drag.stripSlot();
        // A slot dropped on the entry it was dragged from changes nothing.
        if (source != target)
            placed = list_.placeEntry(target, source, option);
    } else if (target <= list_.playlistCount()) {
        const bool fromGrid = drag.fromGridCell();
        // Only drags from a grid cell or from the preview are placed; other outside sources change
        // nothing.
        if (fromGrid || drag.fromPreview()) {
            const PictureRef picture =
                fromGrid ? gridPicture(drag.gridCell()) : previewPicture(drag.path);
            if (!refusedForItsPath({picture}))
                placed = list_.place(target, picture, option);
        }
    }
    // The row shift belongs to this drop only, so it is reset whatever happened.
    scroll.dragRowShift = 0;
    // Full tells the user; Nothing neither redraws nor notifies the editor.
    if (placed == Playlist::Placed::Full)
        tellFull();
    else if (placed != Playlist::Placed::Nothing)
        changed();
}

void PlaylistController::dropFilesOnSlot(const QStringList& pictures, int position)
{
    strip_->autoScroll().dragRowShift = 0;
    // Room for every file is checked first, so a drop that could pass MaxEntries adds none, even
    // when its files would only copy over entries.
    if (!list_.canGrowBy(pictures.size())) {
        tellFull();
        return;
    }
    const int target = strip_->indexAt(position);
    const InsertionOption option = panel_->insertionOption();
    bool placedAny = false;
    // Files go to consecutive indexes from target: with Insert each pushes the rest on, with Copy
    // Over or Swap each replaces an entry, and those past the end are appended one after another.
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
    // Only a right press on a slot holding an entry opens the menu.
    if (button != Qt::RightButton || strip_->slot(position)->isEmptySlot())
        return;
    bool viewRequested = false;
    bool deleteRequested = false;
    // Temporary connections only record which action was picked; they are removed once the menu
    // closes, so the actions do nothing for other presses.
    const QMetaObject::Connection view =
        connect(panel_->stripViewFullScreenAction, &QAction::triggered, this,
                [&] { viewRequested = true; });
    const QMetaObject::Connection remove =
        connect(panel_->deleteFromPlaylistAction, &QAction::triggered, this,
                [&] { deleteRequested = true; });
    runPopup(*panel_->stripMenu, globalPos);
    disconnect(view);
    disconnect(remove);

    // The index is taken after the menu closes, from the strip as it is then.
    const int index = strip_->indexAt(position);
    // The view checks the index against the count; the delete leaves that check to deleteEntry.
    if (viewRequested && index < list_.playlistCount())
        browser_.showPictureWindow(list_.entry(index), list_.entry(index).path);
    if (deleteRequested)
        deleteEntry(position);
}

void PlaylistController::deleteEntry(int position)
{
    const int index = strip_->indexAt(position);
    if (index < 0 || index >= list_.playlistCount())
        return;
    // Unlike changed(), the scroll range is not adjusted to the shorter list here.
    list_.remove(index);
    strip_->redraw();
    notifyMusicEditor();
}

void PlaylistController::clear()
{
    // Title, name and music flag are reset even for an empty list; the strip's scroll and slots
    // are reset only when entries were removed.
    window_.setWindowTitle(kCaption);
    currentPlaylistName.clear();
    hasMusic_ = false;
    if (!list_.isEmpty()) {
        list_.clear();
        strip_->resetStripScroll();
        strip_->clearStripSlots();
    }
    panel_->setMusicButtonRed(false);
    notifyMusicEditor();
}

void PlaylistController::thumbnailMade(const QString& picture, const QString& thumbPath)
{
    for (int i = 0; i < list_.playlistCount(); ++i) {
        const PictureRef& e = list_.entry(i);
        // Only entries still without a thumbnail are updated; an entry already pointing at a
        // thumbnail file keeps it.
        if (e.path == picture && e.thumbPath == e.path)
            list_.setThumbPath(i, thumbPath);
    }
    strip_->redraw();
}

void PlaylistController::thumbnailsForgotten()
{
    // Every entry goes back to having no thumbnail, with its thumbPath equal to its path.
    for (int i = 0; i < list_.playlistCount(); ++i)
        list_.setThumbPath(i, list_.entry(i).path);
    strip_->redraw();
}

void PlaylistController::fileSavedElsewhere(const QString& fileName)
{
    // A file written elsewhere in the program becomes the current play list and counts as having
    // music.
    currentPlaylistName = fileName;
    hasMusic_ = true;
    panel_->setMusicButtonRed(true);
    tellSaved(fileName);
}

void PlaylistController::tellSaved(const QString& path)
{
    // Until the mouse moves on, the bubble help says where the play list went.
    const QFileInfo file(path);
    // The third help line is left empty.
    bubbleHelp_.show({tr("Play list saved: %1").arg(file.fileName()),
                      tr("in %1").arg(QDir::toNativeSeparators(file.absolutePath())), QString()});
}

// The browser's pop-up menus carry the two add commands; they are connected on first use, when
// every controller exists.
void PlaylistController::connectBrowserMenus()
{
    // Runs once; repeated connect calls would add duplicate connections and fire each add command
    // more than once.
    if (browserMenusConnected_)
        return;
    browserMenusConnected_ = true;
    BrowserMenus& menus = browserMenus_;
    connect(menus.addToPlaylistAction, &QAction::triggered, this,
            &PlaylistController::addToPlaylist);
    connect(menus.pictureAddToPlaylistAction, &QAction::triggered, this,
            &PlaylistController::addPictureToPlaylist);
    // The add commands become usable only from the first make on.
    menus.addToPlaylistAction->setEnabled(true);
    menus.pictureAddToPlaylistAction->setEnabled(true);
}

void PlaylistController::makePlaylist()
{
    connectBrowserMenus();
    // Arms auto-scroll, then empties the strip and the list before showing the play-list controls
    // and the browser.
    strip_->autoScroll().stripScrollArmed = true;
    strip_->clearStripSlots();
    clear();
    panel_->showPlaylistControls();
    // Set after clear(), which resets the strip's scroll only for a list that held entries.
    strip_->previousStripRow = 0;
    strip_->setVisible(true);
    browser_.showBrowser(panel_->makeThumbnailsPlace());
}

QString PlaylistController::chooseWithDialog(FileDialog kind, const QString& startName) const
{
    // Opens in the play-lists folder and lists only .lst files.
    QFileDialog dialog(&window_, kind == FileDialog::Save ? tr("Save As") : tr("Open "),
                       AppPaths::playlistsDir());
    dialog.setNameFilter(tr("PlayLists (.lst) (*.lst)"));
    if (kind == FileDialog::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without a suffix gets .lst added.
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
    // A cancelled dialog gives an empty string, which callers take as no choice.
    return dialog.selectedFiles().value(0);
}

void PlaylistController::savePlaylist()
{
    if (list_.isEmpty()) {
        UserMessage::info(&window_, tr("Nothing to save !"));
        return;
    }
    const QString path = chooseFile(FileDialog::Save, QString());
    // A cancelled choice, or a file name of only blanks, saves nothing.
    if (QFileInfo(path).fileName().trimmed().isEmpty())
        return;
    if (QFileInfo::exists(path) &&
        !UserMessage::askYesNo(&window_, tr("File Already Exists, Overwrite ? "),
                               tr("File Exists")))
        return;
    saveTo(path);
}

bool PlaylistController::saveTo(const QString& path)
{
    QString error;
    // Only the entries' paths are written; their thumbnails are not stored.
    if (!PlaylistFile::writePlain(path, list_.paths(), &error)) {
        UserMessage::error(&window_, UserMessage::failureText(
                                         tr("The play list could not be saved."), path, error));
        return false;
    }
    // Named only once written, so the name never points at a file that was not saved.
    currentPlaylistName = path;
    tellSaved(path);
    return true;
}

void PlaylistController::editPlaylist()
{
    const QString path = chooseFile(FileDialog::Open, QString());
    if (!path.isEmpty())
        openForEditing(path);
    // Thumbnails are started even when the dialog was cancelled.
    browser_.startThumbnails();
}

bool PlaylistController::openForEditing(const QString& path)
{
    // The old list is cleared before the read, so a failed read leaves the play list empty and
    // unnamed, with the editor already told.
    clear();
    PlaylistDocument doc;
    QString error;
    // The wait cursor is restored before any message box appears, on success and on failure.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = PlaylistFile::read(path, doc, &error);
    if (read) {
        window_.setWindowTitle(kCaption + QLatin1Char(' ') + path);
        currentPlaylistName = path;
        if (doc.hasMusic) {
            hasMusic_ = true;
            panel_->setMusicButtonRed(true);
        }
        // Only the first MaxEntries paths are kept: a file of 40000 paths opens 32767 of them, and
        // the user is told afterwards.
        const qsizetype kept = std::min<qsizetype>(doc.picturePaths.size(), Playlist::MaxEntries);
        // One listing of each thumbnail folder spares a look on disk for every picture that
        // has no thumbnail, which is most of them in a long play list.
        QHash<QString, QSet<QString>> thumbnails;
        QList<PictureRef> pictures;
        pictures.reserve(kept);
        for (qsizetype i = 0; i < kept; ++i) {
            const QString& picture = doc.picturePaths.at(i);
            const QString folder = ThumbnailCache::folderOf(picture);
            auto found = thumbnails.find(folder);
            if (found == thumbnails.end()) {
                const QStringList names =
                    QDir(ThumbnailCache::createThumbnailEquivalent(folder)).entryList(QDir::Files);
                found = thumbnails.insert(folder, QSet<QString>(names.begin(), names.end()));
            }
            // The part of the path after its folder is looked up among the thumbnail folder's
            // files; only a match asks the browser for a thumbnail, any other picture uses its own
            // path.
            const bool mayHaveOne = found->contains(picture.mid(folder.size()));
            pictures.append(mayHaveOne ? pictureFor(picture) : PictureRef{picture, picture});
        }
        // Always fits, since kept is at most MaxEntries and the list was just cleared.
        list_.appendRun(pictures);
        strip_->followStripMax();
        strip_->redraw();
        // The editor is not told here; clear() has already told it of the emptied list.
        loadNonThumbsToList();
    }
    QApplication::restoreOverrideCursor();
    if (!read) {
        UserMessage::error(&window_, UserMessage::failureText(
                                         tr("The play list could not be opened."), path, error));
    } else if (doc.picturePaths.size() > Playlist::MaxEntries) {
        UserMessage::error(&window_, tr("The play list holds more than %1 pictures; only the "
                                        "first %1 were opened.")
                                         .arg(Playlist::MaxEntries));
    }
    return read;
}

void PlaylistController::viewPlaylist()
{
    const QString path = chooseFile(FileDialog::Open, currentPlaylistName);
    if (!path.isEmpty())
        viewFile(path);
}

void PlaylistController::viewFile(const QString& path)
{
    // The name is recorded before the view is asked for, and viewRequested carries it to its
    // receiver.
    currentPlaylistName = path;
    emit viewRequested(currentPlaylistName);
}

void PlaylistController::openMusicEditor()
{
    // The paths are rebuilt first, so the editor opened through musicEditorRequested reads the
    // current list.
    loadNonThumbsToList();
    emit musicEditorRequested();
}
