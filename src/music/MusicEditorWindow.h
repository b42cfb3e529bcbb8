#pragma once

#include "finder/MusicFinderLink.h"
#include "music/SongList.h"
#include "music/SongTime.h"
#include "playlist/MusicEditorLink.h"
#include "playlist/PlaylistDocument.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class BeatLibrary;
class BeatPlacement;
class MusicFinderWindow;
class BrowsingState;
class MediaPlayer;
class HoverHelp;
class MusicPictureCache;
class MusicPlayback;
class MusicPlayersPanel;
class MusicSongPanel;
class PictureStripPanel;
class PictureTiming;
class PlaylistController;
class QPushButton;
class SongMeasurer;

// The music play-list editor window "Music Playlist": songs and their times, the picture timing
// strip, the two-player preview with cross-fade, and saving the play list with its music. Its
// controls and players exist while it is open; every close discards them and every opening
// builds them afresh from the main window's play list and its file.
class MusicEditorWindow : public QWidget, public MusicEditorLink, public MusicFinderLink
{
    Q_OBJECT
public:
    // mainWindow: the window the editor opens over and hands the focus back to.
    MusicEditorWindow(QWidget& mainWindow, PlaylistController& playlist,
                      const BrowsingState& browsing);
    ~MusicEditorWindow() override;

    // The Music button: opens the editor on the main window's current play list; an editor
    // already open comes to the front with its work.
    void openFromMainWindow();
    // Reads the songs, picture times, fade setting and delay of a play-list file (none when the
    // name is empty or the file has no music); the pictures are the main window's play list.
    // They show once every song of the file has been measured, which nothing waits for.
    void loadSongsFromSave(const QString& fileName);
    // Adds a song silently once it has been measured; a file that cannot be read is left out.
    void addSongFromAnywhere(const QString& path);
    // Stores a song time from the time dialog: whichList 0 the first list, any other the second;
    // the time's fraction in hundredths.
    void changeTimeNow(int whichList, SongList::WhichTime which, const SongTime::TimeParts& time);
    // "Save Changes/Exit" and "Exit Without Saving". Saving closes the editor only once the file
    // is written; a cancelled or refused save leaves it open with its work.
    void saveExit();
    void exitNoSave();
    // True while the editor holds songs, times or settings that its save would write and that
    // differ from what it opened or last saved.
    bool hasUnsavedWork() const;
    // Before the editor or the program closes: with unsaved work, asks Save / Discard / Cancel.
    // True when the editor may go (nothing to keep, saved, or discarded: it is closed then);
    // false when the user chose Cancel or the save was given up, and the work stays.
    bool settleUnsavedWork();

    bool musicEditorEnabled() const override { return open_; }
    void refreshPictureList() override;

    QStringList songFileNames() const override;
    void addFoundSong(const QString& path) override { addSongFromAnywhere(path); }
    void takeFocusBack() override;

    // Seam for the save dialog, which blocks until the user answers; it proposes the file of the
    // play list being edited (empty when it has none).
    std::function<QString(const QString& proposed)> chooseSaveFile;

    // The editor's parts while it is open (null before the first opening).
    SongList& songs() const { return *songs_; }
    PictureTiming& timing() const { return *timing_; }
    MusicPlayback& playback() const { return *playback_; }
    MusicSongPanel& songPanel() const { return *songPanel_; }
    PictureStripPanel& strip() const { return *strip_; }
    MusicPlayersPanel& playersPanel() const { return *players_; }
    BeatLibrary& beats() const { return *beats_; }
    MediaPlayer& player(int which) const { return *mediaPlayers_[which]; }
    QPushButton* findMusicButton = nullptr;
    QPushButton* chooseMusicButton = nullptr;
    QPushButton* saveExitButton = nullptr;
    QPushButton* exitNoSaveButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void unload();
    void buildTopRow(QWidget* content, HoverHelp& bubble);
    void closeEditor();
    // What a save would write now.
    PlaylistDocument currentDocument() const;
    // Spreads the picture times of the chosen tab into timing; false when the user is told why
    // it cannot be done, or chooses not to.
    bool spreadForSaving(PictureTiming& timing);
    // Fills the editor from a play-list file whose songs have been measured.
    void applyDocument(const PlaylistDocument& file, const QHash<QString, double>& songLengths);
    void showFinder();
    // Asks for the beats of every song, and shows what is known of them: each song's tempo, the
    // marks of the strip and the players, and the proposed number of beats between pictures.
    void showBeats();
    BeatPlacement placement() const;

    QWidget& mainWindow_;
    PlaylistController& playlist_;
    const BrowsingState& browsing_;
    bool open_ = false;
    // What a save would have written right after the opening: the mark of unsaved work.
    PlaylistDocument openedDocument_;
    QWidget* content_ = nullptr;
    std::unique_ptr<MediaPlayer> mediaPlayers_[3];
    std::unique_ptr<SongList> songs_;
    std::unique_ptr<PictureTiming> timing_;
    std::unique_ptr<MusicPlayback> playback_;
    MusicPictureCache* pictures_ = nullptr;
    SongMeasurer* measurer_ = nullptr;
    BeatLibrary* beats_ = nullptr;
    MusicSongPanel* songPanel_ = nullptr;
    PictureStripPanel* strip_ = nullptr;
    MusicPlayersPanel* players_ = nullptr;
    QPointer<MusicFinderWindow> finder_;
};
