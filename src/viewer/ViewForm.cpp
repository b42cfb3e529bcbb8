/*
 * The viewer window. It builds a toolbar of buttons, a play panel, a speed slider and a
 * bubble-help line, plus two picture widgets for each of eight boxes, and runs a picture show over
 * them. Without music, a timer ticks the show engine. Each tick first waits until the prefetcher
 * has decoded the next pictures, then advances the engine, and render places the engine's boxes
 * into the widgets. With music, a music show drives the boxes and the stepping. Play, pause, stop
 * and the keys also move the window in and out of full screen, hide and show the toolbar and
 * cursor, and hide and show the task bar.
 */
#include "ViewForm.h"

#include "common/AppPaths.h"
#include "widgets/CaptionFit.h"
#include "widgets/HoverHelp.h"
#include "common/Numbers.h"
#include "common/Twips.h"
#include "export/ViewerVideoExport.h"
#include "platform/TaskBar.h"
#include "playlist/PlaylistFile.h"
#include "viewer/OrientationChoice.h"
#include "viewer/OrientationForm.h"
#include "viewer/PicturePrefetcher.h"
#include "viewer/ViewBox.h"
#include "viewer/ViewToolbarLayout.h"
#include "viewer/ViewerMusicShow.h"
#include "widgets/CaptionFit.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <utility>

namespace
{

// The show timer's interval in milliseconds, set again on window load and for a new playlist;
// speedText shows it as 1 second.
constexpr int DefaultInterval = 1000;
// How many pictures to keep decoded ahead of the show: enough to ride out a slow file.
constexpr int PicturesAhead = 12;
// While a show plays, a mouse left still this long hides the cursor, and in full screen the
// toolbar too.
constexpr int MouseHideDelayMs = 2000;
// The bubble-help line's designed face; a text too long for the line is set smaller.
constexpr double BubblePoints = 8.25;

// The seven play-panel buttons, hidden while the speed slider takes their place and shown again by
// playClick.
const char* const PlayPanelButtons[] = {"Play",    "Stop1",    "Pause",  "Rewind1",
                                        "Rewind5", "Forward5", "Forward"};

} // namespace

