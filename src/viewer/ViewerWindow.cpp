/*
 * Runs the slide show inside this window. The window owns the show's state and its engine, a
 * prefetcher that decodes pictures ahead, the toolbar, and the stage view that draws the boxes.
 * play() prepares a full-screen stage, then starts either the music show or the pace timer. Each
 * timeout ticks the engine only once the pictures for that tick are decoded; otherwise the tick
 * waits for the prefetcher's decoded signal. A list's look is read from the file beside it when
 * the list loads, and written back only when it has changed. resizeReady_ holds back toolbar
 * layout until windowLoad has placed the window, and stageReady_ holds back stage resizing until
 * prepareStage has run.
 */
#include "ViewerWindow.h"

#include "common/AppPaths.h"
#include "common/Numbers.h"
#include "common/Twips.h"
#include "common/WindowPlacement.h"
#include "pictures/PictureMemory.h"
#include "platform/TaskBar.h"
#include "playlist/PlaylistFile.h"
#include "viewer/OrientationChoice.h"
#include "viewer/OrientationDialog.h"
#include "viewer/PicturePrefetcher.h"
#include "viewer/ShowLookFile.h"
#include "viewer/StageView.h"
#include "viewer/ViewerMusicShow.h"
#include "viewer/ViewerToolbar.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <utility>

namespace
{

// The pace in milliseconds that windowLoad and viewPlayList restore; with the slider's tenths of a
// second it stands at value 10.
constexpr int DefaultInterval = 1000;
// How many pictures to keep decoded ahead of the show: enough to ride out a slow file.
constexpr int PicturesAhead = 12;
// Measured from the last pointer move during play: the cursor blanks and, in full screen, the
// toolbar steps aside.
constexpr int MouseHideDelayMs = 2000;
} // namespace

