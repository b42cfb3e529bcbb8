#include "MusicPlayersPanel.h"

#include "common/Numbers.h"
#include "common/Twips.h"
#include "music/MusicBubbleHelp.h"
#include "music/MusicPictureCache.h"
#include "music/MusicPlayback.h"
#include "platform/MediaPlayer.h"
#include "widgets/PictureControl.h"
#include "widgets/SolidButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace
{

const QString kViewCaption = QStringLiteral("View Transition");
const QString kWhiteOnBlack = QStringLiteral("color: white; background: black;");

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, double left,
                    double top)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    Twips::place(b, QRectF(left, top, 855, 495));
    return b;
}

QTimer* timer(QObject* parent, const char* name, int ms)
{
    auto* t = new QTimer(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(ms);
    return t;
}

} // namespace

MusicPlayersPanel::MusicPlayersPanel(QWidget* window, MusicPlayback& playback,
                                     MusicPictureCache& pictures, MusicBubbleHelp& bubble)
    : QObject(window), playback_(playback), pictures_(pictures)
{
    Timer1 = timer(this, "Timer1", 200);
    NextSongTimer = timer(this, "NextSongTimer", 1000);
    TransitionTimer = timer(this, "TransitionTimer", FastTickMs);
    SliderRightTimer = timer(this, "SliderRightTimer", SongCrossFade::EditorFadeTickMs);
    SliderLeftTimer = timer(this, "SliderLeftTimer", SongCrossFade::EditorFadeTickMs);
    connect(Timer1, &QTimer::timeout, this, &MusicPlayersPanel::positionTick);
    connect(NextSongTimer, &QTimer::timeout, this, &MusicPlayersPanel::nextSongTick);
    for (QTimer* fadeTimer : {SliderRightTimer, SliderLeftTimer})
        connect(fadeTimer, &QTimer::timeout, this, [this] { step([this] { playback_.fadeTick(); }); });
    for (int which = 0; which < 2; ++which)
        connect(&playback_.player(which), &MediaPlayer::loadFinished, this,
                [this, which] { step([this, which] { playback_.songLoaded(which); }); });
    connect(TransitionTimer, &QTimer::timeout, this,
            [this] { playback_.transitionTick(delaySlider ? delaySlider() : 0); });

    for (int which = 0; which < 2; ++which)
        buildPlayer(window, which, bubble);

    Slider3 = new QSlider(Qt::Horizontal, window);
    Slider3->setObjectName(QStringLiteral("Slider3"));
    Slider3->setRange(0, SongCrossFade::BalanceMaximum);
    Slider3->setSingleStep(1);
    Slider3->setPageStep(5);
    Twips::place(Slider3, QRectF(3345, 3720, 3135, 615));
    connect(Slider3, &QSlider::valueChanged, this,
            [this](int value) { playback_.setBalance(value); });
    bubble.attach(Slider3, {QStringLiteral("Click and drag to change balance between songs"), {}});

    ViewTransition = new QPushButton(kViewCaption, window);
    ViewTransition->setObjectName(QStringLiteral("ViewTransition"));
    Twips::place(ViewTransition, QRectF(3360, 3120, 3105, 655));
    connect(ViewTransition, &QPushButton::clicked, this,
            [this] { step([this] { playback_.ViewTransition(); }); });
    bubble.attach(ViewTransition, [this]() -> MusicBubbleHelp::Lines {
        if (ViewTransition->text() == kViewCaption)
            return {QStringLiteral("Click to view picture transition"), {}};
        return {QStringLiteral("Click to stop picture transition"), {}};
    });

    Label8 = new QLabel(QString(30, QLatin1Char(' ')) + QStringLiteral("FADE"), window);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setStyleSheet(QStringLiteral("color: white;"));
    Twips::place(Label8, QRectF(3360, 4320, 3135, 255));
    Image6 = new PictureControl(window, QStringLiteral("Image6"));
    Image6->setAccessibleName(tr("Picture now shown"));
    Twips::place(Image6, QRectF(3360, 4560, 3135, 2775));
    Image6->setPixmap(MusicPictureCache::emptyImage(Image6->size()));
    connect(&pictures_, &MusicPictureCache::loaded, this, &MusicPlayersPanel::pictureLoaded);

    FadeTransitionCheck = new QCheckBox(QStringLiteral(" Fade Transition"), window);
    FadeTransitionCheck->setObjectName(QStringLiteral("FadeTransitionCheck"));
    FadeTransitionCheck->setChecked(true);
    Twips::place(FadeTransitionCheck, QRectF(4080, 520, 1815, 195));
    connect(FadeTransitionCheck, &QCheckBox::toggled, this,
            [this](bool checked) { playback_.fade = checked; });
    bubble.attach(FadeTransitionCheck,
                  {QStringLiteral("Check to have music fade in and out."), {}});

    VolumeLabel = new QLabel(QStringLiteral(" Volume"), window);
    VolumeLabel->setObjectName(QStringLiteral("VolumeLabel"));
    Twips::place(VolumeLabel, QRectF(6360, 480, 1095, 255));
    Slider5 = new QSlider(Qt::Horizontal, window);
    Slider5->setObjectName(QStringLiteral("Slider5"));
    Slider5->setRange(0, 5000);
    Slider5->setValue(5000);
    Slider5->setSingleStep(250);
    Slider5->setPageStep(500);
    Twips::place(Slider5, QRectF(7320, 550, 2415, 135));
    connect(Slider5, &QSlider::valueChanged, this,
            [this](int value) { playback_.setVolume(value); });
    connect(Slider5, &QSlider::sliderPressed, this,
            [this] { playback_.setVolume(Slider5->value()); });
    bubble.attach(Slider5, {QStringLiteral("Change Volume Level"), {}});
    bubble.attach(VolumeLabel, {QStringLiteral("Change Volume Level"), {}});
}