// The engine reads picture checks through inspect, which gives an empty PictureCheck until the
// prefetcher has decoded that file.
ViewForm::ViewForm(QWidget& mainWindow)
    : QWidget(nullptr), mainWindow_(mainWindow),
      engine_(state_, [this](const QString& path) { return inspect(path); })
{
    setObjectName(QStringLiteral("ViewForm"));
    setWindowTitle(QStringLiteral("View"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("ViewForm { background: black; }"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The form filters its own events so that a mouse move over it brings back the cursor and the
    // toolbar.
    installEventFilter(this);

    prefetcher_ = new PicturePrefetcher(this);
    // Each decoded picture may release a tick that onTimer left waiting.
    connect(prefetcher_, &PicturePrefetcher::decoded, this, &ViewForm::onDecoded);
    viewPlaylistTimer_ = new QTimer(this);
    viewPlaylistTimer_->setObjectName(QStringLiteral("ViewPlaylistTimer"));
    viewPlaylistTimer_->setInterval(DefaultInterval);
    connect(viewPlaylistTimer_, &QTimer::timeout, this, &ViewForm::onTimer);
    mouseTimer_ = new QTimer(this);
    mouseTimer_->setSingleShot(true);
    mouseTimer_->setInterval(MouseHideDelayMs);
    // The timer fires once, two seconds after the last mouse move, because showMouse restarts it.
    // A show stopped in the meantime keeps its cursor.
    connect(mouseTimer_, &QTimer::timeout, this, [this] {
        if (!isPlaying())
            return;
        setCursor(Qt::BlankCursor);
        if (state_.FullScreenOn)
            hideToolbar();
    });

    buildToolbar();
    buildBoxes();
    // Export Video is on the viewer's context menu and Ctrl+E, so the toolbar keeps its design.
    auto* exportVideo = new QAction(QStringLiteral("Export Video\u2026"), this);
    exportVideo->setObjectName(QStringLiteral("ExportVideo"));
    exportVideo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(exportVideo, &QAction::triggered, this, &ViewForm::exportVideo);
    addAction(exportVideo);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // This is only a starting place; windowLoad puts the form over the main window.
    Twips::place(this, {0, 0, 9435, 7140});
}

ViewForm::~ViewForm() = default;

QAbstractButton* ViewForm::addButton(const QString& name, const QString& text, int icon)
{
    QAbstractButton* button = nullptr;
    const QIcon pixmap = style()->standardIcon(QStyle::StandardPixmap(icon));
    // An empty caption makes an auto-raised icon button; a caption makes a push button. Each
    // button is registered in controls_ under its name, which layoutToolbar, playClick and speed
    // look up, and takes no focus so the keys reach the form.
    if (text.isEmpty()) {
        auto* tool = new QToolButton(this);
        tool->setAutoRaise(true);
        button = tool;
    } else {
        button = new QPushButton(text, this);
    }
    // A negative icon number leaves the button without an icon.
    if (icon >= 0)
        button->setIcon(pixmap);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMouseTracking(true);
    controls_.insert(name, button);
    return button;
}

void ViewForm::buildToolbar()
{
    // The back drop, the line and the two rounded shapes are plain frames. They are registered
    // with the controls so that layoutToolbar places them and hideToolbar hides them along with
    // the buttons.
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
            &QAbstractButton::clicked, this, &ViewForm::viewPlayList);
    connect(addButton("Screen", "Full Screen", SP::SP_TitleBarMaxButton), &QAbstractButton::clicked,
            this, &ViewForm::screenButton);
    connect(addButton("Orientation", "Orientation", SP::SP_FileDialogDetailedView),
            &QAbstractButton::clicked, this, &ViewForm::orientation);
    connect(addButton("Speed", "Speed", SP::SP_BrowserReload), &QAbstractButton::clicked, this,
            &ViewForm::speed);
    connect(addButton("PlayClick", "Play", -1), &QAbstractButton::clicked, this,
            &ViewForm::playClick);

    // The label's text marks the panel's mode: "PLAY" while the play buttons show and "Speed"
    // while the slider does. playClick reads it to tell the two apart.
    label1_ = new QLabel(QStringLiteral("PLAY"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setStyleSheet(QStringLiteral("color: black; font-weight: bold;"));
    controls_.insert(label1_->objectName(), label1_);
    connect(addButton("Play", {}, SP::SP_MediaPlay), &QAbstractButton::clicked, this,
            &ViewForm::play);
    connect(addButton("Stop1", {}, SP::SP_MediaStop), &QAbstractButton::clicked, this,
            &ViewForm::stop);
    connect(addButton("Pause", {}, SP::SP_MediaPause), &QAbstractButton::clicked, this,
            &ViewForm::pause);
    connect(addButton("Rewind1", {}, SP::SP_MediaSeekBackward), &QAbstractButton::clicked, this,
            [this] { step(StepButton::Rewind1); });
    connect(addButton("Rewind5", {}, SP::SP_MediaSkipBackward), &QAbstractButton::clicked, this,
            [this] { step(StepButton::Rewind5); });
    connect(addButton("Forward5", {}, SP::SP_MediaSkipForward), &QAbstractButton::clicked, this,
            [this] { step(StepButton::Forward5); });
    connect(addButton("Forward", {}, SP::SP_MediaSeekForward), &QAbstractButton::clicked, this,
            [this] { step(StepButton::Forward); });

    // The slider counts tenths of a second, so 0 to 600 covers up to a minute; applySpeedSlider
    // turns 0 into 1 ms.
    speedSlider_ = new QSlider(Qt::Horizontal, this);
    speedSlider_->setObjectName(QStringLiteral("SpeedSlider"));
    speedSlider_->setRange(0, 600);
    speedSlider_->setSingleStep(1);
    speedSlider_->setPageStep(5);
    speedSlider_->setFocusPolicy(Qt::NoFocus);
    speedSlider_->setMouseTracking(true);
    speedSlider_->hide();
    connect(speedSlider_, &QSlider::valueChanged, this, &ViewForm::applySpeedSlider);

    // A disabled, frameless line edit serves as the help line; its text is set through
    // HoverHelp::fitLines, which shrinks the face to fit.
    bubbleHelp_ = new QLineEdit(this);
    bubbleHelp_->setObjectName(QStringLiteral("BubbleHelp"));
    bubbleHelp_->setEnabled(false);
    bubbleHelp_->setFrame(false);
    bubbleHelp_->setStyleSheet(QStringLiteral("background: white; color: black;"));
    QFont font(QStringLiteral("Serif"));
    font.setPointSizeF(BubblePoints);
    font.setBold(true);
    bubbleHelp_->setFont(font);

    // A list without pictures (PictureLimit 0) gives the step buttons' help texts their music
    // meanings.
    const auto pictures = [this] { return state_.PictureLimit != 0; };
    attachBubble(controls_["ViewPlayList"],
                 [] { return QString("Click to view another playlist"); });
    attachBubble(controls_["Screen"], [] { return QString("Click to view full screen"); });
    attachBubble(controls_["Orientation"],
                 [] { return QString("Click to change picture orientation"); });
    // The text is worked out at each hover, so it follows the current interval and whether music
    // is running.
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
    // Hovering the slider applies its value first, so the interval the text reports is the
    // slider's.
    attachBubble(speedSlider_, [this] {
        applySpeedSlider();
        return speedText();
    });
    speedSlider_->setAccessibleName(QStringLiteral("Speed"));
    // The buttons' help is also their tooltip and, for those without a caption, their name.
    for (QWidget* control : controls_) {
        if (qobject_cast<QAbstractButton*>(control) && bubbles_.contains(control))
            HoverHelp::describe(control, bubbles_.value(control)());
    }
    // The back drop goes below every other toolbar widget, which were created on top of it.
    controls_["BackDrop1"]->lower();
}

void ViewForm::buildBoxes()
{
    // Each box number gets a stretching box and a drawing box; render shows at most one of the
    // pair. Both are filtered so that mouse moves over a picture bring back the cursor.
    for (int k = 0; k < StageGeometry::MaxBoxes; ++k) {
        images_[k] =
            new ViewBox(ViewBox::Kind::Stretch, QStringLiteral("Image%1").arg(k + 1), this);
        pictures_[k] =
            new ViewBox(ViewBox::Kind::Drawing, QStringLiteral("Picture%1").arg(k + 1), this);
        images_[k]->installEventFilter(this);
        pictures_[k]->installEventFilter(this);
    }
}

void ViewForm::attachBubble(QWidget* widget, std::function<QString()> text)
{
    // The help is stored as a function so that each hover shows the state of that moment.
    bubbles_.insert(widget, std::move(text));
    widget->installEventFilter(this);
}

bool ViewForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter alone only updates the help; a move also shows the cursor and toolbar. The filter
    // never swallows an event.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (event->type() == QEvent::MouseMove)
            showMouse();
        const auto it = bubbles_.constFind(watched);
        if (it != bubbles_.cend()) {
            const QString text = it.value()();
            HoverHelp::describe(static_cast<QWidget*>(watched), text);
            showBubble(text);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ViewForm::showBubble(const QString& text)
{
    HoverHelp::fitLines({bubbleHelp_}, {text}, BubblePoints);
}

void ViewForm::showMouse()
{
    unsetCursor();
    showToolbar();
    if (isPlaying())
        mouseTimer_->start();
}

void ViewForm::hideToolbar()
{
    // A non-empty list means the toolbar is already hidden: going on would record nothing, since
    // the widgets are no longer visible, and would lose the list.
    if (!hiddenToolbar_.isEmpty())
        return;
    QList<QWidget*> toolbar = controls_.values();
    toolbar << speedSlider_ << bubbleHelp_;
    for (QWidget* widget : toolbar) {
        // Only widgets visible now are recorded, so showToolbar brings back exactly these: a
        // slider hidden before stays hidden.
        if (widget->isVisible()) {
            hiddenToolbar_ << widget;
            widget->hide();
        }
    }
}

void ViewForm::showToolbar()
{
    // The list is emptied before anything is shown, so a second call shows nothing; widgets
    // deleted meanwhile are null and skipped.
    for (const QPointer<QWidget>& widget : std::exchange(hiddenToolbar_, {})) {
        if (widget)
            widget->show();
    }
}

void ViewForm::layoutToolbar()
{
    // The toolbar is laid out from the width of the window's frame, in twips.
    const double W = Twips::fromPixels(frameGeometry().width());
    const ViewToolbarLayout l = ViewToolbarLayout::compute(W);
    const std::pair<const char*, QRectF> places[] = {{"ViewPlayList", l.viewPlayList},
                                                     {"Screen", l.screen},
                                                     {"Orientation", l.orientation},
                                                     {"Speed", l.speed},
                                                     {"PlayClick", l.playClick},
                                                     {"Shape2", l.shape2},
                                                     {"Label1", l.label1},
                                                     {"Play", l.play},
                                                     {"Stop1", l.stop1},
                                                     {"Pause", l.pause},
                                                     {"Rewind1", l.rewind1},
                                                     {"Rewind5", l.rewind5},
                                                     {"Forward5", l.forward5},
                                                     {"Forward", l.forward},
                                                     {"Shape1", l.shape1},
                                                     {"BackDrop1", l.backDrop1},
                                                     {"TopLine2", l.topLine2}};
    for (const auto& [name, rect] : places)
        Twips::place(controls_.value(QString::fromLatin1(name)), rect);
    Twips::place(bubbleHelp_, l.bubbleHelp);
    HoverHelp::fitLines({bubbleHelp_}, {bubbleHelp_->text()}, BubblePoints);
    const QRectF label = Twips::rectOf(label1_);
    // The slider stands right of the label, level with the Play button, at a fixed size in twips.
    Twips::place(speedSlider_, {label.right(), Twips::rectOf(controls_["Play"]).top(), 2055, 300});
    CaptionFit::fitAll(this); // the toolbar narrows with the window
}

void ViewForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Leaving full screen here, as the task bar once was shown on every resize, would undo
    // the full screen that started the show; the platform keeps panels clear by itself.
    if (!resizeReady_ || isMinimized())
        return;
    layoutToolbar();
    // The stage follows the window only once prepareStage has set it up.
    if (!stageReady_)
        return;
    engine_.resizeStage(Twips::fromPixels(width()), Twips::fromPixels(height()));
    if (musicShowsBoxes()) {
        // Playing, paused or stopped, the music show's pictures stay in their boxes.
        musicShow_->stageResized();
    } else {
        // A size option of 0 is treated as 3 for decoding. Pictures are decoded for the size of
        // box 1's slot at the window's device pixels per twip.
        prefetcher_->setLayout(state_.SizeOption == 0 ? 3 : state_.SizeOption,
                               engine_.slotOf(1).size(), Twips::perDevicePixel(this));
        prefetchAhead();
        render();
    }
}

void ViewForm::windowLoad()
{
    // The show stops before the defaults are reset. resizeReady_ stays false while the form is
    // placed, so the resize this causes does not lay out a half-set form.
    stop();
    resizeReady_ = false;
    state_.RestartPending = true;
    viewPlaylistTimer_->setInterval(DefaultInterval);
    state_.OrientationStyle = 1;
    state_.ButtonMode = 1;
    state_.PictureDelay = 0.45f;
    state_.FullScreenOn = false;
    state_.clearPlaylist();
    const QRectF main = Twips::frameOf(&mainWindow_);
    Twips::place(this, main);
    resizeReady_ = true;
    layoutToolbar();
    // Reads the current playlist again, without a dialog.
    LoadPlayList(false);
}

void ViewForm::startFromMainWindow(const QString& playListName)
{
    currentPlayListName_ = playListName;
    windowLoad();
    show();
    raise();
    activateWindow();
}

void ViewForm::LoadPlayList(bool choose)
{
    QString name = currentPlayListName_;
    if (choose) {
        name = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), AppPaths::playlistsDir(),
                                            QStringLiteral("PlayLists (*.lst)"));
    }
    // SongOverlap is set before the name is checked, so it is set even when the dialog is
    // cancelled.
    state_.SongOverlap = 12;
    // An empty name, as from a cancelled dialog, loads nothing.
    if (name.isEmpty())
        return;
    PlaylistDocument document;
    QString error;
    // A playlist that cannot be read is reported in the help line, and the current name stays.
    if (!PlaylistFile::read(name, document, &error)) {
        showBubble(name + QStringLiteral(": ") + error);
        return;
    }
    currentPlayListName_ = name;
    state_.loadPlaylist(document);
}

void ViewForm::StoreOrientation(const OrientationChoice& choice)
{
    state_.OrientationStyle = qint16(choice.style());
    state_.TransitionOption = choice.newPictures();
    state_.SizeOption = qint16(choice.sizeOption());
    // Only size option 1 draws into the drawing boxes, so any other option hides them at once.
    if (state_.SizeOption != 1)
        HidePictureBoxes();
}

void ViewForm::HidePictureBoxes()
{
    for (ViewBox* box : pictures_)
        box->hide();
}

int ViewForm::timerInterval() const
{
    return viewPlaylistTimer_->interval();
}

bool ViewForm::isPlaying() const
{
    // A show is playing when the timer runs or the music show reports that it is running.
    return viewPlaylistTimer_->isActive() || musicRunning();
}

bool ViewForm::musicRunning() const
{
    return musicShow_ && musicShow_->running();
}

bool ViewForm::musicShowsBoxes() const
{
    // The music show has the boxes whenever it exists and the playlist has music, whether it plays
    // or not.
    return musicShow_ && state_.hasMusic();
}

QString ViewForm::speedText() const
{
    // An interval of 1500 ms reads as 1.5 seconds, in the user's locale.
    return QStringLiteral("Current Speed is: ") +
           locale().toString(timerInterval() / 1000.0, 'g', QLocale::FloatingPointShortest) +
           QStringLiteral(" seconds.");
}

void ViewForm::HideTaskBar()
{
    TaskBar::HideTaskBar(this);
}

void ViewForm::ShowTaskBar()
{
    TaskBar::ShowTaskBar(this);
}

void ViewForm::CoverScreen()
{
    // A maximized window is brought back to normal first, so the screen's geometry can be set on
    // it.
    if (isMaximized())
        showNormal();
    if (const QScreen* screen = this->screen())
        setGeometry(screen->geometry());
}

void ViewForm::prepareStage()
{
    // The window's geometry is saved unless the form is already in full screen with one saved, so
    // a second play does not save the full-screen geometry in its place.
    if (!state_.FullScreenOn || geometryBeforeShow_.isNull())
        geometryBeforeShow_ = geometry();
    HideTaskBar();
    state_.FullScreenOn = true;
    CoverScreen();
    activateWindow();
    setFocus();
    // The stage takes the screen's full size, since the form is about to cover the screen; without
    // a screen it takes the form's size.
    const QSize stage = screen() ? screen()->geometry().size() : size();
    engine_.prepareStage(Twips::fromPixels(stage.width()), Twips::fromPixels(stage.height()));
    // From now on resizeEvent resizes the stage as well.
    stageReady_ = true;
    prefetcher_->setLayout(state_.SizeOption == 0 ? 3 : state_.SizeOption, engine_.slotOf(1).size(),
                           Twips::perDevicePixel(this));
    render();
    prefetchAhead();
}

void ViewForm::play()
{
    prepareStage();
    if (musicShowsBoxes()) {
        musicShow_->start();
    } else {
        // Without music the timer drives the show; its first tick comes one interval later.
        viewPlaylistTimer_->start();
    }
    setCursor(Qt::BlankCursor);
    if (state_.FullScreenOn)
        hideToolbar();
}

void ViewForm::playClick()
{
    // In speed mode the first click brings the play panel back rather than playing.
    if (label1_->text() != QLatin1String("PLAY")) {
        speedSlider_->hide();
        for (const char* name : PlayPanelButtons)
            controls_.value(QString::fromLatin1(name))->show();
        state_.ButtonMode = 1;
        label1_->setText(QStringLiteral("PLAY"));
        return;
    }
    play();
}

void ViewForm::pause()
{
    ShowTaskBar();
    if (musicRunning())
        musicShow_->pause();
    // The timer stops even for a music show. A tick left waiting cannot fire while paused, because
    // onDecoded asks for a running timer.
    viewPlaylistTimer_->stop();
    unsetCursor();
    showToolbar();
}

void ViewForm::stop()
{
    if (musicShow_)
        musicShow_->stop();
    viewPlaylistTimer_->stop();
    // A tick left waiting is dropped, and RestartPending is set in the shared state.
    tickWaiting_ = false;
    state_.RestartPending = true;
    unsetCursor();
    showToolbar();
}

void ViewForm::viewPlayList()
{
    stop();
    // The interval, style and list are reset before the dialog, so a cancelled dialog leaves an
    // empty playlist.
    viewPlaylistTimer_->setInterval(DefaultInterval);
    state_.OrientationStyle = 1;
    state_.ButtonMode = 1;
    state_.clearPlaylist();
    LoadPlayList(true);
}

void ViewForm::exportVideo()
{
    // The show stops, as for the orientation dialog: the video plays the list from its start.
    stop();
    // The export is given the current interval and playlist name.
    ViewerVideoExport::run(this, state_, timerInterval(), currentPlayListName_);
}

void ViewForm::orientation()
{
    // Orientation changes also stop the show first; the dialog is given this form.
    stop();
    (new OrientationForm(*this))->show();
}

void ViewForm::screenButton()
{
    // Only the task bar is toggled here; FullScreenOn and the window's geometry stay as they are.
    if (state_.FullScreenOn)
        ShowTaskBar();
    else
        HideTaskBar();
}

void ViewForm::speed()
{
    // The speed cannot be changed while the playlist has music.
    if (state_.hasMusic()) {
        showBubble(QStringLiteral("Cannot change speed with music"));
        return;
    }
    state_.ButtonMode = 2;
    label1_->setText(QStringLiteral("Speed"));
    for (const char* name : PlayPanelButtons)
        controls_.value(QString::fromLatin1(name))->hide();
    const QSignalBlocker quiet(speedSlider_);
    // The slider is set to the interval in tenths, rounded half to even (1450 ms gives 14.5, which
    // rounds to 14). Its signals are blocked so that setting it does not apply it back to the
    // interval.
    speedSlider_->setValue(int(Numbers::RoundHalfEven(timerInterval() / 100.0)));
    speedSlider_->show();
    speedSlider_->raise();
    showBubble(speedText());
}

void ViewForm::applySpeedSlider()
{
    const int value = speedSlider_->value();
    // Changing the interval of a running timer restarts it: the new pace applies at once.
    viewPlaylistTimer_->setInterval(value == 0 ? 1 : value * 100);
    showBubble(speedText());
}

void ViewForm::step(StepButton button)
{
    // Steps work only while the play panel shows.
    if (state_.ButtonMode != 1)
        return;
    if (musicShowsBoxes()) {
        musicShow_->step(button);
        return;
    }
    // The music case returned above, so music counts as not running here. Nothing is rendered;
    // only the prefetch follows the new index.
    state_.PictureIndex =
        StepRules::steppedIndex(button, state_.PictureIndex, state_.PictureLimit, false);
    prefetchAhead();
}

void ViewForm::leaveFullScreen()
{
    // Escape stops the show as well as leaving full screen, unlike F11.
    stop();
    ShowTaskBar();
    state_.FullScreenOn = false;
    if (!geometryBeforeShow_.isNull())
        setGeometry(geometryBeforeShow_);
    geometryBeforeShow_ = {};
}

void ViewForm::toggleFullScreen()
{
    if (state_.FullScreenOn) {
        // The show goes on in the window it had before.
        ShowTaskBar();
        state_.FullScreenOn = false;
        showToolbar();
        // Leaving full screen with F11 puts the saved geometry back and lets the show go on.
        if (!geometryBeforeShow_.isNull())
            setGeometry(geometryBeforeShow_);
        geometryBeforeShow_ = {};
        return;
    }
    geometryBeforeShow_ = geometry();
    HideTaskBar();
    state_.FullScreenOn = true;
    CoverScreen();
    // Entering full screen while playing starts the countdown that hides the cursor and toolbar.
    if (isPlaying())
        mouseTimer_->start();
}

void ViewForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        leaveFullScreen();
        break;
    case Qt::Key_F11:
        toggleFullScreen();
        break;
    case Qt::Key_Space:
        // Space pauses a playing show and plays a stopped or paused one.
        if (isPlaying())
            pause();
        else
            play();
        break;
    case Qt::Key_Left:
        step(StepButton::Rewind1);
        break;
    case Qt::Key_Right:
        step(StepButton::Forward);
        break;
    default:
        // Keys not handled here go to QWidget, and only the handled ones are accepted.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ViewForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Another program taking the focus gets its desktop back.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() &&
        !QApplication::activeWindow())
        ShowTaskBar();
}

