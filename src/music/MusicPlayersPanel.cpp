/*
 * Builds the widgets of the two players, the balance and volume sliders, the fade check box and
 * the picture preview, placing each in twips, and wires them to MusicPlayback. Most user actions
 * go through step(), which runs the engine call and then sync(), so labels, slider ranges, the
 * balance, the preview button and the running timers follow the engine's flags after the change.
 * Timer ticks come back here: positionTick shows times and moves the sliders, nextSongTick and the
 * fade timers run engine steps, and the preview timer calls transitionTick with the delay slider's
 * value. As the preview's stage it keeps the next picture's path, asks the cache to decode it
 * early, and shows it when told or when the cache reports it loaded.
 */
#include "MusicPlayersPanel.h"

#include "common/Numbers.h"
#include "common/Twips.h"
#include "music/BeatMarks.h"
#include "music/MusicPictureCache.h"
#include "music/MusicPlayback.h"
#include "platform/MediaPlayer.h"
#include "widgets/DesignedButton.h"
#include "widgets/HoverHelp.h"
#include "widgets/PictureControl.h"
#include "widgets/SolidButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTimer>

namespace
{

const QString kViewCaption = QStringLiteral("View Transition");
const QString kWhiteOnBlack = QStringLiteral("color: white; background: black;");

// Every player button has the same size, 855 by 495 twips, at the given left and top.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, double left,
                    double top)
{
    return DesignedButton::make(parent, name, caption, QRectF(left, top, 855, 495));
}

// The timers are created stopped; sync() starts and stops them from the engine's flags.
QTimer* timer(QObject* parent, const char* name, int ms)
{
    auto* t = new QTimer(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(ms);
    return t;
}

} // namespace