void MusicPlayersPanel::buildPlayer(QWidget* window, int w, MusicBubbleHelp& bubble)
{
    const QString n = QString::number(w + 1);
    const double left = w == 0 ? 0 : 6480;
    SongLabel[w] = new QLabel(window);
    SongLabel[w]->setObjectName("Label" + n);
    SongLabel[w]->setStyleSheet(kWhiteOnBlack);
    Twips::place(SongLabel[w], QRectF(w == 0 ? 0 : 5040, 2760, 4815, 375));

    Position[w] = new QSlider(Qt::Horizontal, window);
    Position[w]->setObjectName("Slider" + n);
    Position[w]->setRange(0, 0);
    Twips::place(Position[w], w == 0 ? QRectF(0, 3120, 3375, 375) : QRectF(6390, 3120, 3425, 375));
    connect(Position[w], &QSlider::sliderPressed, this, [this, w] {
        sliderHeld_[w] = true;
        Timer1->stop();
    });
    connect(Position[w], &QSlider::sliderMoved, this,
            [this, w](int value) { ShowPlayerTime(w, float(value)); });
    connect(Position[w], &QSlider::sliderReleased, this, [this, w] {
        sliderHeld_[w] = false;
        playback_.player(w).setCurrentPosition(Position[w]->value());
        if (playback_.positionTimer)
            Timer1->start();
    });
    bubble.attach(Position[w], {QStringLiteral("Click and drag to move current position"), {}});

    const QRectF boxes[2][2] = {{{0, 3480, 1815, 285}, {1800, 3480, 1575, 285}},
                                {{6460, 3480, 1815, 285}, {8040, 3480, 1815, 285}}};
    QLineEdit** targets[2] = {&TimeBox[w], &LengthBox[w]};
    for (int b = 0; b < 2; ++b) {
        auto* box = new QLineEdit(window);
        box->setObjectName("Text" + QString::number(w * 2 + b + 1));
        box->setFrame(false);
        box->setReadOnly(true);
        Twips::place(box, boxes[w][b]);
        *targets[b] = box;
    }

    Play[w] = button(window, "Play" + n, QStringLiteral("Play"), left, 3720);
    Stop[w] = button(window, "Stop" + n,
                     w == 0 ? QStringLiteral("Pause/ Stop") : QStringLiteral("Pause/  Stop"),
                     left + 840, 3720);
    NextSong[w] = button(window, "NextSong" + n, QStringLiteral("Next Song"), left + 1680, 3720);
    Restart[w] = button(window, "Restart" + n, QStringLiteral("Restart"), left + 2520, 3720);
    connect(Play[w], &QPushButton::clicked, this,
            [this, w] { step([this, w] { playback_.Play(w); }); });
    connect(Stop[w], &QPushButton::clicked, this,
            [this, w] { step([this, w] { playback_.StopPressed(w); }); });
    connect(NextSong[w], &QPushButton::clicked, this,
            [this, w] { step([this, w] { playback_.NextSong(w); }); });
    connect(Restart[w], &QPushButton::clicked, this,
            [this, w] { step([this, w] { playback_.Restart(w); }); });
    bubble.attach(Play[w], {w == 0 ? QStringLiteral("Click to start music")
                                   : QStringLiteral("Click to play music"),
                            {}});
    bubble.attach(Stop[w], {QStringLiteral("Click once to pause, twice to stop"), {}});
    bubble.attach(NextSong[w], {QStringLiteral("Click to start next song"), {}});
    bubble.attach(Restart[w], {QStringLiteral("Click to restart song"), {}});
}

