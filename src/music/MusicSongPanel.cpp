/*
 * Keeps three list widgets in step with SongList: lists 0 and 1 show file names for the two
 * players, and list 2, hidden, holds full paths in the same rows. Songs are added once the
 * measurer reports their length, removed from every list together, moved by dragging a line within
 * a player's list, and given new start and end times through a shared time dialog. Events on the
 * two visible lists' viewports pass through eventFilter, which opens the options menu on a right
 * press and turns a left drag into a move. Adding, removing, moving and refilling emit
 * songsChanged.
 */
#include "MusicSongPanel.h"

#include "common/AppPaths.h"
#include "common/Numbers.h"
#include "common/Twips.h"
#include "common/UserMessage.h"
#include "common/WindowPlacement.h"
#include "music/MusicPlayback.h"
#include "music/SongList.h"
#include "music/SongMeasurer.h"
#include "music/SongTempoDelegate.h"
#include "music/SongTimeDialog.h"
#include "widgets/DesignedButton.h"
#include "widgets/HoverHelp.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace
{

const QString kErrorTitle = QStringLiteral("ERROR");

} // namespace

MusicSongPanel::MusicSongPanel(QWidget* window, SongList& songs, MusicPlayback& playback,
                               HoverHelp& bubble, SongMeasurer& measurer)
    : QObject(window), window_(window), songs_(songs), playback_(playback), measurer_(measurer)
{
    // The lists are built first, because the help bubbles below attach to them.
    for (int which = 0; which < 3; ++which)
        buildList(window, which);

    const QRectF starts[2] = {{0, 6960, 1815, 375}, {6445, 6960, 1645, 375}};
    const QRectF ends[2] = {{1800, 6960, 1575, 375}, {8085, 6960, 1780, 375}};
    for (int which = 0; which < 2; ++which) {
        const QString n = QString::number(which + 1);
        changeStartTimeButtons[which] = DesignedButton::make(
            window, "ChangeStartTime" + n, QStringLiteral("Change Start Time"), starts[which]);
        changeEndTimeButtons[which] = DesignedButton::make(
            window, "ChangeEndTime" + n, QStringLiteral("Change End Time"), ends[which]);
        // changeTime's second argument picks the end time when true and the start time when false.
        connect(changeStartTimeButtons[which], &QPushButton::clicked, this,
                [this, which] { changeTime(which, false); });
        connect(changeEndTimeButtons[which], &QPushButton::clicked, this,
                [this, which] { changeTime(which, true); });
        bubble.attach(changeStartTimeButtons[which],
                      {QStringLiteral("Click to change highlighted song start time")});
        bubble.attach(changeEndTimeButtons[which],
                      {QStringLiteral("Click to change highlighted song end time")});
        bubble.attach(songLists[which], {QStringLiteral("Click and drag song to move location"),
                                         QStringLiteral("Left click for more options")});

        // The first player's menu and actions carry no suffix in their names, the second's carry
        // "2".
        const QString suffix = which == 0 ? QString() : QStringLiteral("2");
        songMenus[which] = new QMenu(window);
        songMenus[which]->setObjectName("mnuSongOptions" + suffix);
        removeSongActions[which] = songMenus[which]->addAction(QStringLiteral("Remove Song"));
        removeSongActions[which]->setObjectName("mnuRemoveSong" + suffix);
        addSongActions[which] = songMenus[which]->addAction(QStringLiteral("Add Song"));
        addSongActions[which]->setObjectName("mnuAddSong" + suffix);
        connect(removeSongActions[which], &QAction::triggered, this,
                [this, which] { removeSong(which); });
        // Add Song in either menu opens the same chooser, and a chosen song joins every list.
        connect(addSongActions[which], &QAction::triggered, this, &MusicSongPanel::chooseMusic);
    }

    chooseSongFile = [this] {
        // Where the songs are likely to be: beside the last one listed, else where the user is
        // browsing.
        const QString start = songs_.count() > 0
                                  ? QFileInfo(songs_.songs().last().path).absolutePath()
                                  : browsingFolder;
        // Returns every chosen path; a cancelled dialog returns none, so nothing is added.
        return QFileDialog::getOpenFileNames(
            window_, QString(), start,
            QStringLiteral("Music/Video Files (*.mp3 *.mpeg *.mpg *.wav *.ogg *.oga *.opus "
                           "*.flac *.m4a)"));
    };
    // menu.exec blocks until the menu closes.
    runPopup = [](QMenu& menu, QPoint globalPos) { menu.exec(globalPos); };
}

