/*
 * Builds and runs the music editor window. load creates the players, song list, picture timing,
 * playback and panels under one content widget, and unload tears them all down, so each opening
 * starts fresh. Opening reads the play list's file, measures its songs asynchronously and fills
 * the editor in applyDocument, which also records the document a save would write so that later
 * changes count as unsaved work. Saving spreads picture times on a copy according to the strip's
 * tab, asks for a file, writes it and closes. Closing hides the window at once and unloads on a
 * queued call; showBeats re-derives every beat display when songs, beats or the fade change.
 */
#include "MusicEditorWindow.h"

#include "audio/BeatLibrary.h"
#include "browser/BrowsingState.h"
#include "common/AppPaths.h"
#include "common/Twips.h"
#include "common/UserMessage.h"
#include "common/WindowPlacement.h"
#include "finder/MusicFinderWindow.h"
#include "music/BeatPlacement.h"
#include "music/MusicDocument.h"
#include "music/MusicPictureCache.h"
#include "music/MusicPlayback.h"
#include "music/MusicPlayersPanel.h"
#include "music/MusicSongPanel.h"
#include "music/PictureStripPanel.h"
#include "music/PictureTiming.h"
#include "music/SongList.h"
#include "music/SongMeasurer.h"
#include "platform/MediaPlayerFactory.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistFile.h"
#include "widgets/CaptionFit.h"
#include "widgets/DesignedButton.h"
#include "widgets/HoverHelp.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

namespace
{

// Wide and tall enough for every control of the window.
constexpr double ClientWidth = 9855;
constexpr double ClientHeight = 7335;

} // namespace

