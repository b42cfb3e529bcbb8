/*
 * Tests MainLayoutEngine, all in twips, by building an engine from the designed rectangles of a
 * set of controls and checking the rectangles, frame lines and bubble font it lays out. Most cases
 * go through resizeTo, which hands the engine a new outer size, an inner height and the last
 * remembered size; resize updates that remembered size, as the first cases check. Other cases call
 * fitToInnerHeight or keepInside directly. Each test builds a fresh engine, so no layout state
 * carries over between cases.
 */
#include "shell/MainLayoutEngine.h"
#include "DesignedGridRows.h"
#include "TestRegistry.h"

#include <QTest>

namespace
{

// The designed outer window size, the size from which the layout rules scale.
constexpr double kWidth = 9570;
constexpr double kHeight = 6345;
// Menu bar and frame take this much of the window's height.
constexpr double kChrome = 345;

// The controls as designed, enough of them to show every rule at work.
MainLayoutEngine designedEngine()
{
    MainLayoutEngine engine;
    engine.setRect("MakeList", {50, 15, 825, 405});
    engine.setRect("ViewPlayList", {875, 15, 810, 405});
    engine.setRect("EditPlaylist", {1685, 15, 810, 405});
    engine.setRect("MakeThumbnailsButton", {2495, 15, 930, 405});
    engine.setRect("Drive1", {25, 900, 2750, 315});
    engine.setRect("Dir1", {30, 1215, 2745, 2340});
    engine.setRect("File1", {2760, 875, 2350, 3400});
    engine.setRect("SavePlayList", {3600, 4350, 855, 495});
    engine.setRect("Advanced", {4440, 4350, 975, 495});
    engine.setRect("Clear", {5400, 4350, 975, 495});
    engine.setRect("Frame1", {6400, 4330, 2800, 520});
    engine.setRect("Scroll", {9050, 960, 255, 3255});
    engine.setRect("Next5", {9305, 3970, 255, 245});
    engine.setRect("ThumbCreater", {3720, 0, 735, 735});
    // The three bubble-help lines sit 255 apart and are 255 tall, so each starts where the one
    // above ends.
    const double tops[3] = {20, 275, 530};
    const char* lines[3] = {"BubbleHelp", "BubbleHelp2", "BubbleHelp3"};
    for (int i = 0; i < 3; ++i)
        engine.setRect(lines[i], {6000, tops[i], 3135, 255});
    return engine;
}

// Starts at the designed size, so resizing straight to kWidth by kHeight counts as no change and
// runs no layout, as the "same size" row expects.
struct Sizes {
    double lastWidth = kWidth;
    double lastHeight = kHeight;
};

// The Sizes record is passed by reference because resize writes the new size back into it; a later
// call then measures its change from that size.
MainLayoutEngine::Outcome resizeTo(MainLayoutEngine& engine, Sizes& sizes, double w, double h)
{
    // The inner height is the outer height less kChrome, so the designed height gives 6345 - 345 =
    // 6000.
    return engine.resize(w, h, h - kChrome, sizes.lastWidth, sizes.lastHeight);
}

} // namespace

