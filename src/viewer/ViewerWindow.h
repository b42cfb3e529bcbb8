#pragma once

#include "viewer/SlideShowEngine.h"
#include "viewer/StepRules.h"
#include "viewer/ViewerState.h"

#include <QList>
#include <QRect>
#include <QWidget>

class OrientationChoice;
class PicturePrefetcher;
class QTimer;
class StageView;
class ViewerMusicShow;
class ViewerToolbar;

// The slide-show viewer: a toolbar with the play panel and bubble help over up to eight picture
// boxes. The show itself is SlideShowEngine, ticked by ViewPlaylistTimer; pictures are decoded
// ahead by PicturePrefetcher so that a tick only swaps in ready pictures.
class ViewerWindow : public QWidget
{
    Q_OBJECT
public:
    // mainWindow: the window the viewer opens over and hands the focus back to.
    explicit ViewerWindow(QWidget& mainWindow);
    ~ViewerWindow() override;

    // Opens the viewer on a saved play list (the main window's View Playlist).
    void startFromMainWindow(const QString& playListName);
    // Loads a play list: the current one, or one the user chooses.
    void loadPlaylist(bool choose);
    // Takes the orientation dialog's choice; it applies when play next starts.
    void storeOrientation(const OrientationChoice& choice);
    // The play button: the show starts full screen.
    void play();
    // Plugs in the slide show with music for music play lists.
    void setMusicShow(ViewerMusicShow* show) { musicShow_ = show; }

    ViewerState& state() { return state_; }
    const SlideShowEngine& engine() const { return engine_; }
    // The stage on screen; the music show, when it plays, shows its boxes there.
    StageView& stageView() { return *stageView_; }
    int timerInterval() const;
    bool isPlaying() const;
    QString speedText() const;

signals:
    // Export Video: the show as it stands, its pace without music and its play list's file.
    void exportRequested(const ViewerState& show, int intervalMs, const QString& playListName);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolbar();
    void showBubble(const QString& text);
    void layoutToolbar();
    void windowLoad();

    void playClick();
    void pause();
    void stop();
    void viewPlayList();
    void orientation();
    void exportVideo();
    void screenButton();
    void speed();
    void applySpeedSlider();
    void step(StepButton button);
    void leaveFullScreen();
    void toggleFullScreen();

    void hideTaskBar();
    void showTaskBar();
    void coverScreen();
    void prepareStage();
    void takeLookBeside(const QString& listPath);
    void keepLook();
    bool musicRunning() const;
    // A music play list is shown by the music show, which then owns the picture boxes.
    bool musicShowsBoxes() const;

    void onTimer();
    void onDecoded();
    void doTick();
    void render();
    void prefetchAhead();
    PictureCheck inspect(const QString& path) const;
    QStringList pathsOf(const QList<int>& indexes) const;
    void showMouse();

    QWidget& mainWindow_;
    ViewerState state_;
    SlideShowEngine engine_;
    PicturePrefetcher* prefetcher_ = nullptr;
    ViewerMusicShow* musicShow_ = nullptr;
    QString currentPlayListName_;
    // The look as its file beside the play list holds it: written again only when it changed.
    ShowLook keptLook_;
    bool resizeReady_ = false;
    bool stageReady_ = false;
    bool tickWaiting_ = false;
    QRect geometryBeforeShow_;

    // During a full-screen show the toolbar makes way for the pictures; it comes back while the
    // pointer moves or the show stops.
    ViewerToolbar* toolbar_ = nullptr;
    QTimer* viewPlaylistTimer_ = nullptr;
    QTimer* mouseTimer_ = nullptr;
    StageView* stageView_ = nullptr;
};