// engine_ takes state_ by reference; state_ is declared first, so it is built before the engine.
// The engine asks the prefetcher for picture checks through inspect().
ViewerWindow::ViewerWindow(QWidget& mainWindow)
    : QWidget(nullptr), mainWindow_(mainWindow),
      engine_(state_, [this](const QString& path) { return inspect(path); })
{
    setObjectName(QStringLiteral("ViewForm"));
    setWindowTitle(QStringLiteral("View"));
    setAttribute(Qt::WA_StyledBackground);
    // By its name, not its class: a type selector silently stops matching when the class is
    // renamed, and the stage turns the style's grey.
    setStyleSheet(QStringLiteral("#ViewForm { background: black; }"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    installEventFilter(this);

    prefetcher_ = new PicturePrefetcher(this);
    connect(prefetcher_, &PicturePrefetcher::decoded, this, &ViewerWindow::onDecoded);
    viewPlaylistTimer_ = new QTimer(this);
    viewPlaylistTimer_->setObjectName(QStringLiteral("ViewPlaylistTimer"));
    viewPlaylistTimer_->setInterval(DefaultInterval);
    connect(viewPlaylistTimer_, &QTimer::timeout, this, &ViewerWindow::onTimer);
    mouseTimer_ = new QTimer(this);
    mouseTimer_->setSingleShot(true);
    mouseTimer_->setInterval(MouseHideDelayMs);
    connect(mouseTimer_, &QTimer::timeout, this, [this] {
        // The timer may fire after a pause or stop, so nothing is hidden unless the show is still
        // playing.
        if (!isPlaying())
            return;
        setCursor(Qt::BlankCursor);
        if (state_.fullScreenOn)
            toolbar_->stepAside();
    });

    stageView_ = new StageView(this);
    stageView_->installEventFilter(this);
    buildToolbar();
    // The stage stands behind everything the toolbar shows.
    stageView_->lower();
    // Export Video is on the viewer's context menu and Ctrl+E, so the toolbar keeps its design.
    auto* exportVideo = new QAction(QStringLiteral("Export Video\u2026"), this);
    exportVideo->setObjectName(QStringLiteral("ExportVideo"));
    exportVideo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(exportVideo, &QAction::triggered, this, &ViewerWindow::exportVideo);
    addAction(exportVideo);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // A starting size in twips only; windowLoad later places the window over the main window.
    Twips::place(this, {0, 0, 9435, 7140});
}

ViewerWindow::~ViewerWindow() = default;

void ViewerWindow::buildToolbar()
{
    ViewerToolbar::Show show;
    show.speedText = [this] { return speedText(); };
    show.musicRunning = [this] { return musicRunning(); };
    // Without music the buttons step through the pictures; with music, through the pictures
    // when the list has any, otherwise through the songs.
    show.stepsPictures = [this] { return !state_.hasMusic() || state_.pictureCount != 0; };
    toolbar_ = new ViewerToolbar(*this, show);
    connect(toolbar_->viewPlayList, &QAbstractButton::clicked, this, &ViewerWindow::viewPlayList);
    connect(toolbar_->screen, &QAbstractButton::clicked, this, &ViewerWindow::screenButton);
    connect(toolbar_->orientation, &QAbstractButton::clicked, this, &ViewerWindow::orientation);
    connect(toolbar_->speed, &QAbstractButton::clicked, this, &ViewerWindow::speed);
    connect(toolbar_->playClick, &QAbstractButton::clicked, this, &ViewerWindow::playClick);
    connect(toolbar_->play, &QAbstractButton::clicked, this, &ViewerWindow::play);
    connect(toolbar_->stop, &QAbstractButton::clicked, this, &ViewerWindow::stop);
    connect(toolbar_->pause, &QAbstractButton::clicked, this, &ViewerWindow::pause);
    connect(toolbar_->rewind, &QAbstractButton::clicked, this,
            [this] { step(StepButton::Rewind); });
    connect(toolbar_->rewindFive, &QAbstractButton::clicked, this,
            [this] { step(StepButton::RewindFive); });
    connect(toolbar_->forwardFive, &QAbstractButton::clicked, this,
            [this] { step(StepButton::ForwardFive); });
    connect(toolbar_->forward, &QAbstractButton::clicked, this,
            [this] { step(StepButton::Forward); });
    connect(toolbar_->speedSlider, &QSlider::valueChanged, this, &ViewerWindow::applySpeedSlider);
}

// Pointer moves and enters are only watched, never consumed, because the base result is always
// returned. An Enter over the slider applies its value without showing the mouse.
bool ViewerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (event->type() == QEvent::MouseMove)
            showMouse();
        // The mouse over the speed slider also applies its value.
        if (watched == toolbar_->speedSlider)
            applySpeedSlider();
    }
    return QWidget::eventFilter(watched, event);
}

void ViewerWindow::showBubble(const QString& text)
{
    toolbar_->tell(text);
}

void ViewerWindow::showMouse()
{
    unsetCursor();
    toolbar_->comeBack();
    if (isPlaying())
        mouseTimer_->start();
}

void ViewerWindow::layoutToolbar()
{
    // The outer frame width, title bar and borders included, is what the toolbar's layout expects.
    toolbar_->layout(Twips::fromPixels(frameGeometry().width()));
}

void ViewerWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The stage fills the window on every resize, even before the window is ready for layout.
    stageView_->setGeometry(rect());
    // Leaving full screen here, as the task bar once was shown on every resize, would undo
    // the full screen that started the show; the platform keeps panels clear by itself.
    if (!resizeReady_ || isMinimized())
        return;
    // Only reached after windowLoad has finished placing the window and while the window is not
    // minimized; the engine is resized only once prepareStage has built a stage.
    layoutToolbar();
    if (!stageReady_)
        return;
    engine_.resizeStage({Twips::fromPixels(width()), Twips::fromPixels(height())});
    if (musicShowsBoxes()) {
        // Playing, paused or stopped, the music show's pictures stay in their boxes.
        musicShow_->stageResized();
    } else {
        // The decode size follows slot 1's new size, so later prefetching and rendering match the
        // resized stage.
        prefetcher_->setLayout(state_.size, state_.decodeSlot(engine_.slotOf(1).size()),
                               Twips::perDevicePixel(this));
        prefetchAhead();
        render();
    }
}