class MainLayoutEngineTest : public QObject
{
    Q_OBJECT
private slots:
    void widerWindowWidensGridButCapsButtons()
    {
        MainLayoutEngine engine = designedEngine();
        Sizes sizes;
        const auto outcome = resizeTo(engine, sizes, 1.5 * kWidth, kHeight);
        QCOMPARE(outcome.layoutsRun, 1);
        QVERIFY(outcome.picturesHidden);
        QCOMPARE(sizes.lastWidth, 1.5 * kWidth);

        // The grid spans from the scaled 5160 to the scaled 9600, less 900, in four columns:
        // (14400 - 7740 - 900) / 4 = 1440, with Image1 starting at 7740 + 40 = 7780.
        const double cell = (1.5 * 9600 - 1.5 * 5160 - 900) / 4;
        QCOMPARE(engine.rect("Image1").width(), cell);
        QCOMPARE(engine.rect("Image1").left(), 1.5 * 5160 + 40);
        QCOMPARE(engine.rect("Image4").left(), 1.5 * 5160 + 40 + 3 * cell);
        QCOMPARE(engine.rect("Image17").left(), engine.rect("Image1").left());
        QCOMPARE(engine.rect("Check1").left(), engine.rect("Image20").left() + cell + 40);

        // The top buttons stop at 1008 twips; the others keep their proportion to
        // makePlaylistButton.
        QCOMPARE(engine.rect("MakeList").width(), 1008.0);
        // The capped ratio 1008 / 825 carries over to the other top buttons: 810 * 1008 / 825 is
        // about 989.7.
        QCOMPARE(engine.rect("ViewPlayList").width(), 810.0 * 1008 / 825);
        QCOMPARE(engine.rect("ViewPlayList").left(), 875.0 * 1008 / 825);
        const QRectF edit = engine.rect("EditPlaylist");
        QCOMPARE(engine.rect("MakeThumbnailsButton"), QRectF(edit.right(), 15, 1008, 405));

        // Strip slots: seven to a row, the second row under the first.
        const double slot = std::round((1.5 * 9600 - 1.5 * 3000 - 500) / 7);
        QCOMPARE(engine.rect("Image21").left(), 1.5 * 3000 + 40);
        QCOMPARE(engine.rect("Image27").left(), 1.5 * 3000 + 40 + 6 * slot);
        QCOMPARE(engine.rect("Image28").left(), engine.rect("Image21").left());
        QCOMPARE(engine.rect("Scroll2").left(), engine.rect("Image34").left() + slot + 40);
        // At an unchanged height Image35 is expected at the top left with zero height, 4420 wide.
        QCOMPARE(engine.rect("Image35"), QRectF(40, 0, 1.5 * 3000 - 80, 0));

        // The insertion options spread over their wider frame instead of overlapping.
        const double frame = 2800 * 1.5;
        // A 4200-wide frame puts CopyOver at 1400 - 100 = 1300 and Swap at 1400 + 1300 + 80 =
        // 2780.
        QCOMPARE(engine.rect("CopyOver").left(), frame / 3 - 100);
        QCOMPARE(engine.rect("Swap").left(), frame / 3 + frame / 3 - 100 + 80);

        // The backdrop of the row boxes fills the space from the grid to the right edge.
        const QRectF fill = engine.rect("BackFill1");
        QCOMPARE(fill.left(), engine.rect("Image20").left() + cell);
        QCOMPARE(fill.right(), engine.line("RightLine").X1);
    }

