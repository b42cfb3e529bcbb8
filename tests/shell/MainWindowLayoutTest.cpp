#include "DesignedGridRows.h"
#include "StartedMainWindow.h"
#include "TestRegistry.h"
#include "common/Twips.h"
#include "shell/AppSettings.h"
#include "shell/MainLayout.h"
#include "shell/SavedWindowPlace.h"
#include "shell/SettingsFile.h"

#include <QCheckBox>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>

namespace
{

// The client area's height in the layout's own twips, which a magnified window draws larger.
double innerTwips(const MainWindow& mainWindow)
{
    return Twips::fromPixels(mainWindow.canvas()->height()) / mainWindow.mainLayout().scale();
}

// The settings of a window that opens at its designed size and place.
void saveDesignedSettings()
{
    QVERIFY(SettingsFile::write(AppPaths::settingsFile(), AppSettings()));
}

// Controls designed to share an edge, a pixel wide: the browser's lists beside the file list,
// the favourites label over its box, and the play list's middle button between its neighbours.
bool designedSeam(const QString& a, const QString& b)
{
    static const QStringList left{"Drive1", "Dir1", "FavoritesLabel", "FavoritesCombo1"};
    static const QStringList middle{"SavePlayList", "Clear"};
    const auto seam = [](const QString& one, const QString& other) {
        return (one == "File1" && left.contains(other)) ||
               (one == "Advanced" && middle.contains(other)) ||
               (one == "FavoritesLabel" && other == "FavoritesCombo1");
    };
    return seam(a, b) || seam(b, a);
}

// Every shown control on the canvas whose place crosses another's, but for the designed seams:
// "A / B" for each such pair.
QStringList overlapping(const MainWindow& mainWindow)
{
    QList<const QWidget*> shown;
    for (const QString& name : MainLayoutEngine::controlNames()) {
        const QWidget* control = mainWindow.canvas()->findChild<QWidget*>(name);
        if (control && control->parentWidget() == mainWindow.canvas() && control->isVisible())
            shown << control;
    }
    QStringList pairs;
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            if (shown[i]->geometry().intersects(shown[j]->geometry()) &&
                !designedSeam(shown[i]->objectName(), shown[j]->objectName()))
                pairs << shown[i]->objectName() + " / " + shown[j]->objectName();
        }
    }
    return pairs;
}

// Every shown control on the canvas, and every control inside one (the insertion options in
// their frame), that is not wholly inside its parent: its name, or its kind when it has none.
QStringList outside(const MainWindow& mainWindow)
{
    QStringList names;
    QList<const QWidget*> inside{mainWindow.canvas()};
    while (!inside.isEmpty()) {
        const QWidget* parent = inside.takeFirst();
        for (const QObject* child : parent->children()) {
            const auto* control = qobject_cast<const QWidget*>(child);
            if (!control || control->isWindow() || !control->isVisible())
                continue;
            if (!parent->rect().contains(control->geometry()))
                names << (control->objectName().isEmpty() ? control->metaObject()->className()
                                                          : control->objectName());
            inside << control;
        }
    }
    return names;
}

// Every control's place and face, keyed by its name.
QStringList placesAndFaces(const MainWindow& mainWindow)
{
    QStringList described;
    for (const QString& name : MainLayoutEngine::controlNames()) {
        if (const QWidget* control = mainWindow.canvas()->findChild<QWidget*>(name)) {
            const QRect place = control->geometry();
            described << QStringLiteral("%1 %2,%3 %4x%5 %6pt")
                             .arg(name)
                             .arg(place.x())
                             .arg(place.y())
                             .arg(place.width())
                             .arg(place.height())
                             .arg(control->font().pointSizeF());
        }
    }
    return described;
}