void ViewForm::closeEvent(QCloseEvent* event)
{
    stop();
    ShowTaskBar();
    // Closing forgets the saved geometry, so the next play saves a fresh one.
    state_.FullScreenOn = false;
    geometryBeforeShow_ = {};
    QWidget::closeEvent(event);
    mainWindow_.activateWindow();
}

void ViewForm::onTimer()
{
    // picturesAhead(1) gives the pictures the next tick needs. While any of them is still
    // decoding, the tick waits for onDecoded; further timeouts only set the flag again, so ticks
    // do not pile up.
    if (prefetcher_->hasAll(pathsOf(engine_.picturesAhead(1)))) {
        doTick();
    } else {
        // The pictures are still being decoded: tick as soon as they are ready.
        tickWaiting_ = true;
    }
}

void ViewForm::onDecoded()
{
    // A late decode never ticks a stopped or paused show, because the timer must still be running.
    if (tickWaiting_ && viewPlaylistTimer_->isActive() &&
        prefetcher_->hasAll(pathsOf(engine_.picturesAhead(1)))) {
        tickWaiting_ = false;
        doTick();
    }
}

void ViewForm::doTick()
{
    // The engine moves on, the boxes are redrawn, and only the last message reaches the help line.
    // The prefetch then follows the new position.
    engine_.tick();
    render();
    const QStringList messages = engine_.takeMessages();
    if (!messages.isEmpty())
        showBubble(messages.last());
    prefetchAhead();
}