    void layoutsRunOncePerChangedDimension_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("layouts");
        // The layout count equals the number of changed dimensions, so a change in both runs two
        // layouts, and pictures are hidden only when at least one layout runs.
        QTest::newRow("same size") << kWidth << kHeight << 0;
        QTest::newRow("width only") << 12000.0 << kHeight << 1;
        QTest::newRow("height only") << kWidth << 7000.0 << 1;
        QTest::newRow("both") << 12000.0 << 7000.0 << 2;
    }
    void layoutsRunOncePerChangedDimension()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, layouts);
        MainLayoutEngine engine = designedEngine();
        Sizes sizes;
        const auto outcome = resizeTo(engine, sizes, width, height);
        QCOMPARE(outcome.layoutsRun, layouts);
        QCOMPARE(outcome.picturesHidden, layouts > 0);
        QCOMPARE(sizes.lastWidth, width);
        QCOMPARE(sizes.lastHeight, height);
        // With no layout run, a control keeps its designed rectangle exactly.
        if (layouts == 0)
            QCOMPARE(engine.rect("MakeList"), QRectF(50, 15, 825, 405));
    }

    void tallerWindowCapsTheTopBand()
    {
        // 405 x 1.2 passes 473: the capped ratio also holds back the top band and its line.
        MainLayoutEngine engine = designedEngine();
        Sizes sizes;
        // 1.2 * 6345 = 7614, so the inner height is 7269 and BottomLine sits at 7249.
        const double h = 1.2 * kHeight;
        resizeTo(engine, sizes, kWidth, h);
        const double capped = 473.0 / 405;
        // 840 * 473 / 405 is about 981.04, below the uncapped 840 * 1.2 = 1008.
        const double top = 840 * capped;
        const double stripTop = 4320 * 1.2;
        QCOMPARE(engine.line("TopLine2").Y1, top);
        QCOMPARE(engine.line("BottomLine2").Y1, stripTop);
        QCOMPARE(engine.line("BottomLine").Y1, h - kChrome - 20);
        QCOMPARE(engine.rect("MakeList").height(), 473.0);
        QCOMPARE(engine.rect("MakeThumbnailsButton").height(), 473.0);
        QCOMPARE(engine.rect("Advanced").height(), 495 * capped);
        QCOMPARE(engine.rect("Advanced").top(), 4350 * 1.2);

        // The gap between the two lines is rounded: round(5184 - 981.04) = 4203. File1 and the
        // grid then fill it less 100.
        const double g = std::round(stripTop - top);
        QCOMPARE(engine.rect("File1"), QRectF(2760, top + 50, 2350, g - 100));
        QCOMPARE(engine.rect("Scroll").top(), top + 50);
        QCOMPARE(engine.rect("Next5").top(), top + 50 + g - 100 - 245 + 10);
        QCOMPARE(engine.rect("Drive1").top(), top + 100);
        QCOMPARE(engine.rect("Dir1").top(), top + 100 + 315 + 100);
        QCOMPARE(engine.rect("Dir1").height(), stripTop - (top + 515) - 800);
        QCOMPARE(engine.rect("Image5").top(), top + 50 + (g - 100) / 5);
        QCOMPARE(engine.rect("Check2").top(),
                 engine.rect("Image1").top() + (g - 100) / 10 - 100 + g / 5);
        QCOMPARE(engine.rect("Check6").top(), engine.rect("Check3").top());

        // The strip's first row is at 4890 * 1.2 = 5868, and the two slots share the rest down to
        // BottomLine: (7249 - 5868) / 2 = 690.5.
        const double row1 = (4320 + 570) * 1.2;
        const double slot = (h - kChrome - 20 - row1) / 2;
        QCOMPARE(engine.rect("Image21").top(), row1);
        QCOMPARE(engine.rect("Image34").top(), row1 + slot);
        QCOMPARE(engine.rect("Image34").height(), slot);
        QCOMPARE(engine.rect("Scroll2").height(), 2 * slot);
        QCOMPARE(engine.rect("Image35").top(), stripTop + 50);

        const QRectF frame = engine.rect("Frame1");
        QCOMPARE(engine.rect("Insert").topLeft(), QPointF(50, frame.height() / 2 - 50));
        QCOMPARE(engine.rect("Swap").left(),
                 frame.width() / 3 + engine.rect("CopyOver").left() + 80);
    }

    // The client area is known only once the window is on screen; fitting to it must leave the
    // designed grid (960 twips down, cells 855 x 660) and the 735-twip thumbnail capture alone.
    void fittingToTheClientAreaMovesOnlyTheBottomBand_data()
    {
        addDesignedGridRows();
        QTest::newRow("bubble line") << "BubbleHelp3" << QRectF(6000, 530, 3135, 255);
    }
    void fittingToTheClientAreaMovesOnlyTheBottomBand()
    {
        QFETCH(QString, control);
        QFETCH(QRectF, designed);
        MainLayoutEngine engine = designedEngine();
        // Places the twenty grid cells on their designed 4 by 5 lattice, 855 by 660 from (5280,
        // 960), so the data rows can compare them unchanged.
        for (int n = 1; n <= 20; ++n)
            engine.setRect(QStringLiteral("Image%1").arg(n),
                           {5280 + ((n - 1) % 4) * 855.0, 960 + ((n - 1) / 4) * 660.0, 855, 660});
        // 6345 - 345 = 6000, so BottomLine is at 5980 and each strip slot is (5980 - 4890) / 2 =
        // 545.
        const double inner = kHeight - kChrome;
        const auto outcome = engine.fitToInnerHeight(inner);
        QCOMPARE(engine.rect(control), designed);
        QVERIFY(!outcome.picturesHidden);
        // The top line stays at its designed 840, since fitting to the client area leaves
        // everything above the strip alone.
        QCOMPARE(engine.line("TopLine2"), (FrameLine{0, 840, 9600, 840, 5}));

        const double bottom = inner - 20;
        QCOMPARE(engine.line("BottomLine").Y1, bottom);
        QCOMPARE(engine.line("MidLine2").Y2, bottom);
        const double slot = (bottom - 4890) / 2;
        QCOMPARE(engine.rect("Image21").top(), 4890.0);
        QCOMPARE(engine.rect("Image28").top(), 4890 + slot);
        QCOMPARE(engine.rect("Scroll2").bottom(), bottom);
        QCOMPARE(engine.rect("Image35").bottom(), bottom - 30);
    }

    void sizesGoneThroughAreRemembered()
    {
        // Back to the designed width: the grid follows its lines back, the capped buttons do not.
        MainLayoutEngine engine = designedEngine();
        Sizes sizes;
        resizeTo(engine, sizes, 1.5 * kWidth, kHeight);
        // Returning to the designed size undoes the grid's widening to (9600 - 5160 - 900) / 4 =
        // 885. The top button, capped at 1008 on the way out, only shrinks by 1 / 1.5 to 672.
        resizeTo(engine, sizes, kWidth, kHeight);
        QCOMPARE(engine.rect("Image1").width(), (9600.0 - 5160 - 900) / 4);
        QCOMPARE(engine.rect("MakeList").width(), 1008 / 1.5);
        QCOMPARE(engine.rect("ViewPlayList").left(), 875.0 * 1008 / 825 / 1.5);
    }

    // The right frame line runs past a framed window's client area, the further the wider the
    // window: the grid's column of boxes, scroll bar and page buttons moves in as one, the cells
    // narrowing by as much, and the strip's scroll bar likewise, its slots narrowing.
    void rightColumnsMoveInAsOne_data()
    {
        QTest::addColumn<double>("widthFactor");
        QTest::addColumn<double>("borders"); // the frame's borders, twips
        QTest::newRow("designed, thin borders") << 1.0 << 60.0;
        QTest::newRow("half as wide again") << 1.5 << 60.0;
        QTest::newRow("three times as wide, thick borders") << 3.0 << 300.0;
    }
    void rightColumnsMoveInAsOne()
    {
        QFETCH(double, widthFactor);
        QFETCH(double, borders);
        MainLayoutEngine engine = designedEngine();
        // Adds the right-hand column controls and the strip scroll bar at their designed places,
        // so keepInside has them to move.
        engine.setRect("Previous5", {9305, 960, 255, 245});
        engine.setRect("Check6", {9360, 2520, 255, 255});
        engine.setRect("Scroll2", {9360, 4885, 255, 1470});
        for (int n = 1; n <= 20; ++n)
            engine.setRect(QStringLiteral("Image%1").arg(n),
                           {5280 + ((n - 1) % 4) * 855.0, 960 + ((n - 1) / 4) * 660.0, 855, 660});
        for (int n = 1; n <= 5; ++n)
            engine.setRect(QStringLiteral("Check%1").arg(n),
                           {8760, 1200 + (n - 1) * 660.0, 255, 255});
        for (int k = 0; k < 14; ++k)
            engine.setRect(QStringLiteral("Image%1").arg(21 + k),
                           {3000 + 900.0 * (k % 7), k < 7 ? 4890.0 : 5640.0, 900, 735});
        Sizes sizes;
        resizeTo(engine, sizes, widthFactor * kWidth, kHeight);
        // Uses the client width the frame's borders leave, for example 3 * 9570 - 300 = 28410.
        const double client = widthFactor * kWidth - borders;
        // Applied after the resize, keepInside must bring the right column and the strip scroll
        // bar within the client width.
        engine.keepInside(client);

        const QRectF scroll = engine.rect("Scroll");
        for (const char* name : {"Previous5", "Next5", "Check6"}) {
            const QRectF control = engine.rect(name);
            QVERIFY2(control.right() <= client, name);
            QVERIFY2(control.left() >= scroll.right(), name); // clear of the scroll bar's arrows
        }
        QVERIFY(engine.rect("Image20").right() <= engine.rect("Check5").left());
        // Narrowing keeps the cells touching, with no gaps opened between them.
        QCOMPARE(engine.rect("Image2").left(), engine.rect("Image1").right());
        QVERIFY(engine.rect("Scroll2").right() <= client);
        QVERIFY(engine.rect("Image34").right() <= engine.rect("Scroll2").left());
        QCOMPARE(engine.rect("Image22").left(), engine.rect("Image21").right());
    }

    void bubbleFontFollowsLineHeight_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("fontSize");
        // Line height (800 r - 50) / 3 against 200 twips.
        QTest::newRow("designed height unchanged") << kHeight << 8.25;
        QTest::newRow("taller") << 1.1 * kHeight << 8.0;
        QTest::newRow("line exactly 200") << kHeight * 650 / 800 << 8.0;
        QTest::newRow("line just under 200") << kHeight * 0.8 << 6.0;
    }
    void bubbleFontFollowsLineHeight()
    {
        QFETCH(double, height);
        QFETCH(double, fontSize);
        MainLayoutEngine engine = designedEngine();
        Sizes sizes;
        resizeTo(engine, sizes, kWidth, height);
        QCOMPARE(engine.bubbleFontSize(), fontSize);
        // The line positions are checked only when a layout has run.
        if (height != kHeight) {
            const QRectF shape = engine.rect("Shape1");
            const QRectF third = engine.rect("BubbleHelp3");
            // The third line starts two thirds of the way down the shape's height less 50, offset
            // by 10.
            QCOMPARE(third.top(), shape.top() + 10 + 2 * (shape.height() - 50) / 3);
        }
    }

    void minimumSizeKeepsEverySizePositive_data()
    {
        QTest::addColumn<QList<QSizeF>>("history");
        const QSizeF minimum(MainLayoutEngine::MinimumWidth, MainLayoutEngine::MinimumHeight);
        QTest::newRow("straight to the minimum") << QList<QSizeF>{minimum};
        QTest::newRow("huge, then the minimum")
            << QList<QSizeF>{{4 * kWidth, 4 * kHeight}, minimum};
        QTest::newRow("wide then low then narrow") << QList<QSizeF>{
            {3 * kWidth, kHeight}, {3 * kWidth, MainLayoutEngine::MinimumHeight}, minimum};
        QTest::newRow("small steps down")
            << QList<QSizeF>{{9000, 6000}, {8000, 5500}, {7000, 5000}, {6000, 4500}, minimum};
    }
    void minimumSizeKeepsEverySizePositive()
    {
        QFETCH(QList<QSizeF>, history);
        MainLayoutEngine engine = designedEngine();
        Sizes sizes;
        // A generous allowance for a title bar, borders and the menu bar.
        constexpr double chrome = 750;
        for (const QSizeF& size : history)
            engine.resize(size.width(), size.height(), size.height() - chrome, sizes.lastWidth,
                          sizes.lastHeight);
        // Every control and backdrop is checked, so a negative width or height anywhere in any
        // history fails with that name.
        for (const QString& name :
             MainLayoutEngine::controlNames() + MainLayoutEngine::backdropNames()) {
            const QRectF r = engine.rect(name);
            QVERIFY2(r.width() >= 0 && r.height() >= 0, qPrintable(name));
        }
    }
};

VISTAMARE_TEST(MainLayoutEngineTest)
#include "MainLayoutEngineTest.moc"
