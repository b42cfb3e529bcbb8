#pragma once

#include "viewer/ShowLook.h"
#include "viewer/StageAnimation.h"
#include "viewer/StageBox.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QList>
#include <QWidget>
#include <functional>

class FramePacer;

// The viewer's stage on screen: the whole window below its toolbar's controls, painted from the
// description of the stage that the show on screen gives it, by the painter the video uses. While
// a box changes by a transition, or pictures move, it paints a frame at the screen's pace.
class StageView : public QWidget
{
    Q_OBJECT
public:
    explicit StageView(QWidget* parent);
    ~StageView() override;

    void setLook(const ShowLook& look);
    // What the stage shows now, and the decoded pixels of its pictures by file; a box whose
    // picture is not among them stays black until it is. secondsToNextChange is when the show
    // expects to change the stage next, negative when it cannot tell: it sets how far pictures
    // move.
    void setStage(const QList<StageBox>& boxes, const QHash<QString, QImage>& pictures,
                  double secondsToNextChange = -1);
    // A new show starts: the next stage is cut to, not changed to by a transition.
    void restart();
    // A paused show's pictures stand still, transitions included.
    void setPaused(bool paused);
    // Where the stage reads the time, in seconds: the screen's own clock unless another is
    // given (a test steps one by hand).
    using Clock = std::function<double()>;
    void setClock(Clock clock) { clockSource_ = std::move(clock); }

    const QList<StageBox>& boxes() const { return boxes_; }
    const QHash<QString, QImage>& pictures() const { return pictures_; }
    // The box of the style that number names, while the stage shows it; null otherwise.
    const StageBox* box(int number) const;
    // The pixels a box shows: null while its picture is not decoded.
    QImage pictureOf(const StageBox& box) const { return pictures_.value(box.path); }
    // Where a box stands, in pixels of the view.
    QRect pixelRectOf(const StageBox& box) const;
    // The stage's clock, in seconds: it stands still while the show is paused.
    double now() const;
    // What the stage paints at the moment of its clock.
    QList<StageLayer> layers() const { return animation_.layersAt(now()); }

signals:
    // The stage was painted (a benchmark times frames by it).
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A frame painted ahead, on a thread of its own, for a moment of the stage's clock.
    struct Composed {
        QImage image;
        double time = 0;
        int generation = 0;
    };
    void scheduleFrames();
    double reading() const;
    void nextFrame();
    void composeAhead(double time);

    QList<StageBox> boxes_;
    QHash<QString, QImage> pictures_;
    StageAnimation animation_;
    QElapsedTimer clock_;
    Clock clockSource_;
    double pausedAt_ = -1; // the clock's reading while paused
    double pausedFor_ = 0; // seconds the clock has stood still
    FramePacer* framePacer_ = nullptr;
    // While the stage moves on the screen's clock, each frame is painted ahead off the UI thread
    // and only copied to the screen at its moment: a frame of two moving pictures costs more
    // than the UI thread can spare between frames. A new stage starts a new generation, and a
    // frame of an earlier one is never shown.
    QFuture<Composed> composing_;
    Composed ready_;
    int generation_ = 0;
};