MusicPlayersPanel::MusicPlayersPanel(QWidget* window, MusicPlayback& playback,
                                     MusicPictureCache& pictures, HoverHelp& bubble)
    : QObject(window), playback_(playback), pictures_(pictures)
{
    // Intervals are in milliseconds: positions refresh every 200 and the next-song check runs once
    // a second.
    positionTimer = timer(this, "Timer1", 200);
    nextSongTimer = timer(this, "NextSongTimer", 1000);
    transitionTimer = timer(this, "TransitionTimer", FastTickMs);
    fadeToSecondTimer = timer(this, "SliderRightTimer", SongCrossFade::EditorFadeTickMs);
    fadeToFirstTimer = timer(this, "SliderLeftTimer", SongCrossFade::EditorFadeTickMs);
    connect(positionTimer, &QTimer::timeout, this, &MusicPlayersPanel::positionTick);
    connect(nextSongTimer, &QTimer::timeout, this, &MusicPlayersPanel::nextSongTick);
    // Both fade timers do the same step; only which one runs shows the fade's direction.
    for (QTimer* fadeTimer : {fadeToSecondTimer, fadeToFirstTimer})
        connect(fadeTimer, &QTimer::timeout, this,
                [this] { step([this] { playback_.fadeTick(); }); });
    // Loading finishes asynchronously; songLoaded then takes the song's length and the following
    // sync resizes its slider.
    for (int which = 0; which < 2; ++which)
        connect(&playback_.player(which), &MediaPlayer::loadFinished, this,
                [this, which] { step([this, which] { playback_.songLoaded(which); }); });
    // The preview tick runs without a sync, and with no delaySlider set the delay is 0.
    connect(transitionTimer, &QTimer::timeout, this,
            [this] { playback_.transitionTick(delaySlider ? delaySlider() : 0); });

    for (int which = 0; which < 2; ++which)
        buildPlayer(window, which, bubble);

    balanceSlider = new QSlider(Qt::Horizontal, window);
    balanceSlider->setObjectName(QStringLiteral("Slider3"));
    balanceSlider->setRange(0, SongCrossFade::BalanceMaximum);
    balanceSlider->setSingleStep(1);
    balanceSlider->setPageStep(5);
    Twips::place(balanceSlider, QRectF(3345, 3720, 3135, 615));
    // Slider moves go to the engine directly; sync writes the engine's balance back with signals
    // blocked, so that write does not loop back.
    connect(balanceSlider, &QSlider::valueChanged, this,
            [this](int value) { playback_.setBalance(value); });
    bubble.attach(balanceSlider,
                  {QStringLiteral("Click and drag to change balance between songs")});

    viewTransitionButton = DesignedButton::make(window, QStringLiteral("ViewTransition"),
                                                kViewCaption, QRectF(3360, 3120, 3105, 655));
    connect(viewTransitionButton, &QPushButton::clicked, this,
            [this] { step([this] { playback_.viewTransition(); }); });
    // The help text is chosen at hover time from the button's current caption, which sync switches
    // while the preview runs.
    bubble.attach(viewTransitionButton, [this]() -> HoverHelp::Lines {
        if (viewTransitionButton->text() == kViewCaption)
            return {QStringLiteral("Click to view picture transition")};
        return {QStringLiteral("Click to stop picture transition")};
    });

    // Thirty leading spaces push the word FADE along the label's width.
    fadeLabel = new QLabel(QString(30, QLatin1Char(' ')) + QStringLiteral("FADE"), window);
    fadeLabel->setObjectName(QStringLiteral("Label8"));
    fadeLabel->setStyleSheet(QStringLiteral("color: white;"));
    Twips::place(fadeLabel, QRectF(3360, 4320, 3135, 255));
    previewPicture = new PictureControl(window, QStringLiteral("Image6"));
    previewPicture->setAccessibleName(tr("Picture now shown"));
    Twips::place(previewPicture, QRectF(3360, 4560, 3135, 2775));
    // The preview starts on the empty-slot picture at its own size, before any picture is loaded.
    previewPicture->setPixmap(MusicPictureCache::emptyImage(previewPicture->size()));
    connect(&pictures_, &MusicPictureCache::loaded, this, &MusicPlayersPanel::pictureLoaded);

    fadeTransitionCheck = new QCheckBox(QStringLiteral(" Fade Transition"), window);
    fadeTransitionCheck->setObjectName(QStringLiteral("FadeTransitionCheck"));
    fadeTransitionCheck->setChecked(true);
    Twips::place(fadeTransitionCheck, QRectF(4080, 520, 1815, 195));
    // sync writes the engine's fade flag back with signals blocked, so the box and the flag stay
    // the same.
    connect(fadeTransitionCheck, &QCheckBox::toggled, this,
            [this](bool checked) { playback_.fade = checked; });
    bubble.attach(fadeTransitionCheck, {QStringLiteral("Check to have music fade in and out.")});

    volumeLabel = new QLabel(QStringLiteral(" Volume"), window);
    volumeLabel->setObjectName(QStringLiteral("VolumeLabel"));
    Twips::place(volumeLabel, QRectF(6360, 480, 1095, 255));
    volumeSlider = new QSlider(Qt::Horizontal, window);
    volumeSlider->setObjectName(QStringLiteral("Slider5"));
    volumeSlider->setRange(0, 5000);
    volumeSlider->setValue(5000);
    volumeSlider->setSingleStep(250);
    volumeSlider->setPageStep(500);
    Twips::place(volumeSlider, QRectF(7320, 550, 2415, 135));
    connect(volumeSlider, &QSlider::valueChanged, this,
            [this](int value) { playback_.setVolume(value); });
    // Pressing the thumb applies the slider's value again even when it does not change, so the
    // volume replaces any levels the balance set since.
    connect(volumeSlider, &QSlider::sliderPressed, this,
            [this] { playback_.setVolume(volumeSlider->value()); });
    bubble.attach(volumeSlider, {QStringLiteral("Change Volume Level")});
    bubble.attach(volumeLabel, {QStringLiteral("Change Volume Level")});
}

