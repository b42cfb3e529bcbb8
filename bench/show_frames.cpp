// How smoothly the live show draws its transitions and motion: the real viewer plays a show of
// camera-sized JPEGs (the corpus of BenchCorpus) full screen at 1920 x 1080, a new picture every
// three seconds, and every paint of its stage is timed for a minute. Prints, for style 1 and
// style 6 with Dissolve and motion on, the frames a second, the 50th and 95th percentile and the
// longest frame time, and the frames dropped at a 60-Hz screen's pace.
// The same frames are then counted as a display with a vertical sync would show them (below).
// Run on an X server, so that getting each frame to the screen is counted:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_show_frames [seconds]
#include "BenchCorpus.h"
#include "pictures/PictureMemory.h"
#include "viewer/StageView.h"
#include "viewer/ViewerWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

constexpr double ScreenFrameMs = 1000.0 / 60.0;

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(p * double(values.size()))));
}

// The frames as a 60-Hz display with a vertical sync would show them: each frame reaches the
// screen at the first refresh after it is painted. Xvfb has no refresh of its own, so the
// refreshes are set where such a display's would serve this pacer best, half a period after the
// frames' median phase. Returns the times between the frames shown; a frame overtaken by the next
// before a refresh is never shown and adds to skipped.
std::vector<double> asShownAt60Hz(const std::vector<double>& paintedAt, long& skipped)
{
    std::vector<double> phases;
    for (double at : paintedAt)
        phases.push_back(std::fmod(at, ScreenFrameMs));
    // The median of a phase that may wrap round the period: measured about the first frame's.
    const double first = phases.empty() ? 0 : phases.front();
    for (double& phase : phases)
        phase = std::remainder(phase - first, ScreenFrameMs);
    const double refreshPhase = first + percentile(phases, 0.5) + ScreenFrameMs / 2;
    std::vector<double> shown;
    long lastRefresh = -1;
    for (double at : paintedAt) {
        const long refresh = long(std::ceil((at - refreshPhase) / ScreenFrameMs));
        if (lastRefresh >= 0 && refresh == lastRefresh)
            ++skipped;
        else if (lastRefresh >= 0)
            shown.push_back(double(refresh - lastRefresh) * ScreenFrameMs);
        lastRefresh = refresh;
    }
    return shown;
}

// When the stage's paint event begins.
class PaintStart : public QObject
{
public:
    explicit PaintStart(QElapsedTimer& clock) : clock_(clock) {}
    double at = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            at = double(clock_.nsecsElapsed()) / 1e6;
        return false;
    }

private:
    QElapsedTimer& clock_;
};

void measure(const QStringList& pictures, StageGeometry::Style style, StageGeometry::Size size,
             double seconds)
{
    QWidget owner;
    owner.resize(800, 600);
    ViewerWindow viewer(owner);
    viewer.resize(1920, 1080);
    viewer.show();
    ViewerState& state = viewer.state();
    state.clearPlaylist();
    state.showPictures.clear();
    for (const QString& path : pictures)
        state.showPictures.append({path, 0, {}, 0.0});
    state.pictureCount = qint16(pictures.size());
    ShowLook look;
    look.style = style;
    look.size = size;
    look.transition = ShowLook::Transition::Dissolve;
    look.motion = true;
    state.takeLook(look);
    viewer.findChild<QSlider*>(QStringLiteral("SpeedSlider"))->setValue(30); // 3 s a picture

    std::vector<double> frames;
    std::vector<double> paintedAt;
    std::vector<double> paints;
    QElapsedTimer clock;
    double last = -1;
    PaintStart paintStart(clock);
    viewer.stageView().installEventFilter(&paintStart);
    QObject::connect(&viewer.stageView(), &StageView::painted, &viewer, [&] {
        const double now = double(clock.nsecsElapsed()) / 1e6;
        if (last >= 0)
            frames.push_back(now - last);
        paintedAt.push_back(now);
        paints.push_back(now - paintStart.at);
        last = now;
    });
    viewer.play();
    // The first pictures are decoded before the show is timed.
    QEventLoop settle;
    QTimer::singleShot(3000, &settle, &QEventLoop::quit);
    settle.exec();
    frames.clear();
    paintedAt.clear();
    paints.clear();
    last = -1;
    clock.start();
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    viewer.close();

    long dropped = 0;
    for (double frame : frames)
        dropped += std::max(0L, std::lround(frame / ScreenFrameMs) - 1);
    // Over the time the frames were painted in: the loop ends on a timer that may come late.
    const double total = paintedAt.back() - paintedAt.front();
    std::printf(
        "style %d: %zu frames in %.1f s, %.1f frames/s; frame time p50 %.1f ms, p95 %.1f "
        "ms, longest %.1f ms; dropped at 60 Hz: %ld; painting a frame p50 %.1f ms, p95 %.1f "
        "ms\n",
        int(style), frames.size(), total / 1000, frames.size() * 1000.0 / total,
        percentile(frames, 0.5), percentile(frames, 0.95),
        *std::max_element(frames.begin(), frames.end()), dropped, percentile(paints, 0.5),
        percentile(paints, 0.95));
    long skipped = 0;
    const std::vector<double> shown = asShownAt60Hz(paintedAt, skipped);
    long missed = 0;
    for (double frame : shown)
        missed += std::lround(frame / ScreenFrameMs) - 1;
    std::printf(
        "  as a 60-Hz display with a vertical sync would show them: frame time p50 %.1f ms, "
        "p95 %.1f ms; refreshes that showed no new frame: %ld of %ld; frames never shown: "
        "%ld\n",
        percentile(shown, 0.5), percentile(shown, 0.95), missed,
        long(std::lround(total / ScreenFrameMs)), skipped);
}

} // namespace

int main(int argc, char** argv)
{
    PictureMemory::keepFreedBlocks(); // as the program does
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(vistamare);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    const QStringList pictures = BenchCorpus::jpegs(BenchCorpus::defaultCount()).mid(0, 40);
    if (pictures.isEmpty()) {
        std::printf("no corpus (ImageMagick is missing)\n");
        return 1;
    }
    std::printf("Dissolve (1 s) and motion on, %s ... (%lld pictures), %g s each style\n",
                qPrintable(pictures.first()), qlonglong(pictures.size()), seconds);
    measure(pictures, StageGeometry::OneBox, StageGeometry::Size::FitToOrientationStyle, seconds);
    measure(pictures, StageGeometry::EightInTwoRows, StageGeometry::Size::BestFit, seconds);
    return 0;
}