void ViewerWindow::windowLoad()
{
    // Stopping first keeps the timer from ticking on the list that is cleared below.
    stop();
    // Resizes caused by covering the owner skip layout; the toolbar is laid out once, right after
    // placement.
    resizeReady_ = false;
    state_.restartPending = true;
    viewPlaylistTimer_->setInterval(DefaultInterval);
    // These defaults start a fresh viewer: orientation style 1, button mode 1 (play buttons shown)
    // and a picture delay of 0.45.
    state_.orientationStyle = 1;
    state_.buttonMode = 1;
    state_.pictureDelay = 0.45f;
    state_.fullScreenOn = false;
    state_.clearPlaylist();
    // Over the main window, frame for frame: placing the window itself where the main window's
    // frame stands would push its title bar above the screen.
    WindowPlacement::coverOwner(this, &mainWindow_);
    resizeReady_ = true;
    layoutToolbar();
    // Reads the list named by currentPlayListName_, which startFromMainWindow set just before.
    loadPlaylist(false);
}

void ViewerWindow::startFromMainWindow(const QString& playListName)
{
    currentPlayListName_ = playListName;
    windowLoad();
    show();
    raise();
    activateWindow();
}

void ViewerWindow::loadPlaylist(bool choose)
{
    QString name = currentPlayListName_;
    if (choose) {
        name = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), AppPaths::playlistsDir(),
                                            QStringLiteral("PlayLists (*.lst)"));
    }
    // A cancelled dialog or an empty current name leaves the state as it is. After viewPlayList
    // has cleared the list, that state is an empty list.
    if (name.isEmpty())
        return;
    PlaylistDocument document;
    QString error;
    // On a read failure the error goes to the bubble line and the current list name stays
    // unchanged.
    if (!PlaylistFile::read(name, document, &error)) {
        showBubble(name + QStringLiteral(": ") + error);
        return;
    }
    currentPlayListName_ = name;
    state_.loadPlaylist(document);
    takeLookBeside(name);
}

void ViewerWindow::takeLookBeside(const QString& listPath)
{
    // A list without a look file plays as the viewer stands.
    const ShowLook standing = state_.look(timerInterval() / 1000.0);
    // Even when the look file has a problem, the returned look is still taken; the problem is only
    // shown.
    QString problem;
    keptLook_ = ShowLookFile::readBeside(listPath, standing, &problem);
    if (!problem.isEmpty())
        showBubble(problem);
    state_.takeLook(keptLook_);
    // For example, a pace of 2.5 s gives a 2500 ms interval and a slider value of 25. The blocker
    // keeps that setValue from calling applySpeedSlider.
    viewPlaylistTimer_->setInterval(int(std::lround(keptLook_.paceSeconds * 1000)));
    const QSignalBlocker quiet(toolbar_->speedSlider);
    toolbar_->speedSlider->setValue(int(std::lround(keptLook_.paceSeconds * 10)));
}

void ViewerWindow::keepLook()
{
    const ShowLook look = state_.look(timerInterval() / 1000.0);
    // Nothing is written without a list name, when the look matches what was last read or written,
    // or when the list path is not an existing file.
    if (currentPlayListName_.isEmpty() || look == keptLook_ ||
        !QFileInfo(currentPlayListName_).isFile())
        return;
    QString problem;
    if (ShowLookFile::writeBeside(currentPlayListName_, look, &problem))
        keptLook_ = look;
    else
        showBubble(problem);
}

