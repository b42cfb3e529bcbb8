#include "viewer/StageAnimation.h"
#include "TestRegistry.h"
#include "viewer/PictureMotion.h"
#include "viewer/StagePainter.h"
#include "viewer/StageView.h"

#include <QPainter>
#include <QTest>

Q_DECLARE_METATYPE(ShowLook::Transition)
Q_DECLARE_METATYPE(ShowLook)

namespace
{

// Two boxes side by side on a stage of 3000 x 1500 twips (200 x 100 pixels at 15 twips a pixel).
StageBox boxOf(int number, const QString& path)
{
    return {number, path, QRectF((number - 1) * 1500, 0, 1500, 1500), false};
}

ShowLook lookOf(ShowLook::Transition transition, double seconds = 1.0, bool motion = false)
{
    ShowLook look;
    look.transition = transition;
    look.transitionSeconds = seconds;
    look.motion = motion;
    return look;
}

QImage filled(const QColor& colour)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Paints the layers at a moment into a 200 x 100 frame: red.png is red, blue.png blue.
QImage frameAt(const StageAnimation& animation, double time)
{
    QImage frame(200, 100, QImage::Format_RGB32);
    QPainter painter(&frame);
    StagePainter::paint(
        painter, frame.rect(), animation.layersAt(time), 15, [](const StageBox& box) {
            return filled(box.path == QLatin1String("red.png") ? Qt::red : Qt::blue);
        });
    return frame;
}

bool near(QRgb pixel, const QColor& expected)
{
    return std::abs(qRed(pixel) - expected.red()) <= 2 &&
           std::abs(qGreen(pixel) - expected.green()) <= 2 &&
           std::abs(qBlue(pixel) - expected.blue()) <= 2;
}

} // namespace

class StageAnimationTest : public QObject
{
    Q_OBJECT
private slots:
    // What a box shows part way through each transition, painted: the left and right edge of the
    // first box, and the second box, which does not change.
    void transitionsAsPainted_data()
    {
        QTest::addColumn<ShowLook::Transition>("transition");
        QTest::addColumn<double>("time");
        QTest::addColumn<QColor>("left");
        QTest::addColumn<QColor>("right");
        using T = ShowLook::Transition;
        const QColor purple(128, 0, 127);
        QTest::newRow("cut, at once") << T::None << 10.01 << QColor(Qt::blue) << QColor(Qt::blue);
        QTest::newRow("dissolve, half way: no dimming") << T::Dissolve << 10.5 << purple << purple;
        QTest::newRow("dissolve, done")
            << T::Dissolve << 11.2 << QColor(Qt::blue) << QColor(Qt::blue);
        QTest::newRow("fade, quarter: red dimmed")
            << T::FadeThroughBlack << 10.25 << QColor(128, 0, 0) << QColor(128, 0, 0);
        QTest::newRow("fade, half way: black")
            << T::FadeThroughBlack << 10.5 << QColor(Qt::black) << QColor(Qt::black);
        QTest::newRow("fade, three quarters: blue coming")
            << T::FadeThroughBlack << 10.75 << QColor(0, 0, 128) << QColor(0, 0, 128);
        QTest::newRow("push, half way: old on the left, new on the right")
            << T::Push << 10.5 << QColor(Qt::red) << QColor(Qt::blue);
        QTest::newRow("push, at its start")
            << T::Push << 10.0 << QColor(Qt::red) << QColor(Qt::red);
    }
    void transitionsAsPainted()
    {
        QFETCH(ShowLook::Transition, transition);
        QFETCH(double, time);
        QFETCH(QColor, left);
        QFETCH(QColor, right);
        StageAnimation animation(lookOf(transition));
        animation.change(0, {boxOf(1, "red.png"), boxOf(2, "red.png")}, 10);
        animation.change(10, {boxOf(1, "blue.png"), boxOf(2, "red.png")}, 20);
        const QImage frame = frameAt(animation, time);
        QVERIFY2(near(frame.pixel(2, 50), left), qPrintable(QColor(frame.pixel(2, 50)).name()));
        QVERIFY2(near(frame.pixel(97, 50), right), qPrintable(QColor(frame.pixel(97, 50)).name()));
        QVERIFY(near(frame.pixel(150, 50), Qt::red));
        // Nothing of a box spills into its neighbour, pushed or not.
        QVERIFY(near(frame.pixel(101, 50), Qt::red));
    }

    void whenTheStageMovesOnItsOwn_data()
    {
        QTest::addColumn<ShowLook>("look");
        QTest::addColumn<double>("time");
        QTest::addColumn<bool>("moving");
        using T = ShowLook::Transition;
        QTest::newRow("cut: never") << lookOf(T::None) << 10.1 << false;
        QTest::newRow("dissolve, under way") << lookOf(T::Dissolve) << 10.9 << true;
        QTest::newRow("dissolve, over") << lookOf(T::Dissolve) << 11.1 << false;
        QTest::newRow("motion: until the picture has gone")
            << lookOf(T::Dissolve, 1.0, true) << 20.9 << true;
        QTest::newRow("motion: still after that")
            << lookOf(T::Dissolve, 1.0, true) << 21.1 << false;
    }
    void whenTheStageMovesOnItsOwn()
    {
        QFETCH(ShowLook, look);
        QFETCH(double, time);
        QFETCH(bool, moving);
        StageAnimation animation(look);
        animation.change(0, {boxOf(1, "red.png")}, 10);
        animation.change(10, {boxOf(1, "blue.png")}, 20);
        QCOMPARE(animation.movingAt(time), moving);
    }

