#include "DesignedGridRows.h"
#include "StartedMainWindow.h"
#include "TestRegistry.h"
#include "common/Twips.h"
#include "shell/AppSettings.h"
#include "shell/MainLayout.h"
#include "shell/SettingsFile.h"

#include <QCheckBox>
#include <QTest>

namespace
{

// Every control placed on the canvas itself that is not hidden is wholly inside the client area.
QStringList outside(const MainWindow& mainWindow)
{
    QStringList names;
    const QRect client = mainWindow.canvas()->rect();
    for (const QString& name : MainLayoutEngine::controlNames()) {
        const QWidget* control = mainWindow.canvas()->findChild<QWidget*>(name);
        if (control && control->parentWidget() == mainWindow.canvas() && !control->isHidden() &&
            !client.contains(control->geometry()))
            names << name;
    }
    return names;
}

} // namespace

class MainWindowLayoutTest : public QObject
{
    Q_OBJECT
private slots:
    // Once the window stands on screen its bottom edge is brought to the client area; nothing
    // above the strip may move, or the grid cells and the thumbnails captured from ThumbCreater
    // lose their designed sizes.
    void designedWindowKeepsItsGridOnceShown_data() { addDesignedGridRows(); }
    void designedWindowKeepsItsGridOnceShown()
    {
        QFETCH(QString, control);
        QFETCH(QRectF, designed);
        StartedMainWindow started;
        const bool framed = false; // opens exactly at its designed outer size
        QVERIFY(started.start(framed));
        MainWindow& mainWindow = *started;
        QCOMPARE(mainWindow.frameTwips().size(),
                 QSizeF(AppSettings::DesignedWidth, AppSettings::DesignedHeight));
        const MainLayoutEngine& engine = mainWindow.mainLayout().engine();
        const double bottom = Twips::fromPixels(mainWindow.canvas()->height()) - 20;
        QTRY_COMPARE(engine.line("BottomLine").Y1, bottom);

        QCOMPARE(Twips::rectOf(mainWindow.canvas()->findChild<QWidget*>(control)), designed);
        // What hangs from the bottom edge reaches it.
        QCOMPARE(engine.rect("Image34").bottom(), bottom);
        QCOMPARE(engine.rect("Scroll2").bottom(), bottom);
        QCOMPARE(engine.rect("Image35").bottom(), bottom - 30);
    }

    // The size the program opens with is the designed one, or the one saved at the last exit.
    void openingSizeShowsEveryControlWhole_data()
    {
        QTest::addColumn<QSizeF>("saved");
        QTest::addColumn<bool>("framed");
        QTest::newRow("designed, bare window") << QSizeF() << false;
        QTest::newRow("designed, framed window") << QSizeF() << true;
        QTest::newRow("saved larger") << QSizeF(12000, 8000) << true;
        QTest::newRow("saved smaller") << QSizeF(8000, 5500) << true;
    }
    void openingSizeShowsEveryControlWhole()
    {
        QFETCH(QSizeF, saved);
        QFETCH(bool, framed);
        StartedMainWindow started;
        started.openFolder();
        if (saved.isValid()) {
            AppSettings settings;
            settings.width = saved.width();
            settings.height = saved.height();
            QVERIFY(SettingsFile::write(AppPaths::settingsFile(), settings));
        }
        QVERIFY(started.start(framed));
        MainWindow& mainWindow = *started;
        const MainLayoutEngine& engine = mainWindow.mainLayout().engine();
        QTRY_COMPARE(engine.line("BottomLine").Y1,
                     Twips::fromPixels(mainWindow.canvas()->height()) - 20);
        const auto* allRows = mainWindow.canvas()->findChild<QWidget*>("Check6");
        QVERIFY(allRows && allRows->isVisible());
        QCOMPARE(outside(mainWindow), QStringList{});
    }

    // The row boxes and the all-rows box are live controls and must look it: drawn as any tick
    // box on the window, not greyed as if disabled.
    void rowBoxesLookLikeOrdinaryTickBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("first row, unticked") << "Check1" << false;
        QTest::newRow("last row, ticked") << "Check5" << true;
        QTest::newRow("all rows") << "Check6" << false;
    }
    void rowBoxesLookLikeOrdinaryTickBoxes()
    {
        QFETCH(QString, box);
        QFETCH(bool, ticked);
        StartedMainWindow started;
        QVERIFY(started.start());
        MainWindow& mainWindow = *started;
        auto* rowBox = mainWindow.canvas()->findChild<QCheckBox*>(box);
        QVERIFY(rowBox && rowBox->isVisible() && rowBox->isEnabled());
        rowBox->setChecked(ticked);
        QCheckBox ordinary(mainWindow.canvas());
        ordinary.setGeometry(rowBox->geometry());
        ordinary.setChecked(ticked);
        ordinary.show();
        QCOMPARE(rowBox->grab().toImage(), ordinary.grab().toImage());
    }

    void resizedWindowKeepsItsControls_data()
    {
        QTest::addColumn<double>("widthFactor");
        QTest::addColumn<double>("heightFactor");
        QTest::newRow("half as wide again") << 1.5 << 1.0;
        QTest::newRow("wider and taller") << 1.5 << 1.3;
        QTest::newRow("smaller") << 0.7 << 0.8;
    }
    void resizedWindowKeepsItsControls()
    {
        QFETCH(double, widthFactor);
        QFETCH(double, heightFactor);
        StartedMainWindow started;
        QVERIFY(started.start());
        MainWindow& mainWindow = *started;
        const QRectF designed = mainWindow.frameTwips();
        QCOMPARE(outside(mainWindow), QStringList{});

        for (const double factor : {1.0, 0.0}) {
            // There and back again.
            const double w = factor ? widthFactor : 1.0;
            const double h = factor ? heightFactor : 1.0;
            mainWindow.setFrameTwips(
                QRectF(designed.x(), designed.y(), designed.width() * w, designed.height() * h));
            QCoreApplication::processEvents();
            QCOMPARE(mainWindow.lastWidth, mainWindow.frameTwips().width());
            QCOMPARE(mainWindow.lastHeight, mainWindow.frameTwips().height());
            QCOMPARE(outside(mainWindow), QStringList{});
            for (const QString& name : MainLayoutEngine::pictureNames()) {
                if (const QWidget* picture = mainWindow.canvas()->findChild<QWidget*>(name))
                    QVERIFY2(!picture->isHidden(), qPrintable(name));
            }
            const MainLayoutEngine& engine = mainWindow.mainLayout().engine();
            QCOMPARE(engine.line("BottomLine").Y1,
                     Twips::fromPixels(mainWindow.canvas()->height()) - 20);
            for (const QString& name : MainLayoutEngine::controlNames()) {
                if (const QWidget* control = mainWindow.canvas()->findChild<QWidget*>(name))
                    QCOMPARE(Twips::rectOf(control), engine.rect(name));
            }
        }
    }
};

VISTAMARE_TEST(MainWindowLayoutTest)
#include "MainWindowLayoutTest.moc"
