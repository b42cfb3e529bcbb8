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
#include "viewer/StageView.h"
#include "viewer/ViewToolbarLayout.h"
#include "viewer/ViewerMusicShow.h"
#include "widgets/CaptionFit.h"
#include "widgets/HoverHelp.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <utility>

namespace
{

constexpr int DefaultInterval = 1000;
// How many pictures to keep decoded ahead of the show: enough to ride out a slow file.
constexpr int PicturesAhead = 12;
constexpr int MouseHideDelayMs = 2000;
// The bubble-help line's designed face; a text too long for the line is set smaller.
constexpr double BubblePoints = 8.25;

const char* const PlayPanelButtons[] = {"Play",    "Stop1",    "Pause",  "Rewind1",
                                        "Rewind5", "Forward5", "Forward"};

} // namespace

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
        if (!isPlaying())
            return;
        setCursor(Qt::BlankCursor);
        if (state_.fullScreenOn)
            hideToolbar();
    });

    // The stage first, so that the toolbar's controls stand over it.
    stageView_ = new StageView(this);
    stageView_->installEventFilter(this);
    buildToolbar();
    // Export Video is on the viewer's context menu and Ctrl+E, so the toolbar keeps its design.
    auto* exportVideo = new QAction(QStringLiteral("Export Video\u2026"), this);
    exportVideo->setObjectName(QStringLiteral("ExportVideo"));
    exportVideo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(exportVideo, &QAction::triggered, this, &ViewerWindow::exportVideo);
    addAction(exportVideo);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    Twips::place(this, {0, 0, 9435, 7140});
}

ViewerWindow::~ViewerWindow() = default;

QAbstractButton* ViewerWindow::addButton(const QString& name, const QString& text, int icon)
{
    QAbstractButton* button = nullptr;
    const QIcon pixmap = style()->standardIcon(QStyle::StandardPixmap(icon));
    if (text.isEmpty()) {
        auto* tool = new QToolButton(this);
        tool->setAutoRaise(true);
        button = tool;
    } else {
        button = new QPushButton(text, this);
    }
    if (icon >= 0)
        button->setIcon(pixmap);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMouseTracking(true);
    controls_.insert(name, button);
    return button;
}