void ViewerWindow::storeOrientation(const OrientationChoice& choice)
{
    state_.orientationStyle = qint16(choice.style());
    state_.transitionOption = choice.newPictures();
    state_.size = choice.size();
    state_.pictureTransition = choice.transition();
    state_.transitionSeconds = choice.transitionSeconds();
    state_.motion = choice.motion();
    // Run after every field is stored, so the file beside the list holds the new orientation
    // choice.
    keepLook();
    if (state_.size != StageGeometry::Size::FullSizeCentered) {
        // A picture shown at its natural size gives way at once to the new size option.
        QList<StageBox> kept = stageView_->boxes();
        // Only the boxes showing a picture at full size are dropped; the other boxes keep their
        // pictures.
        kept.removeIf([](const StageBox& box) { return box.fullSize; });
        stageView_->setStage(kept, stageView_->pictures());
    }
}

int ViewerWindow::timerInterval() const
{
    return viewPlaylistTimer_->interval();
}

bool ViewerWindow::isPlaying() const
{
    // A paused music show does not count as playing, so Space resumes it through play().
    return viewPlaylistTimer_->isActive() || musicRunning();
}

bool ViewerWindow::musicRunning() const
{
    return musicShow_ && musicShow_->running();
}

bool ViewerWindow::musicShowsBoxes() const
{
    // This is true whenever a music show is plugged in and the list has music, whether that show
    // is running, paused or stopped.
    return musicShow_ && state_.hasMusic();
}

QString ViewerWindow::speedText() const
{
    // For example, 2500 ms reads "Current Speed is: 2.5 seconds.", with the locale's decimal
    // separator, and the slider's 1 ms floor reads 0.001.
    return QStringLiteral("Current Speed is: ") +
           locale().toString(timerInterval() / 1000.0, 'g', QLocale::FloatingPointShortest) +
           QStringLiteral(" seconds.");
}

void ViewerWindow::hideTaskBar()
{
    TaskBar::hideTaskBar(this);
}

void ViewerWindow::showTaskBar()
{
    TaskBar::showTaskBar(this);
}

void ViewerWindow::coverScreen()
{
    // The window first leaves the maximized state and is then given the whole screen's geometry.
    if (isMaximized())
        showNormal();
    if (const QScreen* screen = this->screen())
        setGeometry(screen->geometry());
}

void ViewerWindow::prepareStage()
{
    // The geometry is saved only when entering full screen or when none is saved, so a second play
    // in full screen keeps the geometry from before the show.
    if (!state_.fullScreenOn || geometryBeforeShow_.isNull())
        geometryBeforeShow_ = geometry();
    hideTaskBar();
    state_.fullScreenOn = true;
    coverScreen();
    activateWindow();
    setFocus();
    // The stage is sized by the screen, falling back to the window's own size when it has no
    // screen.
    const QSize stage = screen() ? screen()->geometry().size() : size();
    engine_.prepareStage({Twips::fromPixels(stage.width()), Twips::fromPixels(stage.height())});
    stageReady_ = true;
    prefetcher_->setLayout(state_.size, state_.decodeSlot(engine_.slotOf(1).size()),
                           Twips::perDevicePixel(this));
    render();
    prefetchAhead();
}

void ViewerWindow::play()
{
    keepLook();
    stageView_->setLook(state_.look(timerInterval() / 1000.0));
    // A show from its start cuts to its first pictures; one going on after a pause goes on
    // moving where it stood.
    if (state_.restartPending)
        stageView_->restart();
    stageView_->setPaused(false);
    prepareStage();
    if (musicShowsBoxes()) {
        musicShow_->start();
    } else {
        // The first picture tick comes one interval after play.
        viewPlaylistTimer_->start();
    }
    setCursor(Qt::BlankCursor);
    if (state_.fullScreenOn)
        toolbar_->stepAside();
}

void ViewerWindow::playClick()
{
    // While the speed slider is shown, the first click only brings the play buttons back and
    // re-enables stepping; the next click plays.
    if (!toolbar_->showsPlayButtons()) {
        toolbar_->showPlayButtons();
        state_.buttonMode = 1;
        return;
    }
    play();
}

