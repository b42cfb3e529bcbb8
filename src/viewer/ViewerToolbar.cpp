/*
 * Builds and runs the viewer's toolbar widgets, all of them children of the viewer window. The
 * constructor creates the buttons, the frames, the PLAY label, a hidden speed slider and a
 * hover-help line, and gives each control its help text. layout places everything in twips from
 * ViewToolbarLayout. stepAside and comeBack hide the controls and later restore only those that
 * were visible. showPlayButtons and showSpeedSlider swap the play buttons with the slider, and the
 * label's text records which of the two is showing. The Show callbacks let help texts follow the
 * show's current state.
 */
#include "ViewerToolbar.h"

#include "common/Twips.h"
#include "viewer/ViewToolbarLayout.h"
#include "widgets/CaptionFit.h"
#include "widgets/HoverHelp.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <utility>

namespace
{

// The bubble-help line's designed face; a text too long for the line is set smaller.
constexpr double BubblePoints = 8.25;
constexpr double SliderWidth = 2055;
constexpr double SliderHeight = 300;

} // namespace

ViewerToolbar::ViewerToolbar(QWidget& window, Show show)
    : QObject(&window), window_(window),
      viewPlayList(
          button("ViewPlayList", "View  Playlist", QStyle::SP_DialogOpenButton, "View Playlist")),
      screen(button("Screen", "Full Screen", QStyle::SP_TitleBarMaxButton, "Full Screen")),
      orientation(
          button("Orientation", "Orientation", QStyle::SP_FileDialogDetailedView, "Orientation")),
      speed(button("Speed", "Speed", QStyle::SP_BrowserReload, "Speed")),
      playClick(button("PlayClick", "Play", -1, "Play options")),
      play(button("Play", {}, QStyle::SP_MediaPlay, "Play")),
      stop(button("Stop1", {}, QStyle::SP_MediaStop, "Stop")),
      pause(button("Pause", {}, QStyle::SP_MediaPause, "Pause")),
      rewind(button("Rewind1", {}, QStyle::SP_MediaSeekBackward, "Back one picture")),
      rewindFive(button("Rewind5", {}, QStyle::SP_MediaSkipBackward, "Back five pictures")),
      forwardFive(button("Forward5", {}, QStyle::SP_MediaSkipForward, "Forward five pictures")),
      forward(button("Forward", {}, QStyle::SP_MediaSeekForward, "Forward one picture")),
      speedSlider(new QSlider(Qt::Horizontal, &window)), show_(std::move(show))
{
    // The frames are created after the buttons, so they would stack above them. Each lower() sends
    // a widget beneath all its siblings, which leaves backDrop_ lowest, then topLine_,
    // bubbleFrame_ and playPanelFrame_.
    backDrop_ = frame("BackDrop1", QStringLiteral("background: #c0c0c0;"));
    topLine_ = frame("TopLine2", QStringLiteral("background: #808080;"));
    playPanelFrame_ = frame("Shape2", QStringLiteral("background: white; border-radius: 6px;"));
    bubbleFrame_ = frame("Shape1", QStringLiteral("background: white; border-radius: 6px;"));
    // The frames stand behind the buttons they frame.
    for (QFrame* behind : {playPanelFrame_, bubbleFrame_, topLine_, backDrop_})
        behind->lower();

    playLabel_ = new QLabel(QStringLiteral("PLAY"), &window);
    playLabel_->setObjectName(QStringLiteral("Label1"));
    playLabel_->setStyleSheet(QStringLiteral("color: black; font-weight: bold;"));

    speedSlider->setObjectName(QStringLiteral("SpeedSlider"));
    speedSlider->setAccessibleName(QStringLiteral("Speed"));
    // The slider's values run from 0 to 600, moving 1 per arrow step and 5 per page step.
    speedSlider->setRange(0, 600);
    speedSlider->setSingleStep(1);
    speedSlider->setPageStep(5);
    speedSlider->setFocusPolicy(Qt::NoFocus);
    // With mouse tracking, moves made without a pressed mouse button still reach the slider and
    // the window's event filter, just as they do for the buttons.
    speedSlider->setMouseTracking(true);
    // The slider stays hidden until showSpeedSlider swaps it in for the play buttons.
    speedSlider->hide();

    HoverHelp::Look look;
    look.names = {QStringLiteral("BubbleHelp")};
    look.family = QStringLiteral("Serif");
    look.bold = true;
    look.points = BubblePoints;
    // A display only: the line neither takes the mouse nor looks like a box to type in.
    look.enabled = false;
    // The help line must exist before the attachHelp calls below, since each of them attaches to
    // it.
    help_ = new HoverHelp(&window, look);

    // The step-button texts capture a copy of this callback, while the speed texts capture this to
    // reach show_.
    const auto pictures = show_.stepsPictures;
    attachHelp(viewPlayList, [] { return QString("Click to view another playlist"); });
    attachHelp(screen, [] { return QString("Click to view full screen"); });
    attachHelp(orientation, [] { return QString("Click to change picture orientation"); });
    // While music plays, the speed help says the speed cannot change; otherwise it shows the
    // show's speed text.
    attachHelp(speed, [this] {
        return show_.musicRunning() ? QString("Can't change speed with music") : show_.speedText();
    });
    attachHelp(playClick, [] { return QString("Click for play options"); });
    attachHelp(play, [] { return QString("Click to play"); });
    attachHelp(stop, [] { return QString("Click to stop"); });
    attachHelp(pause, [] { return QString("Click to pause"); });
    // When pictures() is true, the step texts count pictures; when it is false, they speak of
    // seconds or songs.
    attachHelp(rewind, [pictures] {
        return pictures() ? QString("Click to rewind 1 picture")
                          : QString("Click to rewind 10 seconds");
    });
    attachHelp(rewindFive, [pictures] {
        return pictures() ? QString("Click to rewind 5 pictures")
                          : QString("Click to move back one song");
    });
    attachHelp(forwardFive, [pictures] {
        return pictures() ? QString("Click to fast forward 5 pictures")
                          : QString("Click to move to next song");
    });
    attachHelp(forward, [pictures] {
        return pictures() ? QString("Click to fast forward 1 picture")
                          : QString("Click to 10 seconds ahead");
    });
    attachHelp(speedSlider, [this] { return show_.speedText(); });
}

