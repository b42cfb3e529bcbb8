/*
 * Connects MusicShowEngine to Qt timers, the stage view and the picture prefetcher. The song
 * clock, a single-shot picture timer and the balance timer each call an engine tick and then
 * afterTicks. afterTicks redraws changed boxes, re-arms the picture timer from the engine's next
 * due time and starts or stops the other timers to match the engine. As the engine's box model,
 * this object preloads pictures through the prefetcher and finishes each preload when its decode
 * arrives.
 */
#include "MusicSlideShow.h"

#include "common/Twips.h"
#include "common/UserMessage.h"
#include "platform/MediaPlayerFactory.h"
#include "viewer/PicturePrefetcher.h"
#include "viewer/StageView.h"
#include "viewer/ViewerWindow.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace
{

// The sequencer's pace, and the longest wait for a picture that nothing announced (a seek, a
// new song); a picture due sooner gets its own single-shot timer.
constexpr int ClockMs = MusicShowEngine::SequencerTickMs;

} // namespace

// engine_ takes references to both players, so it must stay declared after player1_ and player2_;
// being destroyed first, it never outlives them.
MusicSlideShow::MusicSlideShow(ViewerWindow& view)
    : QObject(&view), view_(view), player1_(MediaPlayerFactory::createMediaPlayer()),
      player2_(MediaPlayerFactory::createMediaPlayer()), engine_(*player1_, *player2_, *this)
{
    player1_->setObjectName(QStringLiteral("MediaPlayer1"));
    player2_->setObjectName(QStringLiteral("MediaPlayer2"));
    engine_.setMessageSink([this](const QString& text) { tell(text); });
    prefetcher_ = new PicturePrefetcher(this);
    connect(prefetcher_, &PicturePrefetcher::decoded, this, &MusicSlideShow::pictureDecoded);

    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("NextSongTimer"));
    clock_->setTimerType(Qt::PreciseTimer);
    clock_->setInterval(ClockMs);
    connect(clock_, &QTimer::timeout, this, &MusicSlideShow::onClock);
    pictureTimer_ = new QTimer(this);
    pictureTimer_->setObjectName(QStringLiteral("ViewPlayListWithMusicTimer"));
    pictureTimer_->setTimerType(Qt::PreciseTimer);
    // Single-shot: afterTicks arms it only for a picture due sooner than one clock period, and
    // later ones are left to the clock.
    pictureTimer_->setSingleShot(true);
    connect(pictureTimer_, &QTimer::timeout, this, &MusicSlideShow::onPictureDue);
    balanceTimer_ = new QTimer(this);
    balanceTimer_->setObjectName(QStringLiteral("SliderTimer"));
    balanceTimer_->setInterval(SongCrossFade::ShowFadeTickMs);
    connect(balanceTimer_, &QTimer::timeout, this, [this] {
        engine_.tickBalance();
        afterTicks();
    });
}

MusicSlideShow::~MusicSlideShow() = default;

void MusicSlideShow::start()
{
    if (engine_.restartPending())
        loadFromView();
    engine_.play();
    clock_->start();
    // The window hid every box to prepare its stage; a show going on after a pause puts its
    // pictures back at once rather than at the next picture's moment.
    changed_ = true;
    // Ticking now, instead of after the first 25 ms period, lets afterTicks render straight away
    // because changed_ is set.
    onClock();
}

void MusicSlideShow::pause()
{
    engine_.pause();
    afterTicks();
}

void MusicSlideShow::stop()
{
    engine_.stop();
    afterTicks();
}

bool MusicSlideShow::running() const
{
    return engine_.pictureTickEnabled();
}

void MusicSlideShow::step(StepButton button)
{
    // The bool from step is not needed: afterTicks re-reads the engine either way, since a step
    // may change when the next picture falls due.
    engine_.step(button);
    afterTicks();
}

void MusicSlideShow::loadFromView()
{
    const ViewerState& state = view_.state();
    engine_.load(state.showSongs.mid(0, state.songCount),
                 state.showPictures.mid(0, state.pictureCount), state.fade, state.pictureDelay);
    size_ = state.size;
    engine_.setOrientation(state.orientationStyle, size_);
    reset(state.orientationStyle, size_);
}