void ViewerWindow::pause()
{
    // restartPending is left as it was, so play after a pause goes on where the show stood.
    showTaskBar();
    if (musicRunning())
        musicShow_->pause();
    viewPlaylistTimer_->stop();
    stageView_->setPaused(true);
    unsetCursor();
    toolbar_->comeBack();
}

void ViewerWindow::stop()
{
    if (musicShow_)
        musicShow_->stop();
    viewPlaylistTimer_->stop();
    // Clearing tickWaiting_ keeps a late decoded signal from ticking, and restartPending makes the
    // next play restart the stage. Full screen and the task bar are left as they are.
    tickWaiting_ = false;
    state_.restartPending = true;
    unsetCursor();
    toolbar_->comeBack();
}

void ViewerWindow::viewPlayList()
{
    stop();
    viewPlaylistTimer_->setInterval(DefaultInterval);
    state_.orientationStyle = 1;
    state_.buttonMode = 1;
    state_.clearPlaylist();
    // Works like windowLoad, but the user picks the file; cancelling the dialog leaves an empty
    // list.
    loadPlaylist(true);
}

void ViewerWindow::exportVideo()
{
    // The show stops, as for the orientation dialog: the video plays the list from its start.
    stop();
    emit exportRequested(state_, timerInterval(), currentPlayListName_);
}

void ViewerWindow::orientation()
{
    stop();
    (new OrientationDialog(*this))->show();
}

void ViewerWindow::screenButton()
{
    // Only the task bar is shown or hidden; fullScreenOn and the window geometry do not change.
    if (state_.fullScreenOn)
        showTaskBar();
    else
        hideTaskBar();
}

void ViewerWindow::speed()
{
    if (state_.hasMusic()) {
        showBubble(QStringLiteral("Cannot change speed with music"));
        return;
    }
    // Button mode 2 makes step() ignore the step buttons and arrow keys until the play buttons
    // come back.
    state_.buttonMode = 2;
    // The interval is rounded half to even into tenths of a second: 2450 ms gives 24 and 2550 ms
    // gives 26.
    toolbar_->showSpeedSlider(int(Numbers::roundHalfEven(timerInterval() / 100.0)));
    showBubble(speedText());
}

void ViewerWindow::applySpeedSlider()
{
    const int value = toolbar_->speedSlider->value();
    // Changing the interval of a running timer restarts it: the new pace applies at once.
    viewPlaylistTimer_->setInterval(value == 0 ? 1 : value * 100);
    showBubble(speedText());
}

void ViewerWindow::step(StepButton button)
{
    if (state_.buttonMode != 1)
        return;
    if (musicShowsBoxes()) {
        musicShow_->step(button);
        return;
    }
    // The last index is pictureCount − 1, so an empty list passes −1.
    state_.pictureIndex = StepRules::steppedIndex(button, state_.pictureIndex,
                                                  qint16(state_.pictureCount - 1), false);
    // The prefetcher is steered to the new position, so pictures around it get decoded first.
    prefetchAhead();
}

void ViewerWindow::leaveFullScreen()
{
    // Unlike the F11 toggle, Escape also stops the show and frees released picture memory.
    stop();
    showTaskBar();
    PictureMemory::releaseFreedBlocks();
    state_.fullScreenOn = false;
    if (!geometryBeforeShow_.isNull())
        setGeometry(geometryBeforeShow_);
    geometryBeforeShow_ = {};
}

void ViewerWindow::toggleFullScreen()
{
    if (state_.fullScreenOn) {
        // The show goes on in the window it had before.
        showTaskBar();
        state_.fullScreenOn = false;
        toolbar_->comeBack();
        if (!geometryBeforeShow_.isNull())
            setGeometry(geometryBeforeShow_);
        geometryBeforeShow_ = {};
        return;
    }
    geometryBeforeShow_ = geometry();
    hideTaskBar();
    state_.fullScreenOn = true;
    coverScreen();
    // The mouse timer restarts so the cursor and toolbar hide again in the new full screen.
    if (isPlaying())
        mouseTimer_->start();
}

void ViewerWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        leaveFullScreen();
        break;
    case Qt::Key_F11:
        toggleFullScreen();
        break;
    case Qt::Key_Space:
        if (isPlaying())
            pause();
        else
            play();
        break;
    case Qt::Key_Left:
        step(StepButton::Rewind);
        break;
    case Qt::Key_Right:
        step(StepButton::Forward);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Handled keys are accepted; every other key goes to the base class and is not accepted here.
    event->accept();
}

void ViewerWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Another program taking the focus gets its desktop back.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() &&
        !QApplication::activeWindow())
        showTaskBar();
}

void ViewerWindow::closeEvent(QCloseEvent* event)
{
    stop();
    showTaskBar();
    state_.fullScreenOn = false;
    geometryBeforeShow_ = {};
    QWidget::closeEvent(event);
    // The focus goes back to the window the viewer was opened over.
    mainWindow_.activateWindow();
}

void ViewerWindow::onTimer()
{
    // The timer keeps running while a tick waits, so the pace is kept from the last timeout rather
    // than from when decoding finishes.
    if (prefetcher_->hasAll(pathsOf(engine_.picturesAhead(1)))) {
        doTick();
    } else {
        // The pictures are still being decoded: tick as soon as they are ready.
        tickWaiting_ = true;
    }
}

void ViewerWindow::onDecoded()
{
    // A waiting tick is dropped if the show stopped or paused meanwhile, because the timer is no
    // longer active.
    if (tickWaiting_ && viewPlaylistTimer_->isActive() &&
        prefetcher_->hasAll(pathsOf(engine_.picturesAhead(1)))) {
        tickWaiting_ = false;
        doTick();
    }
}

void ViewerWindow::doTick()
{
    engine_.tick();
    render();
    const QStringList messages = engine_.takeMessages();
    // Only the last of a tick's messages is shown; the earlier ones are discarded by takeMessages.
    if (!messages.isEmpty())
        showBubble(messages.last());
    prefetchAhead();
}

PictureCheck ViewerWindow::inspect(const QString& path) const
{
    const BoxPicture* picture = prefetcher_->find(path);
    // A picture not yet decoded reports a default check.
    return picture ? picture->check : PictureCheck{};
}

QStringList ViewerWindow::pathsOf(const QList<int>& indexes) const
{
    QStringList paths;
    for (int index : indexes)
        paths.append(state_.showPictures.value(index).picturePath);
    return paths;
}

void ViewerWindow::prefetchAhead()
{
    // The prefetch depth is counted in ticks. If two ticks take 8 pictures, then perTick is 4 and
    // 12/4 gives 3 ticks ahead. If two ticks take 2 pictures, then perTick is 1 and 12 ticks are
    // kept ahead. The depth never drops below 2 ticks.
    const int perTick = std::max<qsizetype>(1, engine_.picturesAhead(2).size() / 2);
    prefetcher_->want(pathsOf(engine_.picturesAhead(std::max(2, PicturesAhead / perTick))));
}

void ViewerWindow::render()
{
    // A picture already on the stage stays there while the box it moves to takes it on.
    QHash<QString, QImage> pictures;
    const QList<StageBox> boxes = engine_.stage();
    for (const StageBox& box : boxes) {
        // Each box prefers the freshly decoded image and falls back to the one already on the
        // stage. A box with neither gets no picture.
        if (const BoxPicture* decoded = prefetcher_->find(box.path))
            pictures.insert(box.path, decoded->image);
        else if (const QImage shown = stageView_->pictures().value(box.path); !shown.isNull())
            pictures.insert(box.path, shown);
    }
    // The pace is passed in seconds as well.
    stageView_->setStage(boxes, pictures, timerInterval() / 1000.0);
}
