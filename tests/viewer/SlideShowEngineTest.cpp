/*
 * Drives SlideShowEngine tick by tick over pictures p0, p1, ... and reads back which picture each
 * box shows, whether it is visible and where it sits. The Show helper owns the viewer state, a
 * picture check that answers Missing or Ready with a size the test can change, and the engine,
 * whose stage is prepared before the first tick. Tests cover sliding against new-picture paging in
 * each style, that picturesAhead lists the pictures later ticks use, Play after Pause, moving the
 * index by hand, missing files, Best Fit and full-size geometry, and an empty play list.
 */
#include "viewer/SlideShowEngine.h"
#include "TestRegistry.h"
#include "viewer/ViewerState.h"

#include <QSet>
#include <QTest>
#include <cmath>
#include <optional>

namespace
{

using Size = StageGeometry::Size;

// A show over pictures "p0", "p1", ... on a 12000 x 9000 twips stage; the test decides which
// files are missing and what size Best Fit reads.
struct Show {
    // Members are built in declaration order, so state, missing and size exist before the engine,
    // which takes the state and a check reading missing and size.
    ViewerState state;
    QSet<QString> missing;
    PictureSize size{100, 100};
    // The check reads missing and size each time it is called, so a test may change them after
    // construction.
    SlideShowEngine engine{state, [this](const QString& path) {
                               PictureCheck check;
                               check.status = missing.contains(path) ? PictureCheck::Missing
                                                                     : PictureCheck::Ready;
                               check.fitSize = size;
                               return check;
                           }};

    // Without a size the show is as one whose orientation dialog was never confirmed.
    Show(int pictures, int style, bool newPictures, std::optional<Size> size = {})
    {
        // Clears what the state held before, so only the pictures named here are in the show.
        state.showPictures.clear();
        for (int i = 0; i < pictures; ++i)
            state.showPictures.append({QString("p%1").arg(i), 0, {}, 0.0});
        state.pictureCount = qint16(pictures);
        state.orientationStyle = qint16(style);
        state.transitionOption = newPictures;
        if (size)
            state.size = *size;
        // Must run before the first tick; Play after Pause runs it again.
        engine.prepareStage({12000, 9000});
    }

    // The pictures in boxes 1 to B, "-" for a hidden box.
    QString shown() const
    {
        QStringList out;
        for (int k = 0; k < engine.boxesInUse(); ++k) {
            const ShowBox& box = engine.boxes()[k];
            // Boxes are reported by picture number, not file name.
            out << (box.visible ? QString::number(box.picture) : QString("-"));
        }
        return out.join(' ');
    }
};

} // namespace