void MusicSongPanel::buildList(QWidget* window, int which)
{
    const QRectF places[3] = {
        {0, 4200, 3375, 2790}, {6435, 4200, 3375, 2790}, {4200, 6120, 1695, 450}};
    auto* list = new QListWidget(window);
    list->setObjectName("List" + QString::number(which + 1));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    Twips::place(list, places[which]);
    songLists[which] = list;
    // The hidden path list gets no delegate, no event filter and no signals: it only mirrors the
    // rows.
    if (which == 2) {
        list->hide();
        return;
    }
    list->setItemDelegate(new SongTempoDelegate(list));
    // Mouse events reach the viewport rather than the list itself, so the filter watches the
    // viewport.
    list->viewport()->installEventFilter(this);
    // The selection follows the current row directly; showSelections blocks these signals so its
    // own writes do not echo back.
    connect(list, &QListWidget::currentRowChanged, this,
            [this, which](int row) { playback_.selection[which] = row; });
    connect(list, &QListWidget::clicked, this,
            [this, which](const QModelIndex& index) { emit songClicked(which, index.row()); });
}

bool MusicSongPanel::tryAdd(const QString& path, double duration, bool tell)
{
    const SongList::AddResult result = songs_.add(path, duration);
    // An unreadable song is reported only when tell is set, but a too-long song is reported either
    // way; only Added counts as success.
    if (result == SongList::AddResult::NotReadable && tell)
        UserMessage::error(window_, tr("Error reading song, device may be in use"), kErrorTitle);
    if (result == SongList::AddResult::TooLong)
        UserMessage::error(
            window_,
            tr("%1 lasts more than 32767 seconds (9 hours, 6 minutes and 7 seconds), the "
               "longest song a play list can hold; it was not added.")
                .arg(AppPaths::splitPath(path).fileName),
            kErrorTitle);
    return result == SongList::AddResult::Added;
}

void MusicSongPanel::addSong(const QString& path, bool tell)
{
    // A named pipe or a device is no song: the players never open one, and the user hears why.
    if (const QFileInfo file(path); file.exists() && !file.isFile()) {
        if (tell)
            UserMessage::error(window_,
                               tr("%1 is not a regular file (it may be a named pipe or a "
                                  "device), so it cannot be added as a song.")
                                   .arg(QDir::toNativeSeparators(path)),
                               kErrorTitle);
        return;
    }
    // The lists grow only in the measurer's callback and only after SongList accepted the song, so
    // rows stay aligned across all three lists.
    measurer_.measure(path, [this, path, tell](double seconds) {
        if (!tryAdd(path, seconds, tell))
            return;
        songLists[2]->addItem(path);
        const QString name = AppPaths::splitPath(path).fileName;
        songLists[0]->addItem(name);
        songLists[1]->addItem(name);
        emit songsChanged();
    });
}

void MusicSongPanel::chooseMusic()
{
    for (const QString& path : chooseSongFile()) {
        // Empty paths are skipped; every other chosen path is added with its errors reported.
        if (!path.isEmpty())
            addSong(path, true);
    }
}

void MusicSongPanel::removeSong(int which)
{
    // Removal is refused while either player is playing.
    if (playback_.anyPlaying()) {
        UserMessage::error(window_, tr("You can not delete when music is playing"), kErrorTitle);
        return;
    }
    const int row = songLists[which]->currentRow();
    // SongList refuses an invalid row, such as -1 when no line is current, and nothing else
    // changes.
    if (!songs_.remove(row))
        return;
    // The same row goes from every list; takeItem hands the item over, so it is deleted here.
    for (int list = 2; list >= 0; --list)
        delete songLists[list]->takeItem(row);
    // Rows after the removed one have moved up, so both selections are read again from the lists.
    for (int w = 0; w < 2; ++w)
        playback_.selection[w] = songLists[w]->currentRow();
    emit songsChanged();
}

void MusicSongPanel::moveSong(int s, int t)
{
    // A move needs two different valid rows.
    if (!songs_.contains(s) || !songs_.contains(t) || s == t)
        return;
    songs_.move(s, t);
    // Each list takes the line from s and inserts it at t: rows A B C D moved from 0 to 2 become B
    // C A D.
    for (QListWidget* list : songLists) {
        QListWidgetItem* item = list->takeItem(s);
        list->insertItem(t, item);
    }
    // The current rows are put back to the engine's selections with signals blocked, after the
    // take and insert moved them.
    showSelections();
    emit songsChanged();
}

void MusicSongPanel::changeTime(int which, bool endTime)
{
    const int row = songLists[which]->currentRow();
    if (!songs_.contains(row))
        return;
    // The song's length is measured first so that the dialog can bound the times it offers.
    measurer_.measure(songs_.at(row).path, [this, which, endTime](double length) {
        showTimeDialog(which, endTime, length);
    });
}