void ViewerWindow::buildToolbar()
{
    auto* backDrop = new QFrame(this);
    backDrop->setObjectName(QStringLiteral("BackDrop1"));
    backDrop->setStyleSheet(QStringLiteral("background: #c0c0c0;"));
    controls_.insert(backDrop->objectName(), backDrop);
    auto* topLine = new QFrame(this);
    topLine->setObjectName(QStringLiteral("TopLine2"));
    topLine->setStyleSheet(QStringLiteral("background: #808080;"));
    controls_.insert(topLine->objectName(), topLine);
    for (const char* name : {"Shape2", "Shape1"}) {
        auto* shape = new QFrame(this);
        shape->setObjectName(QString::fromLatin1(name));
        shape->setStyleSheet(QStringLiteral("background: white; border-radius: 6px;"));
        controls_.insert(shape->objectName(), shape);
    }

    using SP = QStyle::StandardPixmap;
    connect(addButton("ViewPlayList", "View  Playlist", SP::SP_DialogOpenButton),
            &QAbstractButton::clicked, this, &ViewerWindow::viewPlayList);
    connect(addButton("Screen", "Full Screen", SP::SP_TitleBarMaxButton), &QAbstractButton::clicked,
            this, &ViewerWindow::screenButton);
    connect(addButton("Orientation", "Orientation", SP::SP_FileDialogDetailedView),
            &QAbstractButton::clicked, this, &ViewerWindow::orientation);
    connect(addButton("Speed", "Speed", SP::SP_BrowserReload), &QAbstractButton::clicked, this,
            &ViewerWindow::speed);
    connect(addButton("PlayClick", "Play", -1), &QAbstractButton::clicked, this,
            &ViewerWindow::playClick);

    playLabel_ = new QLabel(QStringLiteral("PLAY"), this);
    playLabel_->setObjectName(QStringLiteral("Label1"));
    playLabel_->setStyleSheet(QStringLiteral("color: black; font-weight: bold;"));
    controls_.insert(playLabel_->objectName(), playLabel_);
    connect(addButton("Play", {}, SP::SP_MediaPlay), &QAbstractButton::clicked, this,
            &ViewerWindow::play);
    connect(addButton("Stop1", {}, SP::SP_MediaStop), &QAbstractButton::clicked, this,
            &ViewerWindow::stop);
    connect(addButton("Pause", {}, SP::SP_MediaPause), &QAbstractButton::clicked, this,
            &ViewerWindow::pause);
    connect(addButton("Rewind1", {}, SP::SP_MediaSeekBackward), &QAbstractButton::clicked, this,
            [this] { step(StepButton::Rewind); });
    connect(addButton("Rewind5", {}, SP::SP_MediaSkipBackward), &QAbstractButton::clicked, this,
            [this] { step(StepButton::RewindFive); });
    connect(addButton("Forward5", {}, SP::SP_MediaSkipForward), &QAbstractButton::clicked, this,
            [this] { step(StepButton::ForwardFive); });
    connect(addButton("Forward", {}, SP::SP_MediaSeekForward), &QAbstractButton::clicked, this,
            [this] { step(StepButton::Forward); });

    speedSlider_ = new QSlider(Qt::Horizontal, this);
    speedSlider_->setObjectName(QStringLiteral("SpeedSlider"));
    speedSlider_->setRange(0, 600);
    speedSlider_->setSingleStep(1);
    speedSlider_->setPageStep(5);
    speedSlider_->setFocusPolicy(Qt::NoFocus);
    speedSlider_->setMouseTracking(true);
    speedSlider_->hide();
    connect(speedSlider_, &QSlider::valueChanged, this, &ViewerWindow::applySpeedSlider);

    HoverHelp::Look look;
    look.names = {QStringLiteral("BubbleHelp")};
    look.family = QStringLiteral("Serif");
    look.bold = true;
    look.points = BubblePoints;
    // A display only: the line neither takes the mouse nor looks like a box to type in.
    look.enabled = false;
    help_ = new HoverHelp(this, look);

    // Without music the buttons step through the pictures; with music, through the pictures
    // when the list has any, otherwise through the songs.
    const auto pictures = [this] { return !state_.hasMusic() || state_.pictureCount != 0; };
    attachBubble(controls_["ViewPlayList"],
                 [] { return QString("Click to view another playlist"); });
    attachBubble(controls_["Screen"], [] { return QString("Click to view full screen"); });
    attachBubble(controls_["Orientation"],
                 [] { return QString("Click to change picture orientation"); });
    attachBubble(controls_["Speed"], [this] {
        return musicRunning() ? QString("Can't change speed with music") : speedText();
    });
    attachBubble(controls_["PlayClick"], [] { return QString("Click for play options"); });
    attachBubble(controls_["Play"], [] { return QString("Click to play"); });
    attachBubble(controls_["Stop1"], [] { return QString("Click to stop"); });
    attachBubble(controls_["Pause"], [] { return QString("Click to pause"); });
    attachBubble(controls_["Rewind1"], [pictures] {
        return pictures() ? QString("Click to rewind 1 picture")
                          : QString("Click to rewind 10 seconds");
    });
    attachBubble(controls_["Rewind5"], [pictures] {
        return pictures() ? QString("Click to rewind 5 pictures")
                          : QString("Click to move back one song");
    });
    attachBubble(controls_["Forward5"], [pictures] {
        return pictures() ? QString("Click to fast forward 5 pictures")
                          : QString("Click to move to next song");
    });
    attachBubble(controls_["Forward"], [pictures] {
        return pictures() ? QString("Click to fast forward 1 picture")
                          : QString("Click to 10 seconds ahead");
    });
    // The mouse over the slider also applies its value (see eventFilter).
    attachBubble(speedSlider_, [this] { return speedText(); });
    speedSlider_->setAccessibleName(QStringLiteral("Speed"));
    controls_["BackDrop1"]->lower();
}

void ViewerWindow::attachBubble(QWidget* widget, std::function<QString()> text)
{
    help_->attach(widget, [text = std::move(text)] { return HoverHelp::Lines{text()}; });
    widget->installEventFilter(this);
}

bool ViewerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (event->type() == QEvent::MouseMove)
            showMouse();
        if (watched == speedSlider_)
            applySpeedSlider();
    }
    return QWidget::eventFilter(watched, event);
}

void ViewerWindow::showBubble(const QString& text)
{
    help_->show({text});
}

void ViewerWindow::showMouse()
{
    unsetCursor();
    showToolbar();
    if (isPlaying())
        mouseTimer_->start();
}