StageGeometry::Stage MusicSlideShow::stageArea() const
{
    return view_.engine().stageArea();
}

void MusicSlideShow::stageResized()
{
    resize();
    changed_ = true;
    render();
}

void MusicSlideShow::onClock()
{
    engine_.tickSongs();
    if (engine_.pictureTickEnabled())
        engine_.tickPictures();
    afterTicks();
}

void MusicSlideShow::onPictureDue()
{
    if (engine_.pictureTickEnabled())
        engine_.tickPictures();
    afterTicks();
}

void MusicSlideShow::afterTicks()
{
    if (changed_)
        render();
    const int ms = engine_.msUntilNextPicture();
    // Worked case: a picture due in 10 ms arms the single-shot timer for 10 ms. One due in 40 ms
    // stops it, and the clock tick 25 ms later finds 15 ms left and arms it then. A -1 stops it
    // until a seek or a new song.
    if (ms >= 0 && ms < ClockMs)
        pictureTimer_->start(ms);
    else
        pictureTimer_->stop();
    // Compared first because QTimer::start restarts a running timer, which would keep pushing back
    // the next cross-fade step.
    if (engine_.balanceTickEnabled() != balanceTimer_->isActive())
        engine_.balanceTickEnabled() ? balanceTimer_->start() : balanceTimer_->stop();
    if (!engine_.songTickEnabled())
        clock_->stop();
}

void MusicSlideShow::render()
{
    changed_ = false;
    QHash<QString, QImage> pictures;
    for (int k = 1; k <= boxCount(); ++k)
        if (!box(k).image.isNull())
            pictures.insert(box(k).path, box(k).image);
    const int ms = engine_.msUntilNextPicture();
    view_.stageView().setStage(stage(), pictures, ms >= 0 ? ms / 1000.0 : -1);
    // pictureChanged follows setStage so listeners see the boxes already updated; it reports the
    // newest box, the one an arriving picture enters.
    if (pictureArrived_) {
        pictureArrived_ = false;
        emit pictureChanged(box(boxCount()).path);
    }
}

void MusicSlideShow::tell(const QString& text)
{
    // The show goes on while the message waits for its OK.
    auto* box = new QMessageBox(QMessageBox::Warning, UserMessage::DefaultTitle, text,
                                QMessageBox::Ok, &view_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

MusicShowBoxes::LoadResult MusicSlideShow::preload(const QString& path)
{
    // The two checks tell a missing file apart from one that exists but will not open, before any
    // decode is asked for.
    if (!QFileInfo(path).isFile())
        return LoadResult::FileNotFound;
    if (QFile file(path); !file.open(QIODevice::ReadOnly))
        return LoadResult::DeviceError;
    prefetcher_->setLayout(size_, view_.state().decodeSlot(slotOf(boxCount()).size()),
                           Twips::perDevicePixel(&view_));
    startPreload(path);
    // The pictures boxes still wait for stay wanted: the next one may be asked for before the
    // one whose moment has just come is decoded.
    prefetcher_->want(awaitedPaths() << path);
    // A path already in the prefetcher's store brings no new decoded signal, so the preload is
    // finished here.
    if (prefetcher_->find(path))
        pictureDecoded(path); // the same picture again: decoded already
    return LoadResult::Loaded;
}

void MusicSlideShow::pictureDecoded(const QString& path)
{
    const BoxPicture* found = prefetcher_->find(path);
    // Decodes that are neither the preload nor an awaited box's picture, such as one the show has
    // moved past, are dropped.
    if (!found || (path != preloading() && !awaitedPaths().contains(path)))
        return;
    const BoxPicture decoded = *found;
    const bool canBeShown = decoded.check.status == PictureCheck::Ready && !decoded.image.isNull();
    if (finishPreload(path, canBeShown, decoded.check.fitSize, decoded.image)) {
        changed_ = true;
        render();
    }
}

void MusicSlideShow::showPreloaded(int box)
{
    MusicShowBoxModel::showPreloaded(box);
    // The next render redraws the stage and, because pictureArrived_ is set, emits pictureChanged
    // for the picture that just took its box.
    changed_ = true;
    pictureArrived_ = true;
}