MusicEditorWindow::MusicEditorWindow(QWidget& mainWindow, PlaylistController& playlist,
                                     const BrowsingState& browsing)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      mainWindow_(mainWindow), playlist_(playlist), browsing_(browsing)
{
    setObjectName(QStringLiteral("Music"));
    setWindowTitle(QStringLiteral("Music Playlist"));
    // Disabled until openFromMainWindow enables it; closeEditor disables it again.
    setEnabled(false);
    // ClientWidth and ClientHeight are in twips, converted to pixels for the fixed size.
    setFixedSize(Twips::toPixels(ClientWidth), Twips::toPixels(ClientHeight));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#Music { background: #c00000; }"));

    // The default dialog: it returns the chosen path, or an empty string on cancel, which saveExit
    // treats as giving up the save.
    chooseSaveFile = [this](const QString& proposed) {
        QFileDialog dialog(this, QStringLiteral("Save As"), AppPaths::playlistsDir(),
                           QStringLiteral("PlayLists (*.lst)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("lst"));
        // The overwrite question is asked afterwards, in the program's own words.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!proposed.isEmpty())
            dialog.selectFile(proposed);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().first()
                   : QString();
    };
}

MusicEditorWindow::~MusicEditorWindow()
{
    unload();
}

void MusicEditorWindow::load()
{
    // Repeated calls keep the existing parts, so loadSongsFromSave and addSongFromAnywhere can
    // call it whether or not the editor is built.
    if (content_)
        return;
    // Players 0 and 1 drive playback; player 2 goes to the song measurer.
    for (auto& player : mediaPlayers_)
        player = MediaPlayerFactory::createMediaPlayer();
    // songs_ and timing_ must exist before playback_, which is built on references to both.
    songs_ = std::make_unique<SongList>();
    timing_ = std::make_unique<PictureTiming>();
    playback_ =
        std::make_unique<MusicPlayback>(*mediaPlayers_[0], *mediaPlayers_[1], *songs_, *timing_);

    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("MusicContent"));
    Twips::place(content_, QRectF(0, 0, ClientWidth, ClientHeight));

    auto* band = new QFrame(content_);
    band->setStyleSheet(QStringLiteral("background: #c0c0c0;"));
    Twips::place(band, QRectF(0, 0, 9855, 855));
    auto* box = new QFrame(content_);
    box->setStyleSheet(QStringLiteral("background: white; border-radius: 6px;"));
    Twips::place(box, QRectF(4920, 20, 4815, 485));
    // The lines stay empty until the mouse is over a control: a placeholder would read as help.
    HoverHelp::Look look;
    look.kind = HoverHelp::Look::Kind::Label;
    look.names = {QStringLiteral("BubbleHelp"), QStringLiteral("BubbleHelp2")};
    look.places = {QRectF(5040, 45, 4575, 180), QRectF(5040, 240, 4575, 255)};
    look.emptiesUnsaidLines = true;
    // The bubble is a child of content_, so it is deleted with the other controls in unload.
    auto* bubble = new HoverHelp(content_, look);

    pictures_ = new MusicPictureCache(content_);
    measurer_ = new SongMeasurer(*mediaPlayers_[2], content_);
    beats_ = new BeatLibrary(AppPaths::beatsDir(), content_);
    songPanel_ = new MusicSongPanel(content_, *songs_, *playback_, *bubble, *measurer_);
    // Time edits from the song panel go through changeTimeNow, which also refreshes the beat
    // displays.
    songPanel_->storeTime = [this](int whichList, SongList::WhichTime which,
                                   const SongTime::TimeParts& time) {
        changeTimeNow(whichList, which, time);
    };
    strip_ = new PictureStripPanel(content_, *timing_, *playback_, *pictures_, *bubble);
    players_ = new MusicPlayersPanel(content_, *playback_, *pictures_, *bubble);
    playback_->setPictureStage(players_);
    // Read on each call, so the players always see the slider's current value.
    players_->delaySlider = [this] { return strip_->delaySlider->value(); };
    players_->showLists = [this] {
        songPanel_->showSelections();
        songPanel_->setListsEnabled(playback_->listsEnabled);
    };
    // Picking a song loads it into that player and shows its time from zero.
    connect(songPanel_, &MusicSongPanel::songClicked, this, [this](int which, int row) {
        playback_->selectSong(which, row);
        players_->showPlayerTime(which, 0);
        players_->sync();
    });
    // Yields null for an index outside the song list as well as when the library has no beats for
    // the song.
    const auto beatsOfSong = [this](int song) -> const SongBeats* {
        return songs_->contains(song) ? beats_->beats(songs_->at(song).path) : nullptr;
    };
    const auto finding = [this](const QString& path) {
        return beats_->state(path) == BeatLibrary::State::Analysing;
    };
    strip_->beatsOfSong = beatsOfSong;
    strip_->findingBeats = [this, finding](int song) {
        return songs_->contains(song) && finding(songs_->at(song).path);
    };
    players_->beatsOfPlayer = [this](int which) {
        return beats_->beats(playback_->player(which).fileName());
    };
    players_->findingBeatsOfPlayer = [this, finding](int which) {
        return finding(playback_->player(which).fileName());
    };
    songPanel_->tempoText = [this](const QString& path) {
        switch (beats_->state(path)) {
        case BeatLibrary::State::Analysing:
            return tr("analysing");
        case BeatLibrary::State::Failed:
            return tr("no beat");
        case BeatLibrary::State::Found:
            // A Found result without a positive tempo reads as no beat; a tempo of 119.6 shows as
            // 120 bpm after rounding.
            return beats_->beats(path)->bpm > 0 ? tr("%1 bpm").arg(qRound(beats_->beats(path)->bpm))
                                                : tr("no beat");
        // Any other state shows no tempo.
        default:
            return QString();
        }
    };
    // showBeats follows each change to the songs and each newly known beat list.
    connect(songPanel_, &MusicSongPanel::songsChanged, this, &MusicEditorWindow::showBeats);
    connect(beats_, &BeatLibrary::beatsChanged, this, &MusicEditorWindow::showBeats);
    // With the fade, each song's last seconds hold no picture: fewer beats to spread them over.
    connect(players_->fadeTransitionCheck, &QCheckBox::toggled, this,
            &MusicEditorWindow::showBeats);
    // Built after songPanel_ exists, since Choose Music connects to it.
    buildTopRow(content_, *bubble);
    CaptionFit::fitAll(content_);
    content_->show();
}

void MusicEditorWindow::buildTopRow(QWidget* content, HoverHelp& bubble)
{
    findMusicButton = DesignedButton::make(content, "Command9", QStringLiteral("Find Music"),
                                           QRectF(0, 0, 1215, 495));
    chooseMusicButton = DesignedButton::make(content, "ChooseMusic", QStringLiteral("Choose Music"),
                                             QRectF(1200, 0, 1215, 495));
    saveExitButton = DesignedButton::make(content, "SaveExit", QStringLiteral("Save Changes/Exit"),
                                          QRectF(2400, 0, 1095, 495));
    exitNoSaveButton = DesignedButton::make(
        content, "ExitNoSave", QStringLiteral("Exit Without Saving"), QRectF(3480, 0, 1215, 495));
    connect(findMusicButton, &QPushButton::clicked, this, &MusicEditorWindow::showFinder);
    connect(chooseMusicButton, &QPushButton::clicked, songPanel_, &MusicSongPanel::chooseMusic);
    connect(saveExitButton, &QPushButton::clicked, this, &MusicEditorWindow::saveExit);
    connect(exitNoSaveButton, &QPushButton::clicked, this, &MusicEditorWindow::exitNoSave);
    bubble.attach(chooseMusicButton, {QStringLiteral("Click to Choose Music")});
    bubble.attach(findMusicButton, {QStringLiteral("Click to find music")});
    bubble.attach(saveExitButton, {QStringLiteral("Click to save work and exit")});
}

void MusicEditorWindow::unload()
{
    // Playback stops before the players panel is deleted with content_.
    if (players_)
        players_->stopAll();
    // finder_ is a guarded pointer, so this deletes nothing once the finder window has gone.
    delete finder_;
    // Deleting content_ also deletes every panel, the picture cache, the measurer and the beat
    // library, which are its children; their raw pointers are cleared next so no stale address
    // stays.
    delete content_;
    content_ = nullptr;
    measurer_ = nullptr;
    beats_ = nullptr;
    songPanel_ = nullptr;
    strip_ = nullptr;
    players_ = nullptr;
    pictures_ = nullptr;
    // playback_ goes before the media players, song list and timing that it holds references to.
    playback_.reset();
    for (auto& player : mediaPlayers_) {
        if (player)
            player->stop();
        player.reset();
    }
    timing_.reset();
    songs_.reset();
}

void MusicEditorWindow::openFromMainWindow()
{
    if (open_) {
        // Already open: it keeps its songs and times and sees the play list as it is now.
        playlist_.loadNonThumbsToList();
        refreshPictureList();
        setWindowState(windowState() & ~Qt::WindowMinimized);
    } else {
        unload(); // what an earlier opening left
        load();
        setEnabled(true);
        open_ = true;
        playlist_.loadNonThumbsToList();
        // A play list without music passes an empty name, so the controls keep their current fade
        // and delay.
        loadSongsFromSave(playlist_.playlistHasMusic() ? playlist_.playlistName() : QString());
        songPanel_->browsingFolder = browsing_.currentFolder();
        WindowPlacement::centreOver(this, &mainWindow_);
    }
    show();
    raise();
    activateWindow();
}

void MusicEditorWindow::loadSongsFromSave(const QString& fileName)
{
    // Builds the parts when called before the editor is open.
    load();
    // Shared so the measure callbacks keep the document alive until the last one arrives.
    auto file = std::make_shared<PlaylistDocument>();
    if (!fileName.isEmpty())
        PlaylistFile::read(fileName, *file); // an unreadable file loads no music
    QStringList songPaths;
    if (file->hasMusic) {
        for (const SongRecord& song : file->songs) {
            // Each path is measured once: songs A, B, A give two measurements, and count is 2.
            if (!songPaths.contains(song.path))
                songPaths << song.path;
        }
    }
    // With nothing to measure, the document applies at once with no lengths.
    if (songPaths.isEmpty()) {
        applyDocument(*file, {});
        return;
    }
    auto lengths = std::make_shared<QHash<QString, double>>();
    for (const QString& path : songPaths) {
        measurer_->measure(path, [this, file, lengths, path, count = songPaths.size()](double s) {
            lengths->insert(path, s);
            // Whichever callback brings the last missing length applies the document, in any order
            // of arrival.
            if (lengths->size() == count)
                applyDocument(*file, *lengths);
        });
    }
}

void MusicEditorWindow::applyDocument(const PlaylistDocument& file,
                                      const QHash<QString, double>& songLengths)
{
    // The current fade and delay are the defaults, so a file without music leaves the controls as
    // they are; a path missing from songLengths measures as 0 seconds.
    const MusicDocument::Settings settings = MusicDocument::load(
        file, playlist_.picturePaths(),
        [&songLengths](const QString& path) { return songLengths.value(path); }, *songs_, *timing_,
        MusicDocument::Settings{players_->fadeTransitionCheck->isChecked(),
                                strip_->delaySlider->value()});
    playback_->fade = settings.fade;
    strip_->delaySlider->setValue(settings.delay);
    songPanel_->refill();
    // The strip goes back to its first picture before it is redrawn.
    strip_->stripScrollBar->setValue(0);
    strip_->showPictures();
    players_->sync();
    // Taken after every control is set, so a freshly opened file counts as unchanged.
    openedDocument_ = currentDocument();
}

PlaylistDocument MusicEditorWindow::currentDocument() const
{
    return MusicDocument::save(*songs_, *timing_, {playback_->fade, strip_->delaySlider->value()});
}

// open_ and content_ are checked first because songs_ is null before the first opening and after
// unload.
bool MusicEditorWindow::hasUnsavedWork() const
{
    // Without songs there is nothing the editor's save could keep.
    return open_ && content_ && !songs_->isEmpty() && currentDocument() != openedDocument_;
}

bool MusicEditorWindow::settleUnsavedWork()
{
    if (!hasUnsavedWork())
        return true;
    show();
    raise();
    activateWindow();
    QMessageBox question(QMessageBox::Question, windowTitle(),
                         tr("The songs and picture times of this play list have changes that are "
                            "not saved. Save them before closing?"),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.setDefaultButton(QMessageBox::Save);
    // Save returns true only if saveExit got as far as closing the editor; a cancelled dialog, a
    // refused overwrite or a failed write leaves open_ set. Any answer but Save or Discard keeps
    // the work.
    switch (question.exec()) {
    case QMessageBox::Save:
        saveExit();
        return !open_;
    case QMessageBox::Discard:
        // closeEditor drops the work without a further question.
        closeEditor();
        return true;
    default:
        return false;
    }
}

void MusicEditorWindow::addSongFromAnywhere(const QString& path)
{
    // Makes sure songPanel_ exists before the song is handed to it.
    load();
    songPanel_->addSong(path, false);
}

void MusicEditorWindow::changeTimeNow(int whichList, SongList::WhichTime which,
                                      const SongTime::TimeParts& time)
{
    // Ignored when the editor has no controls.
    if (!content_)
        return;
    // Any list number other than 0 maps to the second list.
    const int list = whichList == 0 ? 0 : 1;
    // The time goes to the row selected in that list.
    const SongList::TimeResult result =
        songs_->changeTime(songPanel_->songLists[list]->currentRow(), which, time);
    if (result == SongList::TimeResult::OutOfRange)
        UserMessage::error(this,
                           tr("A song time must be from 0 to 32767 seconds (9 hours, "
                              "6 minutes and 7 seconds); the time was not changed."),
                           QStringLiteral("ERROR"));
    // Runs even when the time was refused.
    showBeats();
}

void MusicEditorWindow::refreshPictureList()
{
    if (!content_)
        return;
    // Re-reads the main window's pictures so the strip and the beat proposal match the play list
    // now.
    timing_->setPictures(playlist_.picturePaths());
    strip_->showPictures();
    showBeats();
}

BeatPlacement MusicEditorWindow::placement() const
{
    // The lambda reads songs_ and beats_ on each call, so a placement is usable only while the
    // editor's parts exist; it yields null for a song out of range or with no known beats.
    return BeatPlacement(
        songs_->songs(), playback_->fade, [this](int song) -> const QList<double>* {
            const SongBeats* found =
                songs_->contains(song) ? beats_->beats(songs_->at(song).path) : nullptr;
            return found ? &found->times : nullptr;
        });
}

void MusicEditorWindow::showBeats()
{
    if (!content_)
        return;
    for (const SongRecord& song : songs_->songs())
        beats_->request(song.path);
    songPanel_->showTempi();
    strip_->showBeats();
    players_->showBeats();
    const BeatPlacement onBeats = placement();
    const int pictures = timing_->pictureCount();
    // No proposal without songs or pictures, a waiting note while any song's beats are unknown,
    // else the proposed count, where 0 means fewer beats than pictures. Example: 4 with 30
    // pictures reads "4 spreads the 30 pictures over the music".
    if (songs_->isEmpty() || pictures == 0) {
        strip_->proposeEvery(0, QString());
    } else if (!onBeats.allKnown()) {
        strip_->proposeEvery(0, tr("Finding the songs' beats..."));
    } else {
        const int every = onBeats.proposedEvery(pictures);
        strip_->proposeEvery(
            every, every > 0
                       ? tr("%1 spreads the %2 pictures over the music").arg(every).arg(pictures)
                       : tr("The music has fewer beats than pictures"));
    }
}

QStringList MusicEditorWindow::songFileNames() const
{
    QStringList names;
    // Empty before the first opening and after unload, when songs_ is null.
    if (songs_) {
        for (const SongRecord& song : songs_->songs())
            names << AppPaths::splitPath(song.path).fileName;
    }
    return names;
}

void MusicEditorWindow::takeFocusBack()
{
    activateWindow();
}

void MusicEditorWindow::showFinder()
{
    // The guarded pointer goes null when the finder window is deleted, so it is created again on
    // demand.
    if (!finder_)
        finder_ = new MusicFinderWindow(*this, this);
    finder_->showFinder();
}

void MusicEditorWindow::saveExit()
{
    if (!content_)
        return;
    // The play list is re-read first so the save writes its pictures as they are now.
    playlist_.loadNonThumbsToList();
    refreshPictureList();
    // On that tab spreadForSaving spreads nothing, so an empty picture list is not spread.
    if (timing_->pictureCount() == 0)
        strip_->setCurrentTab(PictureStripPanel::SelectPictureChange);
    // Without songs the editor closes without writing; the main window saves the play list.
    if (songs_->isEmpty()) {
        UserMessage::info(this, tr("No music to save, save in main screen"),
                          QStringLiteral("No Music To Save"));
        closeEditor();
        return;
    }

    // The times are spread on a copy, so that a save given up leaves the editor's own as they
    // were.
    PictureTiming toSave = *timing_;
    if (!spreadForSaving(toSave))
        return;
    const QString path = chooseSaveFile(playlist_.playlistName());
    // Also ends the save for a path whose file name is only spaces.
    if (QFileInfo(path).fileName().trimmed().isEmpty())
        return; // cancelled: back to the editor, nothing lost
    // This is the overwrite question the dialog was told not to ask.
    if (QFileInfo::exists(path) &&
        !UserMessage::askYesNo(this, tr("File Already Exists, Overwrite ? "), tr("File Exists")))
        return;
    const PlaylistDocument doc =
        MusicDocument::save(*songs_, toSave, {playback_->fade, strip_->delaySlider->value()});
    QString error;
    if (!PlaylistFile::writeMusic(path, doc, &error)) {
        UserMessage::error(
            this, UserMessage::failureText(tr("The play list could not be saved."), path, error));
        return; // the editor stays open with its work; the previous file is whole
    }
    // The main window learns the file's new path before the editor closes.
    playlist_.fileSavedElsewhere(path);
    closeEditor();
}

bool MusicEditorWindow::spreadForSaving(PictureTiming& timing)
{
    using Spread = PictureTiming::SpreadResult;
    const QList<SongRecord>& songs = songs_->songs();
    const bool fade = playback_->fade;
    Spread spread = Spread::Done;
    const BeatPlacement onBeats = placement();
    // Picture-every-N-beats applies only on the user-entered tab with its beats option on.
    const bool onTheBeat =
        strip_->currentTab() == PictureStripPanel::UserEnteredTime && strip_->everyBeats();
    // Both beat modes need every song's beats; on the first tab neither applies, so unknown beats
    // never block a save there.
    if ((onTheBeat || strip_->snapToBeats()) &&
        strip_->currentTab() != PictureStripPanel::SelectPictureChange && !onBeats.allKnown()) {
        UserMessage::error(this,
                           tr("The beats of the songs are still being found (a song being "
                              "analysed says so in the list). Save again in a moment."),
                           QStringLiteral("Beats"));
        return false;
    }
    if (onTheBeat) {
        const int every = strip_->beatsEvery();
        // Refused when not all pictures fit at that spacing; fitting gives the count for the
        // message.
        if (!onBeats.placeEvery(timing, every)) {
            UserMessage::error(
                this,
                tr("At one picture every %1 beats, only %2 of the %3 pictures fit in the music. "
                   "Choose fewer beats between pictures.")
                    .arg(every)
                    .arg(onBeats.fitting(timing.pictureCount(), every))
                    .arg(timing.pictureCount()),
                QStringLiteral("User Entered Time"));
            return false;
        }
        // Beat-placed times are kept as placed; the snap below is not applied to them.
        return true;
    }
    // On the first tab neither branch runs and spread stays Done, keeping the times the user set.
    if (strip_->currentTab() == PictureStripPanel::EvenlySpaceEntire) {
        spread = timing.computeEvenTimes(songs, fade);
    } else if (strip_->currentTab() == PictureStripPanel::UserEnteredTime) {
        const int interval = strip_->interval();
        // The number that fits is counted before the times are computed, for the message shown if
        // they are spaced evenly instead.
        const int fitting = timing.intervalPlaces(songs, fade, interval);
        spread = timing.computeIntervalTimes(songs, fade, interval);
        // SpacedEvenly means the interval did not fit and the times were spread evenly; Cancel
        // gives up the save, OK keeps them.
        if (spread == Spread::SpacedEvenly &&
            !UserMessage::askOkCancel(
                this,
                tr("At one picture every %1 s, only %2 of the %3 pictures fit in the music. "
                   "They will be spaced evenly over the music instead.")
                    .arg(interval)
                    .arg(fitting)
                    .arg(timing.pictureCount()),
                QStringLiteral("User Entered Time")))
            return false;
    }
    if (spread == Spread::TotalTooLong) {
        UserMessage::error(this,
                           tr("The songs' end times add up to more than 32767 seconds, so the "
                              "pictures cannot be spread over them. Shorten or remove songs, or "
                              "set the picture times on the first tab."),
                           QStringLiteral("ERROR"));
        return false;
    }
    if (spread == Spread::NoRoom) {
        UserMessage::error(this,
                           tr("The songs leave no time to show the pictures in (with the "
                              "cross-fade on, the last 12 seconds of each song go to the fade). "
                              "Lengthen the songs, turn the fade off, or set the picture times "
                              "on the first tab."),
                           QStringLiteral("ERROR"));
        return false;
    }
    // Snapping follows a successful spread, on every tab but the first.
    if (strip_->snapToBeats() && strip_->currentTab() != PictureStripPanel::SelectPictureChange)
        onBeats.snap(timing);
    return true;
}

void MusicEditorWindow::exitNoSave()
{
    // A call after the editor has closed does nothing.
    if (open_)
        closeEditor();
}

void MusicEditorWindow::closeEditor()
{
    // Cleared first so the queued unload below can tell the editor stayed closed.
    open_ = false;
    setEnabled(false);
    hide();
    if (players_)
        players_->stopAll();
    for (auto& player : mediaPlayers_) {
        if (player)
            player->stop();
    }
    // The controls go once the click that closed the window has been handled.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // If the editor was reopened before this runs, its new parts stay.
            if (!open_)
                unload();
        },
        Qt::QueuedConnection);
    mainWindow_.activateWindow();
}

void MusicEditorWindow::closeEvent(QCloseEvent* event)
{
    // The close box is no way to lose work without a question; "Exit Without Saving" is.
    if (!settleUnsavedWork()) {
        // Cancel or a given-up save keeps the window open with its work.
        event->ignore();
        return;
    }
    // After a discard or a save the editor is already closed and this does nothing; otherwise it
    // closes an editor with nothing to keep.
    exitNoSave();
    QWidget::closeEvent(event);
}