void MusicPlayersPanel::buildPlayer(QWidget* window, int w, HoverHelp& bubble)
{
    // Player w's widgets take names numbered from 1 and sit on the left for w 0 and on the right
    // for w 1; the four buttons step 840 twips to the right.
    const QString n = QString::number(w + 1);
    const double left = w == 0 ? 0 : 6480;
    songLabels[w] = new QLabel(window);
    songLabels[w]->setObjectName("Label" + n);
    songLabels[w]->setStyleSheet(kWhiteOnBlack);
    Twips::place(songLabels[w], QRectF(w == 0 ? 0 : 5040, 2760, 4815, 375));

    positionSliders[w] = new QSlider(Qt::Horizontal, window);
    positionSliders[w]->setObjectName("Slider" + n);
    // The range stays empty until songLoaded gives a length and sync sets the maximum.
    positionSliders[w]->setRange(0, 0);
    Twips::place(positionSliders[w],
                 w == 0 ? QRectF(0, 3120, 3375, 375) : QRectF(6390, 3120, 3425, 375));
    // While the thumb is held positionTick must not move it, so positionTimer stops here and
    // sliderHeld_ keeps sync from starting it again.
    connect(positionSliders[w], &QSlider::sliderPressed, this, [this, w] {
        sliderHeld_[w] = true;
        positionTimer->stop();
    });
    // Dragging shows the time under the thumb rather than the player's own position.
    connect(positionSliders[w], &QSlider::sliderMoved, this,
            [this, w](int value) { showPlayerTime(w, float(value)); });
    connect(positionSliders[w], &QSlider::sliderReleased, this, [this, w] {
        sliderHeld_[w] = false;
        // Release seeks the player to the thumb's value, and the timer restarts only if the engine
        // still wants it.
        playback_.player(w).setCurrentPosition(positionSliders[w]->value());
        if (playback_.positionTimer)
            positionTimer->start();
    });
    bubble.attach(positionSliders[w], {QStringLiteral("Click and drag to move current position")});
    // Along the foot of the slider, beneath its handle's path.
    songBeats[w] = new BeatMarks(window, "SongBeats" + n);
    Twips::place(songBeats[w], w == 0 ? QRectF(0, 3390, 3375, 90) : QRectF(6390, 3390, 3425, 90));

    // boxes[w][b] holds the position box for b 0 and the length box for b 1; names run Text1 and
    // Text2 for player 1, Text3 and Text4 for player 2.
    const QRectF boxes[2][2] = {{{0, 3480, 1815, 285}, {1800, 3480, 1575, 285}},
                                {{6460, 3480, 1815, 285}, {8040, 3480, 1815, 285}}};
    QLineEdit** targets[2] = {&positionBoxes[w], &lengthBoxes[w]};
    for (int b = 0; b < 2; ++b) {
        auto* box = new QLineEdit(window);
        box->setObjectName("Text" + QString::number(w * 2 + b + 1));
        box->setFrame(false);
        box->setReadOnly(true);
        Twips::place(box, boxes[w][b]);
        *targets[b] = box;
    }

    playButtons[w] = button(window, "Play" + n, QStringLiteral("Play"), left, 3720);
    stopButtons[w] = button(window, "Stop" + n,
                            w == 0 ? QStringLiteral("Pause/ Stop") : QStringLiteral("Pause/  Stop"),
                            left + 840, 3720);
    nextSongButtons[w] =
        button(window, "NextSong" + n, QStringLiteral("Next Song"), left + 1680, 3720);
    restartButtons[w] = button(window, "Restart" + n, QStringLiteral("Restart"), left + 2520, 3720);
    // Each button runs its engine call through step, so the window shows the result at once.
    connect(playButtons[w], &QPushButton::clicked, this,
            [this, w] { step([this, w] { playback_.play(w); }); });
    connect(stopButtons[w], &QPushButton::clicked, this,
            [this, w] { step([this, w] { playback_.stopPressed(w); }); });
    connect(nextSongButtons[w], &QPushButton::clicked, this,
            [this, w] { step([this, w] { playback_.nextSong(w); }); });
    connect(restartButtons[w], &QPushButton::clicked, this,
            [this, w] { step([this, w] { playback_.restart(w); }); });
    bubble.attach(playButtons[w], {w == 0 ? QStringLiteral("Click to start music")
                                          : QStringLiteral("Click to play music")});
    bubble.attach(stopButtons[w], {QStringLiteral("Click once to pause, twice to stop")});
    bubble.attach(nextSongButtons[w], {QStringLiteral("Click to start next song")});
    bubble.attach(restartButtons[w], {QStringLiteral("Click to restart song")});
}

void MusicPlayersPanel::step(const std::function<void()>& action)
{
    action();
    sync();
}

void MusicPlayersPanel::showBeats()
{
    for (int w = 0; w < 2; ++w) {
        // The handle's centre runs from half its length in at one end to the same at the other.
        const int inset = positionSliders[w]->style()->pixelMetric(QStyle::PM_SliderLength, nullptr,
                                                                   positionSliders[w]) /
                          2;
        // The marks span the same 0..maximum as the slider, so they follow a change of song
        // length.
        songBeats[w]->setSpan(0, positionSliders[w]->maximum(), inset);
        // An unset beatsOfPlayer gives no beats, and an unset findingBeatsOfPlayer counts as not
        // finding.
        songBeats[w]->setBeats(beatsOfPlayer ? beatsOfPlayer(w) : nullptr,
                               findingBeatsOfPlayer && findingBeatsOfPlayer(w));
    }
}

