/*
 * Checks conversions between text and numbers in Numbers. leadingNumber reads the number at the
 * start of a text and gives 0 when there is none. numberText writes a value with a space in place
 * of the sign when it is not negative, plus one trailing space. roundHalfEven sends ties to the
 * even integer, and toInt16 clamps to the 16-bit range.
 */
#include "common/Numbers.h"
#include "TestRegistry.h"

#include <QTest>

class NumbersTest : public QObject
{
    Q_OBJECT
private slots:
    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("plain") << " 3 " << 3.0;
        QTest::newRow("trailing text") << " 12.75 abc" << 12.75;
        QTest::newRow("negative") << "-1 " << -1.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("no number") << "abc" << 0.0;
        // A sign separated from its digits by a space is no number, so the result is 0.
        QTest::newRow("lone sign") << " - 5" << 0.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("trailing point") << "7." << 7.0;
        QTest::newRow("exponent") << "1.5E2x" << 150.0;
        // An "e" with no digits after it is ignored, leaving 2.
        QTest::newRow("exponent without digits") << "2e" << 2.0;
        QTest::newRow("tab before") << "\t4" << 4.0;
        // Reading stops at the second point, giving 1.2.
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        // A value too large for a double gives 0 rather than infinity.
        QTest::newRow("overflow is not a number") << "1e999" << 0.0;
    }
    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(Numbers::leadingNumber(text), expected);
    }

    void str_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // A value that is not negative gets a leading space where a negative one gets "-"; both
        // end in one space.
        QTest::newRow("whole") << 3.0 << " 3 ";
        QTest::newRow("negative") << -1.0 << "-1 ";
        QTest::newRow("zero") << 0.0 << " 0 ";
        QTest::newRow("half") << 2.5 << " 2.5 ";
        QTest::newRow("shortest") << 0.1 << " 0.1 ";
        QTest::newRow("twips") << 9570.0 << " 9570 ";
        QTest::newRow("negative real") << -12.25 << "-12.25 ";
    }
    void str()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(Numbers::numberText(value), expected);
        // Each written text must read back as the same value.
        QCOMPARE(Numbers::leadingNumber(Numbers::numberText(value)),
                 value); // what is written reads back
    }

    void singlePrecisionIsShortest()
    {
        // A float 0.1 is written as "0.1", not as the longer digits its double value would show.
        QCOMPARE(Numbers::numberText(0.1f), QStringLiteral(" 0.1 "));
        QCOMPARE(Numbers::numberText(qint64(-32768)), QStringLiteral("-32768 "));
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        // Ties go to the even neighbour: 0.5 becomes 0, 1.5 becomes 2, 2.5 becomes 2, and -2.5
        // becomes -2.
        QTest::newRow("0.5") << 0.5 << qint64(0);
        QTest::newRow("1.5") << 1.5 << qint64(2);
        QTest::newRow("2.5") << 2.5 << qint64(2);
        QTest::newRow("3.5") << 3.5 << qint64(4);
        QTest::newRow("-2.5") << -2.5 << qint64(-2);
        QTest::newRow("2.4999") << 2.4999 << qint64(2);
        QTest::newRow("2.5001") << 2.5001 << qint64(3);
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(Numbers::roundHalfEven(value), expected);
    }

    void toInt16NeverWraps_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("in range") << 12.5 << 12;
        // Values beyond the range are clamped to 32767 or -32768 instead of wrapping.
        QTest::newRow("too large") << 2000000000.0 << 32767;
        QTest::newRow("too small") << -40000.0 << -32768;
    }
    void toInt16NeverWraps()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(int(Numbers::toInt16(value)), expected);
    }
};

VISTAMARE_TEST(NumbersTest)
#include "NumbersTest.moc"