void MusicPlayersPanel::step(const std::function<void()>& action)
{
    action();
    sync();
}

void MusicPlayersPanel::sync()
{
    for (int w = 0; w < 2; ++w) {
        SongLabel[w]->setText(playback_.label[w]);
        if (Position[w]->maximum() != playback_.sliderMaximum[w])
            Position[w]->setMaximum(playback_.sliderMaximum[w]);
    }
    {
        const QSignalBlocker blocker(Slider3);
        Slider3->setValue(playback_.balance());
    }
    {
        const QSignalBlocker blocker(FadeTransitionCheck);
        FadeTransitionCheck->setChecked(playback_.fade);
    }
    const bool previewing = playback_.transitionRunning();
    ViewTransition->setText(previewing ? QStringLiteral("Stop Transition") : kViewCaption);
    SolidButton::paint(ViewTransition, previewing ? QColor(0xff, 0, 0) : QColor(0, 0xc0, 0));
    const std::pair<QTimer*, bool> timers[] = {
        {Timer1, playback_.positionTimer && !sliderHeld_[0] && !sliderHeld_[1]},
        {NextSongTimer, playback_.nextSongTimer},
        {TransitionTimer, previewing},
        {SliderRightTimer, playback_.fadingTowards(1)},
        {SliderLeftTimer, playback_.fadingTowards(0)}};
    for (const auto& [t, on] : timers) {
        if (on && !t->isActive())
            t->start();
        else if (!on && t->isActive())
            t->stop();
    }
    if (showLists)
        showLists();
}

void MusicPlayersPanel::ShowPlayerTime(int which, float t)
{
    const MusicPlayback::TimeTexts texts = playback_.ShowPlayerTime(which, t);
    TimeBox[which]->setText(texts.position);
    LengthBox[which]->setText(texts.length);
}

void MusicPlayersPanel::positionTick()
{
    for (int w = 0; w < 2; ++w) {
        if (playback_.isActive(w))
            ShowPlayerTime(w, 0);
    }
    for (int w = 0; w < 2; ++w) {
        if (sliderHeld_[w])
            continue;
        const qint64 at = Numbers::RoundHalfEven(playback_.player(w).CurrentPosition());
        Position[w]->setValue(
            int(std::clamp<qint64>(at, Position[w]->minimum(), Position[w]->maximum())));
    }
}

void MusicPlayersPanel::nextSongTick()
{
    step([this] { playback_.CheckNextSong(); });
}

void MusicPlayersPanel::stopAll()
{
    for (QTimer* t : {Timer1, NextSongTimer, TransitionTimer, SliderRightTimer, SliderLeftTimer})
        t->stop();
}

void MusicPlayersPanel::showNextPicture()
{
    shownPath_ = nextPath_;
    const QPixmap pixmap = pictures_.pixmap(shownPath_, Image6->size());
    if (!pixmap.isNull())
        Image6->setPixmap(pixmap);
}

void MusicPlayersPanel::loadNextPicture(const QString& path)
{
    nextPath_ = path;
    pictures_.pixmap(path, Image6->size()); // decoded ahead of its moment
}

void MusicPlayersPanel::pictureLoaded(const QString& path)
{
    if (path == shownPath_)
        Image6->setPixmap(pictures_.pixmap(path, Image6->size()));
}
