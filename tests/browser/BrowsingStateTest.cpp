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
            {SIGNAL(currentFolderChanged(QString)),
             [](BrowsingState& s) { s.setOpenFolder("/pictures"); }},
            {SIGNAL(shownPicturesChanged()),
             [](BrowsingState& s) {
                 s.setShownPictures({"/a.jpg", "/b.jpg"});
             }},
            {SIGNAL(selectionChanged()),
             [](BrowsingState& s) {
                 s.setShownSelection({false, true}, 0);
             }},
            // The focus moving alone is a change of the selection too.
            {SIGNAL(selectionChanged()), [](BrowsingState& s) { s.setShownSelection({}, 3); }},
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

    // The open folder is kept once: the name joined to a picture's and the folder list's name
    // are the same folder.
    void currentFolderEndsWithOneSlash_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("current");
        QTest::newRow("none open") << QString() << QString();
        QTest::newRow("a folder") << "/home/me/pictures"
                                  << "/home/me/pictures/";
        QTest::newRow("the root") << "/"
                                  << "/";
    }
    void currentFolderEndsWithOneSlash()
    {
        QFETCH(QString, open);
        QFETCH(QString, current);
        BrowsingState state;
        state.setOpenFolder(open);
        QCOMPARE(state.openFolder(), open);
        QCOMPARE(state.currentFolder(), current);
    }

    // The selected pictures are exactly the selected rows, in list order; rows the selection
    // does not reach are not selected.
    void selectedPicturesFollowTheRows_data()
    {
        QTest::addColumn<QList<bool>>("selected");
        QTest::addColumn<QStringList>("pictures");
        QTest::newRow("none") << QList<bool>{false, false, false} << QStringList{};
        QTest::newRow("first and last")
            << QList<bool>{true, false, true} << QStringList{"/a.jpg", "/c.jpg"};
        QTest::newRow("all") << QList<bool>{true, true, true}
                             << QStringList{"/a.jpg", "/b.jpg", "/c.jpg"};
        QTest::newRow("shorter than the list") << QList<bool>{false, true} << QStringList{"/b.jpg"};
        QTest::newRow("longer than the list")
            << QList<bool>{false, false, true, true} << QStringList{"/c.jpg"};
    }
    void selectedPicturesFollowTheRows()
    {
        QFETCH(QList<bool>, selected);
        QFETCH(QStringList, pictures);
        BrowsingState state;
        state.setShownPictures({"/a.jpg", "/b.jpg", "/c.jpg"});
        state.setShownSelection(selected, 0);
        QCOMPARE(state.selectedPictures(), pictures);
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
