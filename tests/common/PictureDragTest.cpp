#include "common/PictureDrag.h"
#include "TestRegistry.h"

#include <QMimeData>
#include <QTest>
#include <memory>

// The number a drag carries names the control it started from; a drop reads it back, so the
// ends of each range must land on the right control and anything outside them is refused.
class PictureDragTest : public QObject
{
    Q_OBJECT
private slots:
    void readsTheSource_data()
    {
        QTest::addColumn<QByteArray>("carried");
        QTest::addColumn<QString>("source"); // "" when refused
        QTest::addColumn<int>("position");   // the cell or slot
        QTest::newRow("first grid cell") << QByteArray("1\n/p.jpg") << "cell" << 0;
        QTest::newRow("last grid cell") << QByteArray("20\n/p.jpg") << "cell" << 19;
        QTest::newRow("first strip slot") << QByteArray("21\n/p.jpg") << "slot" << 0;
        QTest::newRow("last strip slot") << QByteArray("34\n/p.jpg") << "slot" << 13;
        QTest::newRow("the preview") << QByteArray("35\n/p.jpg") << "preview" << 0;
        QTest::newRow("below the grid") << QByteArray("0\n/p.jpg") << "" << 0;
        QTest::newRow("past the preview") << QByteArray("36\n/p.jpg") << "" << 0;
        QTest::newRow("not a number") << QByteArray("x\n/p.jpg") << "" << 0;
        QTest::newRow("no path line") << QByteArray("5") << "" << 0;
    }
    void readsTheSource()
    {
        QFETCH(QByteArray, carried);
        QFETCH(QString, source);
        QFETCH(int, position);
        QMimeData data;
        data.setData(PictureDrag::MimeType, carried);
        PictureDrag drag;
        QCOMPARE(PictureDrag::fromMimeData(&data, drag), !source.isEmpty());
        if (source.isEmpty())
            return;
        QCOMPARE(drag.path, QStringLiteral("/p.jpg"));
        QCOMPARE(drag.fromGridCell(), source == "cell");
        QCOMPARE(drag.fromStripSlot(), source == "slot");
        QCOMPARE(drag.fromPreview(), source == "preview");
        if (drag.fromGridCell())
            QCOMPARE(drag.gridCell(), position);
        if (drag.fromStripSlot())
            QCOMPARE(drag.stripSlot(), position);
    }

    // What a control sends is what a drop reads back.
    void roundTrip()
    {
        const PictureDrag sent{PictureDrag::sourceOfStripSlot(6), QStringLiteral("/a b/é.jpg")};
        std::unique_ptr<QMimeData> data(sent.toMimeData());
        PictureDrag read;
        QVERIFY(PictureDrag::fromMimeData(data.get(), read));
        QCOMPARE(read.sourceIndex, sent.sourceIndex);
        QCOMPARE(read.path, sent.path);
        QVERIFY(read.fromStripSlot());
        QCOMPARE(read.stripSlot(), 6);
    }
};

VISTAMARE_TEST(PictureDragTest)
#include "PictureDragTest.moc"
