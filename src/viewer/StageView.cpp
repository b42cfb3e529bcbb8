#include "StageView.h"

#include "common/Twips.h"
#include "viewer/FramePacer.h"
#include "viewer/StagePainter.h"

#include <QPainter>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

namespace
{

// The one thread that paints the stage's frames ahead.
QThreadPool& frameThread()
{
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

} // namespace

StageView::StageView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Stage"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    clock_.start();
    framePacer_ = new FramePacer(this);
    framePacer_->setObjectName(QStringLiteral("StageFramePacer"));
    connect(framePacer_, &FramePacer::frameDue, this, &StageView::nextFrame);
}

StageView::~StageView()
{
    if (composing_.isValid())
        composing_.waitForFinished();
}

void StageView::composeAhead(double time)
{
    // The copies hold the same pixels (shared, never written) and the stage as it stands now.
    const QList<StageLayer> layers = animation_.layersAt(time);
    const QHash<QString, QImage> pictures = pictures_;
    const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
    const double ratio = devicePixelRatioF();
    const QRect area = rect();
    const int generation = generation_;
    composing_ = QtConcurrent::run(&frameThread(), [=] {
        QImage frame(pixels, QImage::Format_RGB32);
        frame.setDevicePixelRatio(ratio);
        QPainter painter(&frame);
        StagePainter::paint(painter, area, layers, Twips::perPixel(),
                            [&pictures](const StageBox& box) { return pictures.value(box.path); });
        painter.end();
        return Composed{frame, time, generation};
    });
}

void StageView::nextFrame()
{
    const double time = now();
    const double frame = FramePacer::FrameSeconds;
    if (!clockSource_ && (!composing_.isValid() || composing_.isFinished())) {
        if (composing_.isValid())
            ready_ = composing_.result();
        composeAhead(time + frame);
    }
    update();
    scheduleFrames();
}

void StageView::setLook(const ShowLook& look)
{
    animation_.setLook(look);
    scheduleFrames();
}

double StageView::reading() const
{
    return clockSource_ ? clockSource_() : double(clock_.nsecsElapsed()) / 1e9;
}

double StageView::now() const
{
    if (pausedAt_ >= 0)
        return pausedAt_;
    return reading() - pausedFor_;
}

void StageView::setPaused(bool paused)
{
    if (paused == (pausedAt_ >= 0))
        return;
    if (paused) {
        pausedAt_ = now();
    } else {
        pausedFor_ = reading() - pausedAt_;
        pausedAt_ = -1;
    }
    scheduleFrames();
}

void StageView::restart()
{
    animation_.clear();
}

void StageView::setStage(const QList<StageBox>& boxes, const QHash<QString, QImage>& pictures,
                         double secondsToNextChange)
{
    if (boxes == boxes_ && pictures.size() == pictures_.size()) {
        bool same = true;
        for (auto it = pictures.cbegin(); same && it != pictures.cend(); ++it)
            same = pictures_.value(it.key()).cacheKey() == it.value().cacheKey();
        if (same)
            return;
    }
    const double time = now();
    // A box changes once its new picture can be shown: until then the old one stays.
    QList<StageBox> shown;
    for (const StageBox& box : boxes) {
        if (box.path.isEmpty() || pictures.contains(box.path))
            shown.append(box);
        else if (const StageBox* before = animation_.shown(box.number);
                 before && pictures_.contains(before->path))
            shown.append(*before);
    }
    // A paused show stepped by hand shows the picture it steps to: a transition would stand
    // still at its start, the old picture, until the show plays again.
    const bool paused = pausedAt_ >= 0;
    animation_.change(time, shown, secondsToNextChange >= 0 ? time + secondsToNextChange : -1,
                      paused);
    // The pictures going out stay until their transition is over.
    QHash<QString, QImage> kept = pictures;
    QList<StageBox> painted = animation_.outgoing(time);
    painted.append(shown);
    for (const StageBox& box : painted)
        if (!kept.contains(box.path) && pictures_.contains(box.path))
            kept.insert(box.path, pictures_.value(box.path));
    boxes_ = boxes;
    pictures_ = kept;
    ++generation_;
    if (framePacer_->isActive() && !clockSource_ &&
        (!composing_.isValid() || composing_.isFinished())) {
        if (composing_.isValid())
            ready_ = composing_.result();
        composeAhead(time);
    }
    update();
    scheduleFrames();
}

void StageView::scheduleFrames()
{
    const bool moving = pausedAt_ < 0 && animation_.movingAt(now());
    if (moving && !framePacer_->isActive())
        framePacer_->start();
    else if (!moving)
        framePacer_->stop();
}

const StageBox* StageView::box(int number) const
{
    for (const StageBox& box : boxes_)
        if (box.number == number)
            return &box;
    return nullptr;
}

QRect StageView::pixelRectOf(const StageBox& box) const
{
    return StagePainter::pixelRect(box.rect, Twips::perPixel());
}

void StageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double time = now();
    // A frame painted ahead serves when it is of this stage and of this moment, within two
    // frames: shown a frame late, it still costs the UI thread only its copy to the screen.
    // A stage that has just changed while it moves keeps its last frame until the first of the
    // new one is painted ahead, a frame later: painted here, it would hold up the next frames.
    const bool fits = ready_.image.size() == (QSizeF(size()) * devicePixelRatioF()).toSize();
    const bool changing = ready_.generation != generation_ && composing_.isValid() &&
                          !composing_.isFinished() && std::abs(ready_.time - time) <= 0.1;
    const bool ahead = framePacer_->isActive() && fits &&
                       ((ready_.generation == generation_ &&
                         std::abs(ready_.time - time) <= 2 * FramePacer::FrameSeconds) ||
                        changing);
    if (ahead)
        painter.drawImage(rect(), ready_.image);
    else
        StagePainter::paint(painter, rect(), animation_.layersAt(time), Twips::perPixel(),
                            [this](const StageBox& box) { return pictureOf(box); });
    emit painted();
}
