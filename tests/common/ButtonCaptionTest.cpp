/*
 * Checks ButtonCaption::fit on small buttons. A push button's caption that is too wide is broken
 * onto two lines at the space nearest its middle. Only a caption that still does not fit, such as
 * one long word, is set smaller, and never below 6 points. A radio button's caption is only set
 * smaller, never wrapped. Fitting again starts from the caption as given, not from the fitted one.
 */
#include "TestRegistry.h"
#include "common/ButtonCaption.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Captions of small designed buttons: never cut off, wrapped before they are shrunk.
class ButtonCaptionTest : public QObject {
    Q_OBJECT

    static QFont face(double points)
    {
        // Every case starts from this face at 8 points, the size the button sizes in the rows are
        // measured against.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(points);
        return font;
    }

private slots:
    void pushButtonCaptions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("smaller");
        QTest::newRow("fits as it is") << "Save" << QSize(60, 30) << "Save" << false;
        QTest::newRow("two lines at the middle space")
            << "Make Playlist" << QSize(55, 32) << "Make\nPlaylist" << false;
        // "Clear Play List" has spaces at positions 5 and 10 and its middle is at 7, so the break
        // goes after "Clear" (2 away) rather than after "Play" (3 away).
        QTest::newRow("three words break nearest the middle")
            << "Clear Play List" << QSize(60, 32) << "Clear\nPlay List" << false;
        QTest::newRow("one long word is set smaller")
            << "Thumbnails" << QSize(48, 28) << "Thumbnails" << true;
    }
    void pushButtonCaptions()
    {
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QString, shown);
        QFETCH(bool, smaller);
        QPushButton button(caption);
        button.setFont(face(8));
        button.resize(size);
        ButtonCaption::fit(&button);
        QCOMPARE(button.text(), shown);
        // Whether the face shrank below its 8 points must match the row.
        QCOMPARE(button.font().pointSizeF() < 8, smaller);
        QVERIFY(button.font().pointSizeF() >= 6);
    }

    void optionCaptionIsSetSmallerNotWrapped()
    {
        QRadioButton option(QStringLiteral("Copy Over"));
        option.setFont(face(8));
        // 17 pixels high leaves room for only one line, so the caption must shrink rather than
        // wrap.
        option.resize(50, 17);
        ButtonCaption::fit(&option);
        QCOMPARE(option.text(), QStringLiteral("Copy Over"));
        QVERIFY(option.font().pointSizeF() < 8);
    }

    // A bigger window gives the caption back its one line and its face; a caption the program
    // changes is fitted from then on, not replaced by the old one.
    void fittingAgainStartsFromTheCaption()
    {
        QPushButton button(QStringLiteral("Make Playlist"));
        button.setFont(face(8));
        button.resize(55, 32);
        ButtonCaption::fit(&button);
        QCOMPARE(button.text(), QStringLiteral("Make\nPlaylist"));
        // With room to spare, fitting again restores the single line and the full 8-point face.
        button.resize(200, 28);
        ButtonCaption::fit(&button);
        QCOMPARE(button.text(), QStringLiteral("Make Playlist"));
        QCOMPARE(button.font().pointSizeF(), 8.0);

        // A caption set by the program replaces the one fit started from.
        button.setText(QStringLiteral("Stop"));
        ButtonCaption::fit(&button);
        QCOMPARE(button.text(), QStringLiteral("Stop"));
    }
};

VISTAMARE_TEST(ButtonCaptionTest)
#include "ButtonCaptionTest.moc"
