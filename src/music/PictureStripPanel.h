#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class BeatMarks;
class HoverHelp;
class QCheckBox;
class MusicPictureCache;
class MusicPlayback;
class PictureControl;
class PictureTiming;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QSlider;
class QTabBar;
class QToolButton;
class QPushButton;
class QWidget;
struct SongBeats;

// The tab panel tabPanel: the five-slot strip of the play list's pictures with their times and
// the beats around each (first tab), even spacing (second tab), a fixed interval or a number of
// beats (third tab), the choice to put the times on the beats, and the delay slider above it.
class PictureStripPanel : public QObject
{
    Q_OBJECT
public:
    static constexpr int SlotCount = 5;
    enum Tab { SelectPictureChange = 0, EvenlySpaceEntire = 1, UserEnteredTime = 2 };

    PictureStripPanel(QWidget* window, PictureTiming& timing, MusicPlayback& playback,
                      MusicPictureCache& pictures, HoverHelp& bubble);

    QWidget* tabPanel = nullptr;
    QTabBar* tabs = nullptr;
    PictureControl* slotPictures[SlotCount] = {};
    QLabel* slotTimes[SlotCount] = {}; // the time each slot's picture appears
    QToolButton* earlierButtons[SlotCount] = {};
    QToolButton* laterButtons[SlotCount] = {};
    QScrollBar* stripScrollBar = nullptr;
    QPushButton* fiveAheadButton = nullptr; // five ahead
    QPushButton* fiveBackButton = nullptr;  // five back
    QRadioButton* intervalOptions[4] = {};
    QLineEdit* intervalBox = nullptr;
    BeatMarks* slotBeats[SlotCount] = {}; // the beats around each slot's time
    QCheckBox* snapToBeatsCheck = nullptr;
    QRadioButton* everyBeatsOption = nullptr;
    QLineEdit* everyBeatsBox = nullptr;
    QLabel* everyBeatsNote = nullptr;
    QLabel* delayLabel = nullptr;
    QSlider* delaySlider = nullptr;

    int currentTab() const;
    void setCurrentTab(int tab);
    // The third tab's interval in seconds: 1, 5, 10, or intervalBox's number when 1 or more.
    int interval() const;
    // The third tab places one picture every beatsEvery() beats.
    bool everyBeats() const;
    int beatsEvery() const;
    bool snapToBeats() const;
    // Puts a proposed number of beats in everyBeatsBox unless the user typed one; 0 proposes
    // none. note says what the proposal rests on.
    void proposeEvery(int beats, const QString& note);

    // The beats of song songIndex (null while not known), and whether they are being found.
    std::function<const SongBeats*(int songIndex)> beatsOfSong;
    std::function<bool(int songIndex)> findingBeats;
    // The slots show the beats around their pictures' times again.
    void showBeats();

    // The play list's pictures changed (or were opened afresh): the scroll range follows and
    // the strip is drawn again.
    void showPictures();
    void showStripPage();
    void shiftStripLeft();
    void shiftStripRight();
    int stripFirst() const { return stripFirst_; }

    void slotPressed(int slot, Qt::MouseButton button);
    void nudge(int slot, bool later);

private:
    QWidget* buildPage(int tab);
    void buildStrip(QWidget* page, HoverHelp& bubble);
    void buildIntervalPage(QWidget* page);
    void scrolled(int value);
    void drawSlot(int slot);
    void drawLabel(int slot);
    void drawBeats(int slot);
    void pictureLoaded(const QString& path);

    PictureTiming& timing_;
    MusicPlayback& playback_;
    MusicPictureCache& pictures_;
    QWidget* pages_[3] = {};
    QString shown_[SlotCount]; // the picture each slot shows
    int stripFirst_ = 0;
    bool everyTyped_ = false; // the user typed a number of beats: no proposal replaces it
};
