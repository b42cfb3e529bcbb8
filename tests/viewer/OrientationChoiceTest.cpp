/*
 * Checks OrientationChoice by replaying style and size clicks in order and comparing the resulting
 * style and size option. The rows show that choosing full size forces style 1 and keeps it there
 * until another size is chosen, while best fit and fit leave whatever style is clicked.
 */
#include "viewer/OrientationChoice.h"
#include "TestRegistry.h"

#include <QTest>

using Size = OrientationChoice::Size;

class OrientationChoiceTest : public QObject
{
    Q_OBJECT
private slots:
    // Clicks are encoded as "s4" (style 4), "fit", "best", "full"; the result is the style
    // and the size option that storeOrientation would take, as the numbers the export's
    // --style and --size count them.
    void clicks_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("sizeOption");
        // With no clicks the choice starts at style 1 and size option 3, fit to the orientation
        // style.
        QTest::newRow("design selection") << QStringList{} << 1 << 3;
        QTest::newRow("full size selects style 1") << QStringList{"s5", "full"} << 1 << 1;
        QTest::newRow("no other style with full size") << QStringList{"full", "s4"} << 1 << 1;
        QTest::newRow("best fit then style 4") << QStringList{"full", "best", "s4"} << 4 << 2;
        QTest::newRow("style 6 with best fit") << QStringList{"s6", "best"} << 6 << 2;
        QTest::newRow("style 1 is always allowed") << QStringList{"s3", "full", "s1"} << 1 << 1;
        QTest::newRow("fit keeps the style") << QStringList{"s5", "fit"} << 5 << 3;
    }
    void clicks()
    {
        QFETCH(QStringList, clicks);
        QFETCH(int, style);
        QFETCH(int, sizeOption);
        OrientationChoice choice;
        for (const QString& click : clicks) {
            // A click starting with 's' is a style; the text after it is the style number.
            if (click.startsWith('s'))
                choice.clickStyle(click.mid(1).toInt());
            else
                choice.clickSize(click == "full"   ? Size::FullSizeCentered
                                 : click == "best" ? Size::BestFit
                                                   : Size::FitToOrientationStyle);
        }
        QCOMPARE(choice.style(), style);
        // The enum cast to int must follow the numbering the rows use: 1 full size, 2 best fit, 3
        // fit.
        QCOMPARE(int(choice.size()), sizeOption);
    }
};

VISTAMARE_TEST(OrientationChoiceTest)
#include "OrientationChoiceTest.moc"