void ViewerWindow::hideToolbar()
{
    if (!hiddenToolbar_.isEmpty())
        return;
    QList<QWidget*> toolbar = controls_.values();
    toolbar << speedSlider_ << help_->line(1);
    for (QWidget* widget : toolbar) {
        if (widget->isVisible()) {
            hiddenToolbar_ << widget;
            widget->hide();
        }
    }
}

void ViewerWindow::showToolbar()
{
    for (const QPointer<QWidget>& widget : std::exchange(hiddenToolbar_, {})) {
        if (widget)
            widget->show();
    }
}

void ViewerWindow::layoutToolbar()
{
    const double W = Twips::fromPixels(frameGeometry().width());
    const ViewToolbarLayout l = ViewToolbarLayout::compute(W);
    const std::pair<const char*, QRectF> places[] = {{"ViewPlayList", l.viewPlayList},
                                                     {"Screen", l.screen},
                                                     {"Orientation", l.orientation},
                                                     {"Speed", l.speed},
                                                     {"PlayClick", l.playClick},
                                                     {"Shape2", l.playPanelFrame},
                                                     {"Label1", l.playLabel},
                                                     {"Play", l.play},
                                                     {"Stop1", l.stop},
                                                     {"Pause", l.pause},
                                                     {"Rewind1", l.rewind},
                                                     {"Rewind5", l.rewindFive},
                                                     {"Forward5", l.forwardFive},
                                                     {"Forward", l.forward},
                                                     {"Shape1", l.bubbleFrame},
                                                     {"BackDrop1", l.toolbarBackdrop},
                                                     {"TopLine2", l.topLine}};
    for (const auto& [name, rect] : places)
        Twips::place(controls_.value(QString::fromLatin1(name)), rect);
    Twips::place(help_->line(1), l.bubbleHelp);
    help_->refit();
    const QRectF label = Twips::rectOf(playLabel_);
    Twips::place(speedSlider_, {label.right(), Twips::rectOf(controls_["Play"]).top(), 2055, 300});
    CaptionFit::fitAll(this); // the toolbar narrows with the window
}

void ViewerWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    stageView_->setGeometry(rect());
    // Leaving full screen here, as the task bar once was shown on every resize, would undo
    // the full screen that started the show; the platform keeps panels clear by itself.
    if (!resizeReady_ || isMinimized())
        return;
    layoutToolbar();
    if (!stageReady_)
        return;
    engine_.resizeStage({Twips::fromPixels(width()), Twips::fromPixels(height())});
    if (musicShowsBoxes()) {
        // Playing, paused or stopped, the music show's pictures stay in their boxes.
        musicShow_->stageResized();
    } else {
        prefetcher_->setLayout(state_.size, engine_.slotOf(1).size(), Twips::perDevicePixel(this));
        prefetchAhead();
        render();
    }
}

void ViewerWindow::windowLoad()
{
    stop();
    resizeReady_ = false;
    state_.restartPending = true;
    viewPlaylistTimer_->setInterval(DefaultInterval);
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
    if (name.isEmpty())
        return;
    PlaylistDocument document;
    QString error;
    if (!PlaylistFile::read(name, document, &error)) {
        showBubble(name + QStringLiteral(": ") + error);
        return;
    }
    currentPlayListName_ = name;
    state_.loadPlaylist(document);
}