// A main window started at its designed size and given the sizes in turn (pixels, at 15 twips
// a pixel): its controls' places and faces at the last.
QStringList laidOutAfter(const QList<QSize>& sizes)
{
    StartedMainWindow started;
    started.openFolder();
    if (!SettingsFile::write(AppPaths::settingsFile(), AppSettings()) || !started.start())
        return {QStringLiteral("did not start")};
    MainWindow& mainWindow = *started;
    const QPointF at = mainWindow.frameTwips().topLeft();
    for (const QSize& size : sizes) {
        mainWindow.setFrameTwips(QRectF(at, QSizeF(size) * Twips::perPixel()));
        QCoreApplication::processEvents();
    }
    return placesAndFaces(mainWindow);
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
        started.openFolder();
        saveDesignedSettings();
        const bool framed = false; // opens exactly at its designed outer size
        QVERIFY(started.start(framed));
        MainWindow& mainWindow = *started;
        QCOMPARE(mainWindow.frameTwips().size(),
                 QSizeF(AppSettings::DesignedWidth, AppSettings::DesignedHeight));
        QCOMPARE(mainWindow.mainLayout().scale(), 1.0);
        const MainLayoutEngine& engine = mainWindow.mainLayout().engine();
        const double bottom = innerTwips(mainWindow) - 20;
        QTRY_COMPARE(engine.line("BottomLine").Y1, bottom);

        QCOMPARE(Twips::rectOf(mainWindow.canvas()->findChild<QWidget*>(control)), designed);
        // What hangs from the bottom edge reaches it.
        QCOMPARE(engine.rect("Image34").bottom(), bottom);
        QCOMPARE(engine.rect("Scroll2").bottom(), bottom);
        QCOMPARE(engine.rect("Image35").bottom(), bottom - 30);
    }

    // The size the program opens with is its first start's, the designed one, or the one saved at
    // the last exit.
    void openingSizeShowsEveryControlWhole_data()
    {
        QTest::addColumn<QSizeF>("saved");
        QTest::addColumn<bool>("framed");
        QTest::newRow("first start, bare window") << QSizeF() << false;
        QTest::newRow("first start, framed window") << QSizeF() << true;
        QTest::newRow("designed, framed window")
            << QSizeF(AppSettings::DesignedWidth, AppSettings::DesignedHeight) << true;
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
        QTRY_COMPARE(engine.line("BottomLine").Y1, innerTwips(mainWindow) - 20);
        const auto* allRows = mainWindow.canvas()->findChild<QWidget*>("Check6");
        QVERIFY(allRows && allRows->isVisible());
        QCOMPARE(outside(mainWindow).join(", "), QString());
        QCOMPARE(overlapping(mainWindow).join(", "), QString());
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

    // Without saved settings the window opens at a comfortable share of its screen, and every
    // control and its text are drawn larger by the same factor: a face as large as designed on a
    // window twice as large is as hard to read as the designed window was.
    void firstStartMagnifiesControlsAndText_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("file list, in the window's own face") << "File1";
        QTest::newRow("drive list") << "Drive1";
        QTest::newRow("favourites label, in a face of its own") << "FavoritesLabel";
        QTest::newRow("insertion options, in a face of their own") << "Frame1";
        QTest::newRow("bubble-help line") << "BubbleHelp";
        QTest::newRow("Make Thumbnails' stop button, in a face of its own") << "StopThumbs";
    }
    void firstStartMagnifiesControlsAndText()
    {
        QFETCH(QString, control);
        double designedPoints = 0;
        {
            StartedMainWindow designedWindow;
            designedWindow.openFolder();
            saveDesignedSettings();
            // Unframed, the window is its designed outer size whatever the desktop has told
            // earlier windows of its frames.
            QVERIFY(designedWindow.start(false));
            QCOMPARE(designedWindow->mainLayout().scale(), 1.0);
            const auto* widget = designedWindow->canvas()->findChild<QWidget*>(control);
            QVERIFY(widget);
            designedPoints = widget->font().pointSizeF();
        }

        StartedMainWindow started;
        QVERIFY(started.start());
        MainWindow& mainWindow = *started;
        const QRect designed =
            Twips::toPixelRect(QRectF(AppSettings::DesignedLeft, AppSettings::DesignedTop,
                                      AppSettings::DesignedWidth, AppSettings::DesignedHeight));
        const QRect expected = SavedWindowPlace::firstStart(
            QGuiApplication::primaryScreen()->availableGeometry(), designed.size());
        // Asked for before the window was framed, the outer size is the window's own when the
        // desktop frames it without telling (as offscreen does).
        QTRY_COMPARE(mainWindow.frameGeometry().topLeft(), expected.topLeft());
        QVERIFY(mainWindow.frameGeometry().size() == expected.size() ||
                mainWindow.geometry().size() == expected.size());
        const double scale = mainWindow.mainLayout().scale();
        QVERIFY(scale > 1);
        const QRectF frame = mainWindow.frameTwips();
        QCOMPARE(scale, MainLayoutEngine::scaleFor(frame.width(), frame.height()));

        auto* widget = mainWindow.canvas()->findChild<QWidget*>(control);
        QVERIFY(widget);
        // The stop button shows while thumbnails are made.
        widget->show();
        // The bubble-help lines take the face the rules give the height of their lines (8.25
        // points as designed, 8 or 6 once the window was laid out anew), then magnified.
        if (control == QLatin1String("BubbleHelp"))
            designedPoints = mainWindow.mainLayout().engine().bubbleFontSize();
        QCOMPARE(widget->font().pointSizeF(), designedPoints * scale);
        const QRectF twips = Twips::rectOf(widget);
        QCOMPARE(widget->width(), Twips::toPixels((twips.left() + twips.width()) * scale) -
                                      Twips::toPixels(twips.left() * scale));

        // The tick box a newcomer looks for first: its mark fills its magnified box.
        auto* allRows = mainWindow.canvas()->findChild<QCheckBox*>("Check6");
        QVERIFY(allRows);
        QStyleOptionButton option;
        option.initFrom(allRows);
        const QRect mark =
            allRows->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, allRows);
        QCOMPARE(mark.width(), Twips::toPixels(255 * scale) - 2);
        QCOMPARE(allRows->width(), Twips::toPixels(Twips::rectOf(allRows).width() * scale));
    }

    // Whatever size the user gives the window, from the designed one up to a whole screen and
    // in any proportion, every control stays wholly inside it and none covers another; so does
    // the way back to the designed size.
    void resizedWindowKeepsItsControls_data()
    {
        QTest::addColumn<QSize>("frame"); // pixels, at 15 twips a pixel
        QTest::newRow("designed") << QSize(638, 423);
        QTest::newRow("two thirds of a 1920 x 1080 screen") << QSize(1086, 720);
        QTest::newRow("a whole 1920 x 1080 screen") << QSize(1920, 1080);
        QTest::newRow("wide and short") << QSize(1920, 480);
        QTest::newRow("tall and narrow") << QSize(680, 1000);
        QTest::newRow("half as wide again") << QSize(957, 423);
        QTest::newRow("wider and taller") << QSize(957, 550);
        QTest::newRow("smaller") << QSize(447, 338);
    }
    void resizedWindowKeepsItsControls()
    {
        QFETCH(QSize, frame);
        StartedMainWindow started;
        started.openFolder();
        saveDesignedSettings();
        QVERIFY(started.start());
        MainWindow& mainWindow = *started;
        const QRectF designed = mainWindow.frameTwips();
        QCOMPARE(outside(mainWindow).join(", "), QString());

        for (const QSizeF size : {QSizeF(frame) * Twips::perPixel(), designed.size()}) {
            // There and back again.
            mainWindow.setFrameTwips(QRectF(designed.topLeft(), size));
            QCoreApplication::processEvents();
            QCOMPARE(mainWindow.frameTwips().size(), size);
            QCOMPARE(mainWindow.lastWidth, size.width());
            QCOMPARE(mainWindow.lastHeight, size.height());
            QCOMPARE(outside(mainWindow).join(", "), QString());
            QCOMPARE(overlapping(mainWindow).join(", "), QString());
            for (const QString& name : MainLayoutEngine::pictureNames()) {
                if (const QWidget* picture = mainWindow.canvas()->findChild<QWidget*>(name))
                    QVERIFY2(!picture->isHidden(), qPrintable(name));
            }
            const double scale = mainWindow.mainLayout().scale();
            QCOMPARE(scale, MainLayoutEngine::scaleFor(size.width(), size.height()));
            QCOMPARE(mainWindow.canvas()->font().pointSizeF(), 7.5 * scale);
            const MainLayoutEngine& engine = mainWindow.mainLayout().engine();
            QCOMPARE(engine.line("BottomLine").Y1, innerTwips(mainWindow) - 20);
            for (const QString& name : MainLayoutEngine::controlNames()) {
                if (const QWidget* control = mainWindow.canvas()->findChild<QWidget*>(name))
                    QCOMPARE(Twips::rectOf(control), engine.rect(name));
            }
        }
    }

    // A window's look follows from its size alone: one made narrow and tall, then wide and short,
    // before the user settles on its size looks as one given that size at once.
    void aWindowLooksTheSameWhateverSizesItHadBefore_data()
    {
        QTest::addColumn<QList<QSize>>("before");
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide, then tall, then larger")
            << QList<QSize>{QSize(1800, 600), QSize(800, 1000)} << QSize(1400, 900);
        QTest::newRow("whole screen, then back to two thirds")
            << QList<QSize>{QSize(1920, 1080)} << QSize(1086, 720);
        QTest::newRow("small, then half as wide again")
            << QList<QSize>{QSize(447, 338), QSize(1920, 480)} << QSize(957, 423);
    }
    void aWindowLooksTheSameWhateverSizesItHadBefore()
    {
        QFETCH(QList<QSize>, before);
        QFETCH(QSize, size);
        const QStringList direct = laidOutAfter({size});
        const QStringList detour = laidOutAfter(before + QList<QSize>{size});
        QCOMPARE(detour, direct);
    }
};

VISTAMARE_TEST(MainWindowLayoutTest)
#include "MainWindowLayoutTest.moc"
