#include "ExportFixture.h"
#include "TestRegistry.h"
#include "VideoProbe.h"
#include "common/Twips.h"
#include "export/ShowTimeline.h"
#include "export/VideoExport.h"
#include "viewer/BoxPictures.h"
#include "viewer/StageView.h"

#include <QPainter>
#include <QTest>
#include <cmath>

Q_DECLARE_METATYPE(ShowLook)

namespace
{

constexpr QSize ComparedFrame(320, 180);
constexpr int ComparedFps = 25;

// A picture with detail everywhere, so that a picture drawn a little off, larger or moved, or at
// another moment of its transition, differs from the right one.
void writeDetailedPicture(const QString& path, int hue)
{
    QImage image(400, 300, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, 400, 300);
    gradient.setColorAt(0, QColor::fromHsv(hue, 220, 250));
    gradient.setColorAt(1, QColor::fromHsv((hue + 120) % 360, 200, 90));
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::white, 6));
    for (int x = 0; x < 400; x += 50)
        painter.drawLine(x, 0, 400 - x, 300);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPoint(130, 110), 45, 45);
    painter.end();
    QVERIFY(image.save(path, "PNG"));
}

// How far two frames differ: the mean of every pixel's largest channel difference, seen from a
// little way off (a quarter of the size), so that the video's compression of sharp edges counts
// for little and a picture at another moment or in another place for much.
double meanDifference(const QImage& one, const QImage& other)
{
    const auto distant = [](const QImage& frame) {
        return frame.convertToFormat(QImage::Format_RGB32)
            .scaled(frame.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage a = distant(one);
    const QImage b = distant(other);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return sum / (a.width() * a.height());
}

ShowLook comparedLook(StageGeometry::Style style, ShowLook::Transition transition, bool motion)
{
    ShowLook look;
    look.style = style;
    look.transition = transition;
    look.motion = motion;
    look.transitionSeconds = 1.0;
    look.paceSeconds = 2.0;
    return look;
}

} // namespace

// The video is the show as the screen shows it: the same moment of a show, painted by the
// viewer's stage on screen and read back from the exported video, is the same picture.
class LiveAndVideoTest : public QObject
{
    Q_OBJECT
private slots:
    void sameMomentBothWays_data()
    {
        using T = ShowLook::Transition;
        using S = StageGeometry::Style;
        QTest::addColumn<ShowLook>("look");
        QTest::addColumn<int>("frame"); // at 25 frames a second
        QTest::newRow("dissolve, half way") << comparedLook(S::OneBox, T::Dissolve, false) << 62;
        QTest::newRow("fade through black, a quarter")
            << comparedLook(S::OneBox, T::FadeThroughBlack, false) << 106;
        QTest::newRow("push, a third") << comparedLook(S::TwoSideBySide, T::Push, false) << 58;
        QTest::newRow("motion alone") << comparedLook(S::OneBox, T::None, true) << 80;
        QTest::newRow("dissolve and motion, four boxes")
            << comparedLook(S::FourInTwoRows, T::Dissolve, true) << 115;
    }
    void sameMomentBothWays()
    {
        QFETCH(ShowLook, look);
        QFETCH(int, frame);
        const double time = double(frame) / ComparedFps;
        QTemporaryDir dir;
        ViewerState show;
        show.showPictures.clear();
        for (int k = 0; k < 6; ++k) {
            const QString path = dir.filePath(QStringLiteral("p%1.png").arg(k));
            writeDetailedPicture(path, k * 55);
            show.showPictures.append({path, 0, {}, 0.0});
        }
        show.pictureCount = qint16(show.showPictures.size());
        ExportSettings settings;
        settings.look = look;
        settings.width = ComparedFrame.width();
        settings.height = ComparedFrame.height();
        settings.fps = ComparedFps;
        settings.quality = ExportSettings::Quality::Best; // the least loss to tell apart
        settings.outputPath = dir.filePath("show.mp4");

        const std::atomic<bool> never{false};
        const VideoExport::Result result = VideoExport(show, settings).run({}, never);
        QVERIFY2(result.ok, qPrintable(result.error));
        VideoProbe video;
        QVERIFY(video.open(settings.outputPath));
        QVERIFY(frame < video.frames.size());
        const QImage fromVideo = video.frames.at(frame);

        // The screen: the viewer's stage, told of each change at its moment on a clock stepped
        // by hand, its pictures decoded as the live show decodes them.
        QVERIFY(qFuzzyCompare(Twips::perPixel(), ExportSettings::FrameTwipsPerPixel));
        const ShowTimeline timeline = ShowTimeline::build(show, settings, {});
        StageView stage(nullptr);
        stage.resize(ComparedFrame);
        double clock = 0;
        stage.setClock([&clock] { return clock; });
        stage.setLook(look);
        const int shown = timeline.stageAt(time);
        for (int k = 0; k <= shown; ++k) {
            const StageChange& change = timeline.stages().at(k);
            QHash<QString, QImage> pictures;
            for (const StageBox& box : change.boxes) {
                ViewerState decoding;
                decoding.size = look.size;
                decoding.motion = look.motion;
                const BoxPicture picture = decodeForBox(
                    {box.path, look.size, decoding.decodeSlot(box.rect.size()), Twips::perPixel()});
                pictures.insert(box.path, picture.image);
            }
            clock = change.time;
            const double next =
                k + 1 < timeline.stages().size() ? timeline.stages().at(k + 1).time : -1;
            stage.setStage(change.boxes, pictures, next >= 0 ? next - change.time : -1);
        }
        clock = time;
        const QImage onScreen = stage.grab().toImage();

        // The video's frames are compressed: a small difference is its loss, not another
        // picture. Another moment of a change differs several times more.
        const double difference = meanDifference(onScreen, fromVideo);
        if (difference > 5.0) {
            onScreen.save(dir.filePath("screen.png"));
            fromVideo.save(dir.filePath("video.png"));
            dir.setAutoRemove(false);
        }
        QVERIFY2(difference <= 5.0, qPrintable(QStringLiteral("frames differ by %1 on average (%2)")
                                                   .arg(difference)
                                                   .arg(dir.path())));
        // And the moment is one where the stage is changing, not at rest.
        clock += 0.3;
        QVERIFY(meanDifference(stage.grab().toImage(), onScreen) > 3 * difference);
    }

    // In a show with music a picture's time is the moment it begins to come in: the fixture's
    // green picture is due at 3 s of the first song, with a one-second dissolve from the red one.
    void aMusicPictureBeginsToComeInAtItsTime_data()
    {
        QTest::addColumn<double>("time");
        QTest::addColumn<QColor>("expected");
        const QColor red = QColor::fromRgb(ExportFixture::Red);
        const QColor green = QColor::fromRgb(ExportFixture::Green);
        QTest::newRow("just before: the red one") << 2.97 << red;
        QTest::newRow("half way") << 3.5
                                  << QColor((red.red() + green.red()) / 2,
                                            (red.green() + green.green()) / 2,
                                            (red.blue() + green.blue()) / 2);
        QTest::newRow("come in: the green one") << 4.04 << green;
    }
    void aMusicPictureBeginsToComeInAtItsTime()
    {
        QFETCH(double, time);
        QFETCH(QColor, expected);
        const ExportFixture::MusicShow fixture;
        ExportSettings settings = fixture.settings(fixture.dir.filePath("music.mp4"));
        settings.look.style = StageGeometry::OneBox;
        settings.look.transition = ShowLook::Transition::Dissolve;
        const std::atomic<bool> never{false};
        const VideoExport::Result result = VideoExport(fixture.show(), settings).run({}, never);
        QVERIFY2(result.ok, qPrintable(result.error));
        VideoProbe video;
        QVERIFY(video.open(settings.outputPath));
        const QImage frame = video.frames.value(int(std::lround(time * ExportFixture::Fps)));
        const QColor seen = frame.pixelColor(frame.rect().center());
        QVERIFY2(std::abs(seen.red() - expected.red()) <= 12 &&
                     std::abs(seen.green() - expected.green()) <= 12 &&
                     std::abs(seen.blue() - expected.blue()) <= 12,
                 qPrintable(QStringLiteral("at %1 s the box shows %2").arg(time).arg(seen.name())));
    }
};

VISTAMARE_TEST(LiveAndVideoTest)
#include "LiveAndVideoTest.moc"