void MusicPlayersPanel::sync()
{
    for (int w = 0; w < 2; ++w) {
        songLabels[w]->setText(playback_.label[w]);
        // The maximum is set only when it differs, so an unchanged range is left alone.
        if (positionSliders[w]->maximum() != playback_.sliderMaximum[w])
            positionSliders[w]->setMaximum(playback_.sliderMaximum[w]);
    }
    {
        const QSignalBlocker blocker(balanceSlider);
        balanceSlider->setValue(playback_.balance());
    }
    {
        const QSignalBlocker blocker(fadeTransitionCheck);
        fadeTransitionCheck->setChecked(playback_.fade);
    }
    const bool previewing = playback_.transitionRunning();
    viewTransitionButton->setText(previewing ? QStringLiteral("Stop Transition") : kViewCaption);
    // Red while the preview runs, green otherwise.
    SolidButton::paint(viewTransitionButton, previewing ? QColor(0xff, 0, 0) : QColor(0, 0xc0, 0));
    // Each timer should run exactly while its flag holds; positionTimer also stays off while
    // either position thumb is held.
    const std::pair<QTimer*, bool> timers[] = {
        {positionTimer, playback_.positionTimer && !sliderHeld_[0] && !sliderHeld_[1]},
        {nextSongTimer, playback_.nextSongTimer},
        {transitionTimer, previewing},
        {fadeToSecondTimer, playback_.fadingTowards(1)},
        {fadeToFirstTimer, playback_.fadingTowards(0)}};
    for (const auto& [t, on] : timers) {
        // A timer is touched only when its state must change, since starting a running QTimer
        // would restart its interval.
        if (on && !t->isActive())
            t->start();
        else if (!on && t->isActive())
            t->stop();
    }
    showBeats();
    // showLists is optional; without it the lists are not refreshed here.
    if (showLists)
        showLists();
}

void MusicPlayersPanel::showPlayerTime(int which, float t)
{
    const MusicPlayback::TimeTexts texts = playback_.showPlayerTime(which, t);
    positionBoxes[which]->setText(texts.position);
    lengthBoxes[which]->setText(texts.length);
}

void MusicPlayersPanel::positionTick()
{
    for (int w = 0; w < 2; ++w) {
        // Only active players get their time boxes refreshed.
        if (playback_.isActive(w))
            showPlayerTime(w, 0);
    }
    for (int w = 0; w < 2; ++w) {
        if (sliderHeld_[w])
            continue;
        // Every slider not held follows its player, rounded half to even and clamped into range: a
        // position of 250.5 with maximum 200 shows 200.
        const qint64 at = Numbers::roundHalfEven(playback_.player(w).currentPosition());
        positionSliders[w]->setValue(int(
            std::clamp<qint64>(at, positionSliders[w]->minimum(), positionSliders[w]->maximum())));
    }
}

void MusicPlayersPanel::nextSongTick()
{
    step([this] { playback_.checkNextSong(); });
}

void MusicPlayersPanel::stopAll()
{
    // The engine's flags are left as they are, so a later sync may start these timers again.
    for (QTimer* t :
         {positionTimer, nextSongTimer, transitionTimer, fadeToSecondTimer, fadeToFirstTimer})
        t->stop();
}

void MusicPlayersPanel::showNextPicture()
{
    // shownPath_ names the new picture at once, so a picture not yet decoded keeps the old one on
    // screen until pictureLoaded brings it.
    shownPath_ = nextPath_;
    const QPixmap pixmap = pictures_.pixmap(shownPath_, previewPicture->size());
    if (!pixmap.isNull())
        previewPicture->setPixmap(pixmap);
}

void MusicPlayersPanel::loadNextPicture(const QString& path)
{
    nextPath_ = path;
    pictures_.pixmap(path, previewPicture->size()); // decoded ahead of its moment
}

void MusicPlayersPanel::pictureLoaded(const QString& path)
{
    // Only a load for the shown picture changes the preview; a load for nextPath_ is left for
    // showNextPicture to ask for.
    if (path == shownPath_)
        previewPicture->setPixmap(pictures_.pixmap(path, previewPicture->size()));
}