void MusicSongPanel::showTimeDialog(int which, bool endTime, double length)
{
    // The dialog is made once on first use and reused; its result goes to storeTime when that is
    // set.
    if (!timeDialog_) {
        timeDialog_ = new SongTimeDialog(
            [this](int whichList, SongList::WhichTime which, const SongTime::TimeParts& time) {
                if (storeTime)
                    storeTime(whichList, which, time);
            },
            window_);
    }
    // The length is rounded half to even and clamped to 0..SongList::MaximumSeconds: 12.5 seconds
    // gives 12.
    timeDialog_->prepare(
        int(std::clamp<qint64>(Numbers::roundHalfEven(length), 0, SongList::MaximumSeconds)), which,
        endTime);
    WindowPlacement::centreOver(timeDialog_, window_);
    timeDialog_->show();
    timeDialog_->raise();
}

SongTimeDialog* MusicSongPanel::timeDialog() const
{
    return timeDialog_;
}

void MusicSongPanel::refill()
{
    // All lists are rebuilt from SongList in its order, then the selections are shown again.
    for (QListWidget* list : songLists)
        list->clear();
    for (const SongRecord& song : songs_.songs()) {
        songLists[2]->addItem(song.path);
        songLists[0]->addItem(AppPaths::splitPath(song.path).fileName);
        songLists[1]->addItem(AppPaths::splitPath(song.path).fileName);
    }
    showSelections();
    emit songsChanged();
}

void MusicSongPanel::showTempi()
{
    if (!tempoText)
        return;
    for (int row = 0; row < songLists[2]->count(); ++row) {
        // The tempo is looked up by full path from the hidden list; an empty text clears the
        // line's tooltip.
        const QString text = tempoText(songLists[2]->item(row)->text());
        for (int w = 0; w < 2; ++w) {
            if (QListWidgetItem* item = songLists[w]->item(row)) {
                item->setData(SongTempoDelegate::TempoRole, text);
                item->setToolTip(text.isEmpty() ? QString() : item->text() + " — " + text);
            }
        }
    }
}

void MusicSongPanel::showSelections()
{
    for (int w = 0; w < 2; ++w) {
        const QSignalBlocker blocker(songLists[w]);
        const int row = playback_.selection[w];
        // A selection outside the list clears the current row rather than leaving a stale one.
        if (row >= 0 && row < songLists[w]->count())
            songLists[w]->setCurrentRow(row);
        else
            songLists[w]->setCurrentRow(-1);
    }
}

void MusicSongPanel::setListsEnabled(bool enabled)
{
    // The hidden path list is left as it is.
    songLists[0]->setEnabled(enabled);
    songLists[1]->setEnabled(enabled);
}

int MusicSongPanel::listOf(QObject* viewport) const
{
    for (int w = 0; w < 2; ++w) {
        if (songLists[w]->viewport() == viewport)
            return w;
    }
    // -1 marks an object that is neither visible list's viewport.
    return -1;
}

bool MusicSongPanel::eventFilter(QObject* watched, QEvent* event)
{
    const int which = listOf(watched);
    // Events of other objects go straight to the base handler.
    if (which < 0)
        return QObject::eventFilter(watched, event);
    QListWidget* list = songLists[which];
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Every press records the row under the pointer as the drag's source; a press on empty
        // space gives -1, so no drag can start.
        dragSource_ = list->indexAt(mouse->position().toPoint()).row();
        if (mouse->button() == Qt::RightButton) {
            removeSongActions[which]->setEnabled(list->count() > 0);
            const QPoint where = mouse->globalPosition().toPoint();
            // The menu opens once the press has been handled and the line selected.
            QMetaObject::invokeMethod(
                this, [this, which, where] { runPopup(*songMenus[which], where); },
                Qt::QueuedConnection);
        }
        break;
    }
    case QEvent::MouseMove:
        // A drag starts on the first move with the left button held after a press on a line; the
        // top-level window's cursor shows it.
        if (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton && dragSource_ >= 0 &&
            !dragging_) {
            dragging_ = true;
            window_->window()->setCursor(Qt::SizeVerCursor);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && dragging_) {
            dragging_ = false;
            window_->window()->unsetCursor();
            // The source is copied and dragSource_ reset before the move is queued, so the next
            // press starts clean.
            const int source = dragSource_;
            dragSource_ = -1;
            // The release is handled first, so that the line under the pointer is selected.
            QMetaObject::invokeMethod(
                this,
                [this, which, source] {
                    playback_.selection[which] = songLists[which]->currentRow();
                    moveSong(source, songLists[which]->currentRow());
                },
                Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    // No event is eaten, so the list still selects lines on press and release as usual.
    return QObject::eventFilter(watched, event);
}
