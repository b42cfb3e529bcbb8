#pragma once

#include "music/MusicTransition.h"

#include <QObject>
#include <functional>

class BeatMarks;
class HoverHelp;
class MusicPictureCache;
class MusicPlayback;
class PictureControl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;
class QWidget;
struct SongBeats;

// The two players' controls (song label, position slider, time boxes, Play, Pause/Stop, Next
// Song, Restart), the balance and volume sliders, the fade check box and the transition preview.
// It runs the timers the playback engine asks for and shows the engine's state after each step.
class MusicPlayersPanel : public QObject, public MusicTransition::PictureStage
{
    Q_OBJECT
public:
    // How often the preview's timer ticks: a picture shows within 30 ms of its moment; that is
    // a few dozen cheap ticks a second, nothing like a busy loop. The fade timers tick at the
    // pace the cross-fade sets for the editor.
    static constexpr int FastTickMs = 30;

    MusicPlayersPanel(QWidget* window, MusicPlayback& playback, MusicPictureCache& pictures,
                      HoverHelp& bubble);

    QLabel* songLabels[2] = {};       // the name of the song each player holds
    QSlider* positionSliders[2] = {}; // where the player is in its song
    BeatMarks* songBeats[2] = {};     // the song's beats along its slider
    QLineEdit* positionBoxes[2] = {}; // that place as hours, minutes, seconds and hundredths
    QLineEdit* lengthBoxes[2] = {};   // the song's length
    QPushButton* playButtons[2] = {};
    QPushButton* stopButtons[2] = {};
    QPushButton* nextSongButtons[2] = {};
    QPushButton* restartButtons[2] = {};
    QSlider* balanceSlider = nullptr;
    QPushButton* viewTransitionButton = nullptr;
    QLabel* fadeLabel = nullptr;
    PictureControl* previewPicture = nullptr;
    QCheckBox* fadeTransitionCheck = nullptr;
    QLabel* volumeLabel = nullptr;
    QSlider* volumeSlider = nullptr;

    QTimer* positionTimer = nullptr;
    QTimer* nextSongTimer = nullptr;
    QTimer* transitionTimer = nullptr;
    QTimer* fadeToSecondTimer = nullptr;
    QTimer* fadeToFirstTimer = nullptr;

    // Shows the engine's state: labels, balance, list selections (through showLists), the
    // preview button and which timers run.
    void sync();
    std::function<void()> showLists;
    // The beats of the song a player holds (null while not known), and whether they are being
    // found.
    std::function<const SongBeats*(int which)> beatsOfPlayer;
    std::function<bool(int which)> findingBeatsOfPlayer;
    void showBeats();
    // The delay slider's value, read on every preview tick.
    std::function<int()> delaySlider;

    void showPlayerTime(int which, float t);
    void stopAll();
    // What positionTimer and nextSongTimer do on each tick.
    void positionTick();
    void nextSongTick();

    // The preview's two pictures: the one it shows, and the next one, loaded out of sight so that
    // it appears at once when its time comes.
    void showNextPicture() override;
    void loadNextPicture(const QString& path) override;

private:
    void buildPlayer(QWidget* window, int which, HoverHelp& bubble);
    void pictureLoaded(const QString& path);
    // Runs an engine step, then shows its result.
    void step(const std::function<void()>& action);

    MusicPlayback& playback_;
    MusicPictureCache& pictures_;
    QString nextPath_;  // the next picture, loaded out of sight
    QString shownPath_; // the picture the preview shows
    bool sliderHeld_[2] = {false, false};
};