void ViewerWindow::storeOrientation(const OrientationChoice& choice)
{
    state_.orientationStyle = qint16(choice.style());
    state_.transitionOption = choice.newPictures();
    state_.size = choice.size();
    if (state_.size != StageGeometry::Size::FullSizeCentered) {
        // A picture shown at its natural size gives way at once to the new size option.
        QList<StageBox> kept = stageView_->boxes();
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
    return viewPlaylistTimer_->isActive() || musicRunning();
}

bool ViewerWindow::musicRunning() const
{
    return musicShow_ && musicShow_->running();
}

bool ViewerWindow::musicShowsBoxes() const
{
    return musicShow_ && state_.hasMusic();
}

QString ViewerWindow::speedText() const
{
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
    if (isMaximized())
        showNormal();
    if (const QScreen* screen = this->screen())
        setGeometry(screen->geometry());
}

void ViewerWindow::prepareStage()
{
    if (!state_.fullScreenOn || geometryBeforeShow_.isNull())
        geometryBeforeShow_ = geometry();
    hideTaskBar();
    state_.fullScreenOn = true;
    coverScreen();
    activateWindow();
    setFocus();
    const QSize stage = screen() ? screen()->geometry().size() : size();
    engine_.prepareStage({Twips::fromPixels(stage.width()), Twips::fromPixels(stage.height())});
    stageReady_ = true;
    prefetcher_->setLayout(state_.size, engine_.slotOf(1).size(), Twips::perDevicePixel(this));
    render();
    prefetchAhead();
}

void ViewerWindow::play()
{
    prepareStage();
    if (musicShowsBoxes()) {
        musicShow_->start();
    } else {
        viewPlaylistTimer_->start();
    }
    setCursor(Qt::BlankCursor);
    if (state_.fullScreenOn)
        hideToolbar();
}

void ViewerWindow::playClick()
{
    if (playLabel_->text() != QLatin1String("PLAY")) {
        speedSlider_->hide();
        for (const char* name : PlayPanelButtons)
            controls_.value(QString::fromLatin1(name))->show();
        state_.buttonMode = 1;
        playLabel_->setText(QStringLiteral("PLAY"));
        return;
    }
    play();
}

void ViewerWindow::pause()
{
    showTaskBar();
    if (musicRunning())
        musicShow_->pause();
    viewPlaylistTimer_->stop();
    unsetCursor();
    showToolbar();
}

void ViewerWindow::stop()
{
    if (musicShow_)
        musicShow_->stop();
    viewPlaylistTimer_->stop();
    tickWaiting_ = false;
    state_.restartPending = true;
    unsetCursor();
    showToolbar();
}

void ViewerWindow::viewPlayList()
{
    stop();
    viewPlaylistTimer_->setInterval(DefaultInterval);
    state_.orientationStyle = 1;
    state_.buttonMode = 1;
    state_.clearPlaylist();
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
    state_.buttonMode = 2;
    playLabel_->setText(QStringLiteral("Speed"));
    for (const char* name : PlayPanelButtons)
        controls_.value(QString::fromLatin1(name))->hide();
    const QSignalBlocker quiet(speedSlider_);
    speedSlider_->setValue(int(Numbers::roundHalfEven(timerInterval() / 100.0)));
    speedSlider_->show();
    speedSlider_->raise();
    showBubble(speedText());
}

void ViewerWindow::applySpeedSlider()
{
    const int value = speedSlider_->value();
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
    state_.pictureIndex = StepRules::steppedIndex(button, state_.pictureIndex,
                                                  qint16(state_.pictureCount - 1), false);
    prefetchAhead();
}

void ViewerWindow::leaveFullScreen()
{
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
        showToolbar();
        if (!geometryBeforeShow_.isNull())
            setGeometry(geometryBeforeShow_);
        geometryBeforeShow_ = {};
        return;
    }
    geometryBeforeShow_ = geometry();
    hideTaskBar();
    state_.fullScreenOn = true;
    coverScreen();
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
    mainWindow_.activateWindow();
}

void ViewerWindow::onTimer()
{
    if (prefetcher_->hasAll(pathsOf(engine_.picturesAhead(1)))) {
        doTick();
    } else {
        // The pictures are still being decoded: tick as soon as they are ready.
        tickWaiting_ = true;
    }
}

void ViewerWindow::onDecoded()
{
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
    if (!messages.isEmpty())
        showBubble(messages.last());
    prefetchAhead();
}

PictureCheck ViewerWindow::inspect(const QString& path) const
{
    const DecodedPicture* picture = prefetcher_->find(path);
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
    const int perTick = std::max<qsizetype>(1, engine_.picturesAhead(2).size() / 2);
    prefetcher_->want(pathsOf(engine_.picturesAhead(std::max(2, PicturesAhead / perTick))));
}

void ViewerWindow::render()
{
    // A picture already on the stage stays there while the box it moves to takes it on.
    QHash<QString, QImage> pictures;
    const QList<StageBox> boxes = engine_.stage();
    for (const StageBox& box : boxes) {
        if (const DecodedPicture* decoded = prefetcher_->find(box.path))
            pictures.insert(box.path, decoded->image);
        else if (const QImage shown = stageView_->pictures().value(box.path); !shown.isNull())
            pictures.insert(box.path, shown);
    }
    stageView_->setStage(boxes, pictures);
}
