#include "MusicSlideShow.h"

#include "common/Twips.h"
#include "common/UserMessage.h"
#include "platform/MediaPlayerFactory.h"
#include "viewer/PicturePrefetcher.h"
#include "viewer/StageGeometry.h"
#include "viewer/ViewBox.h"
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
    pictureTimer_->setSingleShot(true);
    connect(pictureTimer_, &QTimer::timeout, this, &MusicSlideShow::onPictureDue);
    balanceTimer_ = new QTimer(this);
    balanceTimer_->setObjectName(QStringLiteral("SliderTimer"));
    balanceTimer_->setInterval(SongCrossFade::ShowFadeTickMs);
    connect(balanceTimer_, &QTimer::timeout, this, [this] {
        engine_.tickBalance();
        afterTicks();
    });

    for (int k = 0; k < int(images_.size()); ++k)
        images_[k] = view.findChild<ViewBox*>(QStringLiteral("Image%1").arg(k + 1));
    cover_ = view.findChild<ViewBox*>(QStringLiteral("Picture1"));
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
    engine_.step(button);
    afterTicks();
}

void MusicSlideShow::loadFromView()
{
    const ViewerState& state = view_.state();
    engine_.load(state.showSongs.mid(0, state.songCount),
                 state.showPictures.mid(0, state.pictureLimit), state.songOverlap,
                 state.pictureDelay);
    style_ = state.orientationStyle;
    size_ = state.size;
    engine_.setOrientation(style_, size_);
    boxes_ = {};
    for (int box = 1; box <= StageGeometry::boxCount(style_); ++box)
        boxes_[box].rect = slotOf(box);
    saved_ = {};
    preloaded_ = {};
    decodingPath_.clear();
    fullSize_ = false;
}

QRectF MusicSlideShow::slotOf(int box) const
{
    return view_.engine().slotOf(box);
}

double MusicSlideShow::SW() const
{
    return Twips::fromPixels(view_.width());
}

double MusicSlideShow::SH() const
{
    return Twips::fromPixels(view_.height());
}

void MusicSlideShow::stageResized()
{
    for (int box = 1; box <= StageGeometry::boxCount(style_); ++box) {
        Box& b = boxes_[box];
        b.rect = size_ == StageGeometry::Size::BestFit
                     ? StageGeometry::bestFit(slotOf(box), b.fitSize)
                     : slotOf(box);
    }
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
    if (ms >= 0 && ms < ClockMs)
        pictureTimer_->start(ms);
    else
        pictureTimer_->stop();
    if (engine_.balanceTickEnabled() != balanceTimer_->isActive())
        engine_.balanceTickEnabled() ? balanceTimer_->start() : balanceTimer_->stop();
    if (!engine_.songTickEnabled())
        clock_->stop();
}

void MusicSlideShow::render()
{
    changed_ = false;
    const int inUse = StageGeometry::boxCount(style_);
    for (int k = 0; k < int(images_.size()); ++k) {
        ViewBox* image = images_[k];
        const Box& box = boxes_[k + 1];
        if (!image)
            continue;
        if (k >= inUse || !box.visible || (fullSize_ && k == 0)) {
            image->hide();
            continue;
        }
        image->setPicture(box.path, box.image);
        Twips::place(image, box.rect);
        image->show();
        image->lower();
    }
    if (cover_ && fullSize_) {
        cover_->setPicture(boxes_[1].path, boxes_[1].image);
        Twips::place(cover_, slotOf(1));
        cover_->show();
        cover_->lower();
    }
    if (pictureArrived_) {
        pictureArrived_ = false;
        emit pictureChanged(boxes_[inUse].path);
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
    if (!QFileInfo(path).isFile())
        return LoadResult::FileNotFound;
    if (QFile file(path); !file.open(QIODevice::ReadOnly))
        return LoadResult::DeviceError;
    prefetcher_->setLayout(size_, slotOf(StageGeometry::boxCount(style_)).size(),
                           Twips::perDevicePixel(&view_));
    decodingPath_ = path;
    prefetcher_->want({path});
    if (prefetcher_->find(path))
        pictureDecoded(path); // the same picture again: decoded already
    return LoadResult::Loaded;
}

void MusicSlideShow::pictureDecoded(const QString& path)
{
    const DecodedPicture* found = prefetcher_->find(path);
    if (path != decodingPath_ || !found)
        return;
    const DecodedPicture decoded = *found;
    decodingPath_.clear();
    // A picture that cannot be shown leaves the one before it in the hidden box.
    if (decoded.check.status == PictureCheck::Ready && !decoded.image.isNull())
        preloaded_ = Box{decoded.path, decoded.image, {}, false, decoded.check.fitSize};
    // Its moment may have come already: the boxes that took it before its pixels were ready get
    // them now, wherever the show has moved it meanwhile.
    bool late = false;
    for (Box* box : {&saved_, &boxes_[1], &boxes_[2], &boxes_[3], &boxes_[4], &boxes_[5],
                     &boxes_[6], &boxes_[7], &boxes_[8]}) {
        if (box->path != decoded.path || !box->image.isNull())
            continue;
        box->path = preloaded_.path;
        box->image = preloaded_.image;
        box->fitSize = preloaded_.fitSize;
        late = true;
    }
    if (late) {
        if (size_ == StageGeometry::Size::BestFit) {
            for (int box = 1; box <= StageGeometry::boxCount(style_); ++box)
                if (boxes_[box].path == preloaded_.path)
                    boxes_[box].rect = StageGeometry::bestFit(slotOf(box), boxes_[box].fitSize);
        }
        changed_ = true;
        render();
    }
}

void MusicSlideShow::showPreloaded(int box)
{
    // Still decoding: the box takes the picture's name now and its pixels when they come.
    const bool waiting = !decodingPath_.isEmpty();
    boxes_[box].path = waiting ? decodingPath_ : preloaded_.path;
    boxes_[box].image = waiting ? QImage() : preloaded_.image;
    boxes_[box].fitSize = waiting ? PictureSize{} : preloaded_.fitSize;
    changed_ = true;
    pictureArrived_ = true;
}

void MusicSlideShow::saveBoxCopy(int box)
{
    saved_ = boxes_[box];
}

void MusicSlideShow::fitBox(int box, const QString&)
{
    // The size is that of the picture the box took, which is the previous one again when the
    // due picture could not be loaded.
    boxes_[box].rect = StageGeometry::bestFit(slotOf(box), boxes_[box].fitSize);
}

void MusicSlideShow::drawFullSizeCentered(const QString&)
{
    // The picture was decoded already drawn at its natural size on a box-sized canvas.
    fullSize_ = true;
}

void MusicSlideShow::showBox(int box)
{
    boxes_[box].visible = true;
}

void MusicSlideShow::takeFromNext(int box, bool fromSavedCopy, bool moveGeometry)
{
    const Box& source = fromSavedCopy ? saved_ : boxes_[box + 1];
    const QRectF rect =
        moveGeometry ? StageGeometry::shifted(source.rect,
                                              StageGeometry::shiftToBox(style_, box, SW(), SH()))
                     : boxes_[box].rect;
    boxes_[box] = source;
    boxes_[box].rect = rect;
    boxes_[box].visible = true;
}
