#pragma once

#include "music/MusicTransition.h"

#include <QObject>
#include <functional>

class MusicBubbleHelp;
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
                      MusicBubbleHelp& bubble);

    QLabel* SongLabel[2] = {};    // Label1, Label2
    QSlider* Position[2] = {};    // Slider1, Slider2
    QLineEdit* TimeBox[2] = {};   // Text1, Text3
    QLineEdit* LengthBox[2] = {}; // Text2, Text4
    QPushButton* Play[2] = {};
    QPushButton* Stop[2] = {};
    QPushButton* NextSong[2] = {};
    QPushButton* Restart[2] = {};
    QSlider* Slider3 = nullptr;
    QPushButton* ViewTransition = nullptr;
    QLabel* Label8 = nullptr;
    PictureControl* Image6 = nullptr;
    QCheckBox* FadeTransitionCheck = nullptr;
    QLabel* VolumeLabel = nullptr;
    QSlider* Slider5 = nullptr;

    QTimer* Timer1 = nullptr;
    QTimer* NextSongTimer = nullptr;
    QTimer* TransitionTimer = nullptr;
    QTimer* SliderRightTimer = nullptr;
    QTimer* SliderLeftTimer = nullptr;

    // Shows the engine's state: labels, balance, list selections (through showLists), the
    // preview button and which timers run.
    void sync();
    std::function<void()> showLists;
    // The delay slider's value, read on every preview tick.
    std::function<int()> delaySlider;

    void ShowPlayerTime(int which, float t);
    void stopAll();
    // What Timer1 and NextSongTimer do on each tick.
    void positionTick();
    void nextSongTick();

    // The preview's picture boxes: Image6 shows, the hidden Image7 holds the next picture.
    void showNextPicture() override;
    void loadNextPicture(const QString& path) override;
    QString nextPicturePath() const { return nextPath_; }
    QString shownPicturePath() const { return shownPath_; }

private:
    void buildPlayer(QWidget* window, int which, MusicBubbleHelp& bubble);
    void pictureLoaded(const QString& path);
    // Runs an engine step, then shows its result.
    void step(const std::function<void()>& action);

    MusicPlayback& playback_;
    MusicPictureCache& pictures_;
    QString nextPath_;  // Image7's picture
    QString shownPath_; // Image6's picture
    bool sliderHeld_[2] = {false, false};
};
