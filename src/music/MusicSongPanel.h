#pragma once

#include "music/SongTimeDialog.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <functional>

class HoverHelp;
class MusicPlayback;
class QAction;
class QListWidget;
class QMenu;
class QPushButton;
class QWidget;
class SongList;
class SongMeasurer;

// The music editor's song lists: two lists of file names, each with its own selection (the song
// of player 1 and of player 2), and a hidden list of full paths, always in step with the
// songs; adding, removing, reordering by dragging, and the buttons that change a song's times.
class MusicSongPanel : public QObject
{
    Q_OBJECT
public:
    MusicSongPanel(QWidget* window, SongList& songs, MusicPlayback& playback, HoverHelp& bubble,
                   SongMeasurer& measurer);

    QListWidget* songLists[3] = {};
    QPushButton* changeStartTimeButtons[2] = {};
    QPushButton* changeEndTimeButtons[2] = {};
    QMenu* songMenus[2] = {};
    QAction* removeSongActions[2] = {};
    QAction* addSongActions[2] = {};

    // Seams for the dialogs, which block until the user answers.
    // The songs chosen, in the order given; none when the chooser is cancelled.
    std::function<QStringList()> chooseSongFile;
    // The main window's folder: where the song chooser opens while no song is listed.
    QString browsingFolder;
    std::function<void(QMenu& menu, QPoint globalPos)> runPopup;

    // Adds a song once it has been measured, after the songs asked for before it; with tell, a
    // file that cannot be read is told to the user.
    void addSong(const QString& path, bool tell);
    void chooseMusic();
    void removeSong(int which);
    // Moves song s to line t in all three lists and in the songs.
    void moveSong(int s, int t);
    // Measures the song selected in the list, then shows the time dialog for it.
    void changeTime(int which, bool endTime);
    // The lists show the songs and the players' selections again.
    void refill();
    // Each line shows its song's tempo, as tempoText tells it for the song's path.
    void showTempi();
    std::function<QString(const QString& path)> tempoText;
    void showSelections();
    void setListsEnabled(bool enabled);
    SongTimeDialog* timeDialog() const;

    // The time dialog stores here.
    SongTimeDialog::Store storeTime;

signals:
    // A line was clicked: its song goes into that list's player.
    void songClicked(int which, int row);
    // A song was added, removed or moved, or the lists were filled afresh.
    void songsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildList(QWidget* window, int which);
    // Adds the song to the songs, telling the user why it was not added.
    bool tryAdd(const QString& path, double duration, bool tell);
    int listOf(QObject* viewport) const;
    void showTimeDialog(int which, bool endTime, double length);

    QWidget* window_;
    SongList& songs_;
    MusicPlayback& playback_;
    SongMeasurer& measurer_;
    QPointer<SongTimeDialog> timeDialog_;
    // Dragging a song: the line pressed on, and whether the sizing pointer is showing.
    int dragSource_ = -1;
    bool dragging_ = false;
};