QAbstractButton* ViewerToolbar::button(const char* name, const QString& text, int icon,
                                       const QString& accessibleName)
{
    QAbstractButton* made = nullptr;
    // A button with no caption becomes an auto-raised QToolButton that shows only its icon; a
    // captioned button becomes a QPushButton.
    if (text.isEmpty()) {
        auto* tool = new QToolButton(&window_);
        tool->setAutoRaise(true);
        made = tool;
    } else {
        made = new QPushButton(text, &window_);
    }
    // An icon of -1, as playClick uses, means the button gets no icon.
    if (icon >= 0)
        made->setIcon(window_.style()->standardIcon(QStyle::StandardPixmap(icon)));
    made->setObjectName(QString::fromLatin1(name));
    // A screen reader says what the button does, not its caption or its icon's name.
    made->setAccessibleName(accessibleName);
    made->setFocusPolicy(Qt::NoFocus);
    made->setMouseTracking(true);
    return made;
}

QFrame* ViewerToolbar::frame(const char* name, const QString& style)
{
    auto* made = new QFrame(&window_);
    made->setObjectName(QString::fromLatin1(name));
    made->setStyleSheet(style);
    return made;
}

void ViewerToolbar::attachHelp(QWidget* widget, std::function<QString()> text)
{
    // The stored text function runs again each time the wrapper is called, so the help can change
    // with the show's state.
    help_->attach(widget, [text = std::move(text)] { return HoverHelp::Lines{text()}; });
    // The window shows its pointer and toolbar again whenever the pointer moves over one.
    widget->installEventFilter(&window_);
}

