/*
 * Checks StepRules::steppedIndex for each step button with and without the music, including
 * wrapping past the end and stopping at zero.
 */
#include "viewer/StepRules.h"
#include "TestRegistry.h"

#include <QTest>

Q_DECLARE_METATYPE(StepButton)

class StepRulesTest : public QObject
{
    Q_OBJECT
private slots:
    void steps_data()
    {
        QTest::addColumn<StepButton>("button");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("music");
        QTest::addColumn<int>("expected");
        // Without the music: limit is the last index.
        QTest::newRow("forward") << StepButton::Forward << 1 << 2 << false << 2;
        // Stepping past the last index wraps back to 0, and so does a jump of five that would
        // overshoot; a jump landing exactly on the last index is kept.
        QTest::newRow("forward past the end") << StepButton::Forward << 2 << 2 << false << 0;
        QTest::newRow("forward 5 of 3 pictures") << StepButton::ForwardFive << 0 << 2 << false << 0;
        QTest::newRow("forward 5 up to the last")
            << StepButton::ForwardFive << 4 << 9 << false << 9;
        QTest::newRow("rewind") << StepButton::Rewind << 3 << 9 << false << 2;
        QTest::newRow("rewind to the first") << StepButton::Rewind << 1 << 9 << false << 0;
        // Rewinding below 0 stops at 0 and does not wrap.
        QTest::newRow("rewind 5 below 1") << StepButton::RewindFive << 5 << 9 << false << 0;
        QTest::newRow("rewind 5") << StepButton::RewindFive << 7 << 9 << false << 2;
        // With the music running: limit is the number of pictures.
        QTest::newRow("music forward stays") << StepButton::Forward << 2 << 4 << true << 2;
        QTest::newRow("music forward 5 reaches the limit")
            << StepButton::ForwardFive << 0 << 4 << true << 0;
        // With the music every step lands one lower than without it: forward 5 from 1 gives 5 and
        // rewind from 3 gives 1, while reaching the limit, as 0 + 5 - 1 = 4, wraps to 0.
        QTest::newRow("music forward 5") << StepButton::ForwardFive << 1 << 9 << true << 5;
        QTest::newRow("music rewind below 0") << StepButton::Rewind << 1 << 4 << true << 0;
        QTest::newRow("music rewind") << StepButton::Rewind << 3 << 4 << true << 1;
        QTest::newRow("music rewind 5") << StepButton::RewindFive << 8 << 9 << true << 2;
    }
    void steps()
    {
        QFETCH(StepButton, button);
        QFETCH(int, index);
        QFETCH(int, limit);
        QFETCH(bool, music);
        QFETCH(int, expected);
        // Index and limit are passed as qint16, and the result is widened back to int for the
        // comparison.
        QCOMPARE(int(StepRules::steppedIndex(button, qint16(index), qint16(limit), music)),
                 expected);
    }
};

VISTAMARE_TEST(StepRulesTest)
#include "StepRulesTest.moc"
