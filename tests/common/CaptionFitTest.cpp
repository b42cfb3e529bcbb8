#include "widgets/CaptionFit.h"
#include "TestRegistry.h"
#include "common/Twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Captions of small designed buttons: never cut off, wrapped before they are shrunk.
class CaptionFitTest : public QObject
{
    Q_OBJECT

    static QFont face(double points)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(points);
        return font;
    }

private slots:
    void pushCaptionFits_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("smaller");
        QTest::newRow("fits as it is") << "Save" << QSize(60, 30) << "Save" << false;
        QTest::newRow("two lines at the middle space")
            << "Make Playlist" << QSize(55, 32) << "Make\nPlaylist" << false;
        QTest::newRow("three words break nearest the middle")
            << "Clear Play List" << QSize(60, 32) << "Clear\nPlay List" << false;
        QTest::newRow("one long word is set smaller")
            << "Thumbnails" << QSize(48, 28) << "Thumbnails" << true;
    }
    void pushCaptionFits()
    {
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QString, shown);
        QFETCH(bool, smaller);
        QPushButton button(caption);
        button.setFont(face(8));
        button.resize(size);
        CaptionFit::fit(&button);
        QCOMPARE(button.text(), shown);
        QCOMPARE(button.font().pointSizeF() < 8, smaller);
        QVERIFY(button.font().pointSizeF() >= 6);
    }

    void optionCaptionIsSetSmallerNotWrapped()
    {
        QRadioButton option(QStringLiteral("Copy Over"));
        option.setFont(face(8));
        option.resize(50, 17);
        CaptionFit::fit(&option);
        QCOMPARE(option.text(), QStringLiteral("Copy Over"));
        QVERIFY(option.font().pointSizeF() < 8);
    }

    void labelTextIsSetSmallerUntilItFits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<bool>("smaller");
        QTest::newRow("fits") << "Best Fit" << true << false;
        QTest::newRow("three wrapped lines in room for two")
            << "Full Size Centered Works For Only Orientation Style 1" << true << true;
        QTest::newRow("one line too wide") << "Full Size Centered Works" << false << true;
    }
    void labelTextIsSetSmallerUntilItFits()
    {
        QFETCH(QString, text);
        QFETCH(bool, wrap);
        QFETCH(bool, smaller);
        QLabel label(text);
        label.setWordWrap(wrap);
        label.setFont(face(9));
        label.resize(137, 33);
        CaptionFit::fitLabel(&label);
        QCOMPARE(label.text(), text);
        QCOMPARE(label.font().pointSizeF() < 9, smaller);
        const int flags = Qt::AlignCenter | (wrap ? Qt::TextWordWrap : 0);
        const QRect needed =
            QFontMetrics(label.font()).boundingRect(QRect(0, 0, 137, 1000), flags, text);
        QVERIFY(needed.height() <= 33 && needed.width() <= 137);
    }

    // A bigger window gives the caption back its one line and its face; a caption the program
    // changes is fitted from then on, not replaced by the old one.
    void fittingAgainStartsFromTheCaption()
    {
        QPushButton button(QStringLiteral("Make Playlist"));
        button.setFont(face(8));
        button.resize(55, 32);
        CaptionFit::fit(&button);
        QCOMPARE(button.text(), QStringLiteral("Make\nPlaylist"));
        button.resize(200, 28);
        CaptionFit::fit(&button);
        QCOMPARE(button.text(), QStringLiteral("Make Playlist"));
        QCOMPARE(button.font().pointSizeF(), 8.0);

        button.setText(QStringLiteral("Stop"));
        CaptionFit::fit(&button);
        QCOMPARE(button.text(), QStringLiteral("Stop"));
    }

    // On a window drawn larger than designed the face starts from the designed one times the
    // scale; a caption the program changes after its face was set smaller gets that face back
    // once there is room, not the smaller one.
    void faceFollowsTheScaleAndOutlivesACaptionChange()
    {
        QWidget window;
        Twips::setScale(&window, 2.0);
        auto* button = new QPushButton(QStringLiteral("Make Playlist"), &window);
        button->setFont(face(16)); // designed 8, on a window drawn twice as large
        button->resize(400, 60);
        CaptionFit::fit(button);
        QCOMPARE(button->font().pointSizeF(), 16.0);
        button->resize(30, 20);
        CaptionFit::fit(button);
        QVERIFY(button->font().pointSizeF() < 16.0);

        button->setText(QStringLiteral("Stop"));
        button->resize(400, 60);
        CaptionFit::fit(button);
        QCOMPARE(button->font().pointSizeF(), 16.0);
        Twips::setScale(&window, 1.0);
        CaptionFit::fit(button);
        QCOMPARE(button->font().pointSizeF(), 8.0);
    }
};

VISTAMARE_TEST(CaptionFitTest)
#include "CaptionFitTest.moc"