    void aShowQuickerThanItsTransitionStillArrives()
    {
        // Pictures every half second with a two-second dissolve: each is whole before the next.
        StageAnimation animation(lookOf(ShowLook::Transition::Dissolve, 2.0));
        animation.change(0, {boxOf(1, "red.png")}, 0.5);
        animation.change(0.5, {boxOf(1, "blue.png")}, 1.0);
        const QList<StageLayer> layers = animation.layersAt(0.999);
        QVERIFY(!layers.isEmpty());
        QCOMPARE(layers.last().box.path, QStringLiteral("blue.png"));
        QVERIFY(layers.last().opacity > 0.99 || layers.size() == 1);
    }

    void theFirstPicturesAndANewStageSizeCut()
    {
        StageAnimation animation(lookOf(ShowLook::Transition::Dissolve));
        animation.change(0, {boxOf(1, "red.png")}, 10);
        QCOMPARE(animation.layersAt(0).size(), 1);
        QCOMPARE(animation.layersAt(0).first().opacity, 1.0);
        // The same picture in a larger box (the window grew): no transition, the new place.
        StageBox larger = boxOf(1, "red.png");
        larger.rect = QRectF(0, 0, 3000, 1500);
        animation.change(5, {larger}, 10);
        QCOMPARE(animation.layersAt(5).size(), 1);
        QCOMPARE(animation.layersAt(5).first().box.rect, larger.rect);
        animation.clear();
        animation.change(6, {boxOf(1, "blue.png")}, 10);
        QCOMPARE(animation.layersAt(6).size(), 1);
    }

    // However a picture moves, the part shown stays inside the decoded picture, so the box's
    // background never shows; the same name moves the same way every time.
    void motionStaysInsideThePicture()
    {
        const QStringList names{"a.jpg",
                                "harbour.jpg",
                                "b/c.png",
                                "IMG_0001.JPG",
                                "x",
                                "zz.webp",
                                "long name with spaces.tiff",
                                "ø.gif",
                                "9.bmp"};
        QSet<QString> ways;
        for (const QString& name : names) {
            const QRectF start = PictureMotion::partAt(name, 0);
            const QRectF end = PictureMotion::partAt(name, 1);
            ways.insert(QStringLiteral("%1 %2 %3")
                            .arg(end.center().x() - start.center().x() > 0)
                            .arg(end.center().y() - start.center().y() > 0)
                            .arg(end.width() < start.width()));
            for (double progress = -0.5; progress <= 1.5; progress += 0.05) {
                const QRectF part = PictureMotion::partAt(name, progress);
                QVERIFY(part.left() >= -1e-9 && part.top() >= -1e-9);
                QVERIFY(part.right() <= 1 + 1e-9 && part.bottom() <= 1 + 1e-9);
                QVERIFY(part.width() >= 1 / PictureMotion::Margin - 1e-9);
                QCOMPARE(PictureMotion::partAt(name, progress), part);
            }
            // A zoom of about ten per cent over the picture's time.
            QVERIFY(qAbs(qMax(start.width(), end.width()) / qMin(start.width(), end.width()) -
                         1.1) < 1e-6);
        }
        // Not every picture moves the same way.
        QVERIFY(ways.size() > 2);
    }

    void aPictureMovesOverItsWholeTimeOnScreen()
    {
        StageAnimation animation(lookOf(ShowLook::Transition::Dissolve, 1.0, true));
        animation.change(0, {boxOf(1, "red.png")}, 10);
        // Shown from 0 until it has gone at 11: half way at 5.5.
        QCOMPARE(animation.layersAt(0).first().part, PictureMotion::partAt("red.png", 0));
        QCOMPARE(animation.layersAt(5.5).first().part, PictureMotion::partAt("red.png", 0.5));
        // A picture at its natural size never moves.
        StageBox natural = boxOf(1, "blue.png");
        natural.fullSize = true;
        animation.change(10, {natural}, 20);
        QCOMPARE(animation.layersAt(15).last().part, QRectF(0, 0, 1, 1));
    }

    // On screen the stage's clock stands still while the show is paused: a transition under way
    // holds still with it, and a picture stepped to by hand shows at once.
    void aPausedStageHoldsStillAndStepsAtOnce()
    {
        StageView stage(nullptr);
        double clock = 0;
        stage.setClock([&clock] { return clock; });
        stage.setLook(lookOf(ShowLook::Transition::Dissolve, 1.0));
        const QHash<QString, QImage> pictures{{"red.png", filled(Qt::red)},
                                              {"blue.png", filled(Qt::blue)},
                                              {"green.png", filled(Qt::green)}};
        stage.setStage({boxOf(1, "red.png")}, pictures, 10);
        clock = 10;
        stage.setStage({boxOf(1, "blue.png")}, pictures, 10);
        clock = 10.5;
        stage.setPaused(true);
        const QList<StageLayer> halfWay = stage.layers();
        QCOMPARE(halfWay.size(), 2);
        clock = 30;
        QCOMPARE(stage.layers(), halfWay);
        stage.setStage({boxOf(1, "green.png")}, pictures, 10);
        QCOMPARE(stage.layers().size(), 1);
        QCOMPARE(stage.layers().first().box.path, QStringLiteral("green.png"));
        stage.setPaused(false);
        QCOMPARE(stage.layers().size(), 1);
    }
};

VISTAMARE_TEST(StageAnimationTest)
#include "StageAnimationTest.moc"
