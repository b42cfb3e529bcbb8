#include "browser/BrowsingState.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace
{

using Change = std::function<void(BrowsingState&)>;

// One change of each kind, and the signal that must tell of it.
struct Kind {
    const char* signal;
    Change change;
};

BrowsingState::GridRecords gridWith(const QString& first)
{
    BrowsingState::GridRecords records;
    records[0] = {first, first};
    return records;
}

} // namespace

Q_DECLARE_METATYPE(Change)

// What the browser shows, as the other subsystems read it: each change is told once, a write
// that changes nothing is not told (a listener that writes back must not run in a circle), and
// a cell outside the grid is neither read nor written.
class BrowsingStateTest : public QObject
{
    Q_OBJECT
private slots:
    void changesAreToldOnce_data()
    {
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<Change>("change");
        const Kind kinds[] = {
            {SIGNAL(folderChanged(QString)),
             [](BrowsingState& s) { s.setCurrentFolder("/pictures/"); }},
            {SIGNAL(sourceChanged(bool)), [](BrowsingState& s) { s.setFavouritesShown(true); }},
            {SIGNAL(gridChanged()),
             [](BrowsingState& s) { s.setGridPictures(gridWith("/a.jpg")); }},
            {SIGNAL(gridChanged()),
             [](BrowsingState& s) {
                 s.setCellPicture(19, {"/t.jpg", "/t.jpg"});
             }},
            {SIGNAL(previewChanged(QString)),
             [](BrowsingState& s) { s.setPreviewPicture("/p.jpg"); }},
            {SIGNAL(clickedChanged(QString)),
             [](BrowsingState& s) { s.setClickedPicture("/c.jpg"); }},
        };
        int row = 0;
        for (const Kind& kind : kinds)
            QTest::newRow(QByteArray::number(row++) + ' ' + kind.signal + 1)
                << QByteArray(kind.signal) << kind.change;
    }
    void changesAreToldOnce()
    {
        QFETCH(QByteArray, signal);
        QFETCH(Change, change);
        BrowsingState state;
        QSignalSpy told(&state, signal.constData());
        change(state);
        QCOMPARE(told.size(), 1);
        change(state); // the same value again
        QCOMPARE(told.size(), 1);
    }

    void cellsOutsideTheGridAreLeftAlone_data()
    {
        QTest::addColumn<int>("cell");
        QTest::newRow("before the first") << -1;
        QTest::newRow("the preview's old place") << 20;
        QTest::newRow("far beyond") << 1000;
    }
    void cellsOutsideTheGridAreLeftAlone()
    {
        QFETCH(int, cell);
        BrowsingState state;
        state.setGridPictures(gridWith("/a.jpg"));
        QSignalSpy told(&state, &BrowsingState::gridChanged);
        state.setCellPicture(cell, {"/x.jpg", "/x.jpg"});
        QCOMPARE(told.size(), 0);
        QVERIFY(state.cellPicture(cell).isEmpty());
        QCOMPARE(state.gridPictures(), gridWith("/a.jpg"));
    }
};

VISTAMARE_TEST(BrowsingStateTest)
#include "BrowsingStateTest.moc"