class SlideShowEngineTest : public QObject
{
    Q_OBJECT
private slots:
    void ticks_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("newPictures");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QStringList>("expected");
        // Sliding moves on one picture per tick; new pictures move on by the number of boxes,
        // wrapping at 10, so style 4 goes 0 1 2, 3 4 5, 6 7 8, then 9 0 1.
        QTest::newRow("style 4 slide")
            << 4 << false << 10 << QStringList{"0 1 2", "1 2 3", "2 3 4", "3 4 5"};
        QTest::newRow("style 4 new pictures")
            << 4 << true << 10 << QStringList{"0 1 2", "3 4 5", "6 7 8", "9 0 1"};
        // Style 2 shows two boxes but passes one picture in three: after 2 3 comes 5 6, skipping
        // 4, then 8 9 skipping 7, then 1 2 skipping 0.
        QTest::newRow("style 2 new pictures passes one in three")
            << 2 << true << 10 << QStringList{"0 1", "2 3", "5 6", "8 9", "1 2"};
        QTest::newRow("style 3 new pictures passes one in three too")
            << 3 << true << 10 << QStringList{"0 1", "2 3", "5 6", "8 9", "1 2"};
        // Style 6 uses eight boxes, so three pictures repeat across them.
        QTest::newRow("style 6 slide over 3 pictures")
            << 6 << false << 3 << QStringList{"0 1 2 0 1 2 0 1", "1 2 0 1 2 0 1 2"};
        QTest::newRow("style 1 slide") << 1 << false << 3 << QStringList{"0", "1", "2", "0"};
        QTest::newRow("style 1 new pictures") << 1 << true << 3 << QStringList{"0", "1", "2", "0"};
        QTest::newRow("style 5 slide wraps")
            << 5 << false << 5 << QStringList{"0 1 2 3", "1 2 3 4", "2 3 4 0"};
        // With one picture both boxes of style 3 show it on every tick.
        QTest::newRow("one picture") << 3 << false << 1 << QStringList{"0 0", "0 0"};
    }
    void ticks()
    {
        QFETCH(int, style);
        QFETCH(bool, newPictures);
        QFETCH(int, pictures);
        QFETCH(QStringList, expected);
        Show show(pictures, style, newPictures);
        // What the show says it will need is what the ticks then use.
        const QList<int> ahead = show.engine.picturesAhead(int(expected.size()));
        QList<int> used;
        for (const QString& boxes : expected) {
            const int before = show.state.pictureIndex;
            const bool restart = show.state.restartPending;
            show.engine.tick();
            QCOMPARE(show.shown(), boxes);
            // A restart tick, or any new-pictures tick outside style 1, fills every box; otherwise
            // one new picture enters. Restart ticks count from picture 0, the others from the
            // index read before the tick.
            const int received =
                restart || (newPictures && style != 1) ? show.engine.boxesInUse() : 1;
            for (int i = 0; i < received; ++i)
                used.append((restart ? i : before + i) % pictures);
        }
        // New-picture paging in styles 2 and 3 skips one picture in three, which this count does
        // not follow; the style 2 look-ahead is checked on its own below.
        if (!(newPictures && (style == 2 || style == 3)))
            QCOMPARE(ahead, used);
    }

    // A show whose orientation dialog was never confirmed stretches each picture over its box's
    // slot: not fitted to its proportions, not drawn at its own size.
    void neverConfirmedFitsToTheStyle()
    {
        Show show(10, 4, false);
        show.engine.tick();
        for (int k = 0; k < show.engine.boxesInUse(); ++k) {
            const ShowBox& box = show.engine.boxes()[k];
            QVERIFY(box.visible);
            QVERIFY(!box.fullSize);
            // slotOf numbers boxes from 1, hence k + 1.
            QCOMPARE(box.rect, show.engine.slotOf(k + 1));
        }
    }

    void newPicturesInStyle2LooksAheadPastTheSkippedOne()
    {
        Show show(10, 2, true);
        // Three ticks of style 2 need 0 1, 2 3 and 5 6; picture 4 is passed over, as in the ticks
        // table.
        QCOMPARE(show.engine.picturesAhead(3), (QList<int>{0, 1, 2, 3, 5, 6}));
    }

    void pauseThenPlaySkipsNothing_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("sizeOption");
        QTest::addColumn<QString>("untilTheTick");
        QTest::addColumn<QString>("afterTheTick");
        // After two sliding ticks of style 4 the boxes show 1 2 3; preparing the stage again hides
        // them until the next tick, which slides on to 2 3 4 without skipping a picture.
        QTest::newRow("fit") << 4 << 3 << "- - -"
                             << "2 3 4";
        QTest::newRow("best fit") << 4 << 2 << "- - -"
                                  << "2 3 4";
        // The picture box keeps its drawing: no black screen until the tick.
        QTest::newRow("full size centered") << 1 << 1 << "1"
                                            << "2";
    }
    void pauseThenPlaySkipsNothing()
    {
        QFETCH(int, style);
        QFETCH(int, sizeOption);
        QFETCH(QString, untilTheTick);
        QFETCH(QString, afterTheTick);
        Show show(10, style, false, Size(sizeOption));
        show.engine.tick();
        show.engine.tick();
        show.engine.prepareStage({12000, 9000}); // Play after Pause prepares the stage again
        QCOMPARE(show.shown(), untilTheTick);
        show.engine.tick();
        QCOMPARE(show.shown(), afterTheTick);
    }

    void stepsBetweenTicks_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        // After two ticks the index is 2; set to 3, the next tick shows 3, and set to 1, it shows
        // 1 again.
        QTest::newRow("forward skips one") << 3 << "3";
        QTest::newRow("rewind shows the same again") << 1 << "1";
    }
    void stepsBetweenTicks()
    {
        QFETCH(int, index);
        QFETCH(QString, expected);
        Show show(5, 1, false);
        show.engine.tick();
        show.engine.tick(); // shows 1, next is 2
        show.state.pictureIndex = qint16(index);
        show.engine.tick();
        QCOMPARE(show.shown(), expected);
    }

    void missingPictureIsPassedOverAndToldOnce()
    {
        Show show(3, 1, false);
        // The second tick meets p1, keeps 0 in the box and reports once; the fifth tick meets p1
        // again and stays quiet.
        show.missing.insert("p1");
        show.engine.tick();
        QVERIFY(show.engine.takeMessages().isEmpty());
        show.engine.tick();
        QCOMPARE(show.shown(), QString("0")); // the box keeps what it showed
        QCOMPARE(show.engine.takeMessages(), QStringList{"p1: file not found"});
        show.engine.tick();
        QCOMPARE(show.shown(), QString("2"));
        show.engine.tick();
        show.engine.tick(); // the missing picture again: no second message
        QCOMPARE(show.shown(), QString("0"));
        QVERIFY(show.engine.takeMessages().isEmpty());
    }

    void missingPictureInSlidingShow()
    {
        Show show(4, 4, false);
        show.missing.insert("p3");
        show.engine.tick();
        show.engine.tick();
        // p3 cannot fill the last box, which keeps the 2 it already showed; the next tick slides
        // that on, giving 2 2 0.
        QCOMPARE(show.shown(), QString("1 2 2"));
        show.engine.tick();
        QCOMPARE(show.shown(), QString("2 2 0"));
    }

    void bestFitPictureKeepsItsFitWhileSliding()
    {
        Show show(10, 6, false, Size::BestFit);
        show.size = {100, 100}; // square pictures in tall slots
        show.engine.tick();
        const QRectF fifth = show.engine.boxes()[4].rect;
        // The fifth box of style 6 is 3000 wide; a square picture fitted into it is 3000 high,
        // centred in a slot from 4727.5 that is 4282.5 tall.
        QCOMPARE(fifth.width(), 3000.0);
        QVERIFY(std::abs(fifth.height() - 3000) < 0.01);
        QVERIFY(std::abs(fifth.top() - (4727.5 + (4282.5 - 3000) / 2)) < 0.01);
        const QRectF third = show.engine.boxes()[2].rect;
        show.engine.tick();
        // Sliding moves the fitted rect as it is: box 4 gets the fifth box's rect moved 9000 right
        // and one row of 4282.5 up, and box 2 gets box 3's rect moved 3000 left.
        QCOMPARE(show.engine.boxes()[3].rect, fifth.translated(9000, -4282.5));
        QCOMPARE(show.engine.boxes()[1].rect, third.translated(-3000, 0));
        // Box 8 sits at the last place in its row, 9000 from the left.
        QCOMPARE(show.engine.boxes()[7].rect.left(), 9000.0);
    }

    void bestFitWithoutSizeStaysInItsSlot()
    {
        Show show(2, 4, false, Size::BestFit);
        // An empty size means Best Fit has no proportions to work with.
        show.size = {};
        show.engine.tick();
        // Box 2 then fills the whole middle slot of style 4: 4000 wide, from 445 down to 8585.
        QCOMPARE(show.engine.boxes()[1].rect, QRectF(4000, 445, 4000, 8140));
        // Two pictures over three boxes wrap back to 0.
        QCOMPARE(show.shown(), QString("0 1 0"));
    }

    void fullSizeCoversTheBox()
    {
        Show show(2, 1, false, Size::FullSizeCentered);
        show.engine.tick();
        QVERIFY(show.engine.boxes()[0].fullSize);
        // Full size takes the whole 12000 width of the one box, starting 440 down.
        QCOMPARE(show.engine.boxes()[0].rect, QRectF(0, 440, 12000, 8575));
    }

    void emptyPlaylistShowsEmptyBoxes()
    {
        Show show(1, 2, false);
        // One record with no file name stands for an empty play list.
        show.state.showPictures = {PictureTimeRecord{}};
        show.engine.tick();
        // Both boxes count as showing picture 0, though its path is empty and no missing-file
        // message is made.
        QCOMPARE(show.shown(), QString("0 0"));
        QVERIFY(show.engine.boxes()[0].path.isEmpty());
        QVERIFY(show.engine.takeMessages().isEmpty());
    }
};

VISTAMARE_TEST(SlideShowEngineTest)
#include "SlideShowEngineTest.moc"