PictureCheck ViewForm::inspect(const QString& path) const
{
    const DecodedPicture* picture = prefetcher_->find(path);
    // A picture not yet decoded gives a default PictureCheck.
    return picture ? picture->check : PictureCheck{};
}

QStringList ViewForm::pathsOf(const QList<int>& indexes) const
{
    QStringList paths;
    // An index outside ShowPictures gives a default entry, and so an empty path.
    for (int index : indexes)
        paths.append(state_.ShowPictures.value(index).PicturePath);
    return paths;
}

void ViewForm::prefetchAhead()
{
    // The pictures per tick are estimated as half of what two ticks need, at least 1, and the
    // lookahead holds about PicturesAhead pictures. If two ticks need 8 pictures, that is 4 per
    // tick and 12 / 4 = 3 ticks ahead; the lookahead is never less than 2 ticks.
    const int perTick = std::max<qsizetype>(1, engine_.picturesAhead(2).size() / 2);
    prefetcher_->want(pathsOf(engine_.picturesAhead(std::max(2, PicturesAhead / perTick))));
}

void ViewForm::render()
{
    // What each box shows now, so a box that takes its neighbour's picture reuses it.
    QHash<QString, QImage> onScreen;
    // The pictures on screen now are gathered so that a box taking its neighbour's picture can
    // show it even after the prefetcher has let it go.
    for (const auto& boxes : {images_, pictures_})
        for (const ViewBox* box : boxes)
            if (!box->path().isEmpty())
                onScreen.insert(box->path(), box->image());
    const int inUse = engine_.boxesInUse();
    for (int k = 0; k < StageGeometry::MaxBoxes; ++k) {
        const ShowBox& box = engine_.boxes()[k];
        ViewBox* image = images_[k];
        ViewBox* cover = pictures_[k];
        // Boxes past those in use, or hidden by the engine, hide both of their widgets.
        if (k >= inUse || !box.visible) {
            image->hide();
            cover->hide();
            continue;
        }
        QImage picture;
        // The prefetcher's decode is preferred, then what is already on screen; failing both, the
        // picture is null and the box paints black.
        if (const DecodedPicture* decoded = prefetcher_->find(box.path))
            picture = decoded->image;
        else
            picture = onScreen.value(box.path);
        // A full-size box uses the drawing widget and any other box the stretching one; the other
        // widget of the pair is hidden.
        ViewBox* shown = box.fullSize ? cover : image;
        (box.fullSize ? image : cover)->hide();
        shown->setPicture(box.path, picture);
        Twips::place(shown, box.rect);
        shown->show();
        // Lowering keeps the toolbar's widgets above the pictures.
        shown->lower();
    }
}
