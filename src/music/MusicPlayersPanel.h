#pragma once

#include "music/MusicTransition.h"

#include <QObject>
#include <functional>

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

    QLabel* songLabels[2] = {};       // Label1, Label2
    QSlider* positionSliders[2] = {}; // Slider1, Slider2
    QLineEdit* positionBoxes[2] = {}; // Text1, Text3
    QLineEdit* lengthBoxes[2] = {};   // Text2, Text4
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
    // The delay slider's value, read on every preview tick.
    std::function<int()> delaySlider;

    void showPlayerTime(int which, float t);
    void stopAll();
    // What positionTimer and nextSongTimer do on each tick.
    void positionTick();
    void nextSongTick();

    // The preview's picture boxes: previewPicture shows, the hidden Image7 holds the next picture.
    void showNextPicture() override;
    void loadNextPicture(const QString& path) override;

private:
    void buildPlayer(QWidget* window, int which, HoverHelp& bubble);
    void pictureLoaded(const QString& path);
    // Runs an engine step, then shows its result.
    void step(const std::function<void()>& action);

    MusicPlayback& playback_;
    MusicPictureCache& pictures_;
    QString nextPath_;  // Image7's picture
    QString shownPath_; // previewPicture's picture
    bool sliderHeld_[2] = {false, false};
};