QList<QAbstractButton*> ViewerToolbar::playButtons() const
{
    // The buttons are listed in their left-to-right order on the toolbar.
    return {play, stop, pause, rewind, rewindFive, forwardFive, forward};
}

void ViewerToolbar::layout(double windowWidthTwips)
{
    const ViewToolbarLayout l = ViewToolbarLayout::compute(windowWidthTwips);
    const std::pair<QWidget*, QRectF> places[] = {{viewPlayList, l.viewPlayList},
                                                  {screen, l.screen},
                                                  {orientation, l.orientation},
                                                  {speed, l.speed},
                                                  {playClick, l.playClick},
                                                  {playPanelFrame_, l.playPanelFrame},
                                                  {playLabel_, l.playLabel},
                                                  {play, l.play},
                                                  {stop, l.stop},
                                                  {pause, l.pause},
                                                  {rewind, l.rewind},
                                                  {rewindFive, l.rewindFive},
                                                  {forwardFive, l.forwardFive},
                                                  {forward, l.forward},
                                                  {bubbleFrame_, l.bubbleFrame},
                                                  {backDrop_, l.toolbarBackdrop},
                                                  {topLine_, l.topLine}};
    for (const auto& [widget, rect] : places)
        Twips::place(widget, rect);
    // The help line is placed on its own, then refit so its text fits the new width.
    Twips::place(help_->line(1), l.bubbleHelp);
    help_->refit();
    // The slider starts at the label's right edge as actually placed and lines up with the top of
    // the play buttons.
    const QRectF label = Twips::rectOf(playLabel_);
    Twips::place(speedSlider, {label.right(), l.play.top(), SliderWidth, SliderHeight});
    CaptionFit::fitAll(&window_); // the toolbar narrows with the window
}

void ViewerToolbar::stepAside()
{
    // While controls are stepped aside, a second call leaves the recorded list as it is.
    if (!steppedAside_.isEmpty())
        return;
    QList<QWidget*> controls{viewPlayList, screen,          orientation,  speed,
                             playClick,    speedSlider,     playLabel_,   backDrop_,
                             topLine_,     playPanelFrame_, bubbleFrame_, help_->line(1)};
    for (QAbstractButton* button : playButtons())
        controls << button;
    for (QWidget* widget : controls) {
        // Only visible controls are recorded, so comeBack will not show a slider or play buttons
        // that were hidden before.
        if (widget->isVisible()) {
            steppedAside_ << widget;
            widget->hide();
        }
    }
}

void ViewerToolbar::comeBack()
{
    // The list is emptied before the widgets are shown, so the next stepAside starts fresh, and
    // the QPointer check skips any widget deleted in the meantime.
    for (const QPointer<QWidget>& widget : std::exchange(steppedAside_, {})) {
        if (widget)
            widget->show();
    }
}

void ViewerToolbar::showPlayButtons()
{
    speedSlider->hide();
    for (QAbstractButton* button : playButtons())
        button->show();
    // This label text is the flag that showsPlayButtons reads.
    playLabel_->setText(QStringLiteral("PLAY"));
}

void ViewerToolbar::showSpeedSlider(int value)
{
    playLabel_->setText(QStringLiteral("Speed"));
    for (QAbstractButton* button : playButtons())
        button->hide();
    {
        // Blocking signals means setting the value emits no valueChanged, so listeners do not take
        // it for a move by the user.
        const QSignalBlocker quiet(speedSlider);
        speedSlider->setValue(value);
    }
    speedSlider->show();
    // Raising puts the slider on top of the sibling widgets it overlaps, such as the play panel
    // frame.
    speedSlider->raise();
}

bool ViewerToolbar::showsPlayButtons() const
{
    // showSpeedSlider sets the label to "Speed", so any text other than "PLAY" means the slider is
    // showing.
    return playLabel_->text() == QLatin1String("PLAY");
}

void ViewerToolbar::tell(const QString& text)
{
    // The text goes straight to the help line, with no widget hover involved.
    help_->show({text});
}
