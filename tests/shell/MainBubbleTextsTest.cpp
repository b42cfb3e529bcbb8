/*
 * Tests MainBubbleTexts' mapping from a control name, its row's tick and a picture path to the
 * three bubble help lines, and its mapping from grid cell names to row boxes. It then checks the
 * same lines on a started MainWindow, where MainBubbleHelp writes them into the BubbleHelp line
 * edits as the mouse enters a control. shown() turns the optional result into one list, so each
 * data row is compared as a single QStringList.
 */
#include "shell/MainBubbleTexts.h"
#include "TestRegistry.h"
#include "browser/BrowserController.h"
#include "common/AppPaths.h"
#include "shell/MainBubbleHelp.h"
#include "shell/MainWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// "-" marks a line the control leaves as it was.
QStringList shown(const std::optional<BubbleText>& text)
{
    // No text gives an empty list, which differs from three empty strings: the control writes
    // nothing at all.
    if (!text)
        return {};
    QStringList lines;
    // Each line is optional on its own; a line left unset becomes "-".
    for (const auto* line : {&text->line1, &text->line2, &text->line3})
        lines << line->value_or(QStringLiteral("-"));
    return lines;
}

const QString kAdd = QStringLiteral("Add to Playlist : Click and drag to empty location.");
const QString kFull = QStringLiteral("Full Options : Right Click");

} // namespace

class MainBubbleTextsTest : public QObject
{
    Q_OBJECT
private slots:
    void texts_data()
    {
        QTest::addColumn<QString>("name");
        // Whether the row box over the control is ticked.
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("lines"); // empty: writes nothing
        // Empty strings here mean the line is cleared, unlike "-", which keeps what the line held.
        QTest::newRow("MakeList") << "MakeList" << false << ""
                                  << QStringList{"Click to make a new play list", "", ""};
        QTest::newRow("MakeThumbnailsButton")
            << "MakeThumbnailsButton" << false << ""
            << QStringList{"Click to automatically make thumbnails", "for current directory",
                           "note: you must keep this screen active"};
        QTest::newRow("Advanced")
            << "Advanced" << false << ""
            << QStringList{"Click to edit current playlist in advanced mode (highly recommended!!)",
                           "", ""};
        QTest::newRow("File1") << "File1" << false << ""
                               << QStringList{"Click to view image", "Right click for full options",
                                              "Double click to view full Screen"};
        QTest::newRow("FavoritesLabel") << "FavoritesLabel" << false << ""
                                        << QStringList{"Right Click to make or edit new favorites",
                                                       "Move below to open favorites", ""};
        QTest::newRow("Check3 ticked")
            << "Check3" << true << "" << QStringList{"Click to hide 4 pictures", "", ""};
        QTest::newRow("Check5 unticked")
            << "Check5" << false << "" << QStringList{"Click to show 4 pictures", "", ""};
        QTest::newRow("Check6 ticked")
            << "Check6" << true << "" << QStringList{"Click to hide all pictures", "", "-"};
        QTest::newRow("Check6 unticked")
            << "Check6" << false << "" << QStringList{"Click to show all pictures", "", "-"};
        QTest::newRow("grid cell, row ticked")
            << "Image7" << true << "/p/a b.jpg" << QStringList{kAdd, kFull, "/p/a b.jpg"};
        QTest::newRow("grid cell, row unticked")
            << "Image20" << false << "/p/c.jpg" << QStringList{};
        // The preview speaks with its row unticked.
        QTest::newRow("preview") << "Image35" << false << "/p/d.jpg"
                                 << QStringList{kAdd, kFull, "/p/d.jpg"};
        QTest::newRow("Insert") << "Insert" << false << ""
                                << QStringList{"Will drop image into location",
                                               "pushing images after it forwards", "-"};
        QTest::newRow("Swap") << "Swap" << false << ""
                              << QStringList{"This will interchange the position",
                                             "of the selected image with the ",
                                             "final selected image."};
        QTest::newRow("strip slot: its owner writes it")
            << "Image21" << true << "/p/e.jpg" << QStringList{};
        // A name shaped like a cell but past the last control yields no text.
        QTest::newRow("not a control") << "Image200" << true << "" << QStringList{};
    }
    void texts()
    {
        QFETCH(QString, name);
        QFETCH(bool, ticked);
        QFETCH(QString, path);
        QFETCH(QStringList, lines);
        // The brace pair is the tick and the path, passed as the second argument.
        QCOMPARE(shown(MainBubbleTexts::textFor(name, {ticked, path})), lines);
    }

    void rowBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("box");
        QTest::newRow("first cell") << "Image1" << 1;
        // The expected boxes fit four cells to a box: Image4 is in box 1, Image5 in box 2 and
        // Image20 in box 5.
        QTest::newRow("end of row 1") << "Image4" << 1;
        QTest::newRow("start of row 2") << "Image5" << 2;
        QTest::newRow("last cell") << "Image20" << 5;
        // 0 means the name is no grid cell. Strip slots and the preview get 0, and so does a
        // zero-padded number.
        QTest::newRow("strip") << "Image21" << 0;
        QTest::newRow("preview") << "Image35" << 0;
        QTest::newRow("leading zero") << "Image05" << 0;
    }
    void rowBoxes()
    {
        QFETCH(QString, name);
        QFETCH(int, box);
        QCOMPARE(MainBubbleTexts::rowBoxOfGridCell(name), box);
    }

    // The lines follow the mouse on the real window: a cell speaks only while its row is ticked.
    void linesFollowTheMouse()
    {
        QTemporaryDir dir;
        // The main window is started in a temporary folder, so the test uses no real program
        // folders. The folder is reset at the end.
        AppPaths::setAppDirForTesting(dir.path());
        AppPaths::ensureFolders();
        MainWindow mainWindow;
        QVERIFY(mainWindow.startUp({0, false}));
        auto* box = mainWindow.canvas()->findChild<QCheckBox*>("Check2");
        // If the canvas has no control of that name, one is made under the canvas with that name,
        // so attachAll below finds it.
        if (!box) {
            box = new QCheckBox(mainWindow.canvas());
            box->setObjectName("Check2");
        }
        QWidget* cell = mainWindow.canvas()->findChild<QWidget*>("Image6");
        if (!cell) {
            cell = new QLabel(mainWindow.canvas());
            cell->setObjectName("Image6");
        }
        cell->setEnabled(true);
        // Attaching comes after the box and cell exist, so both get bubble help.
        MainBubbleHelp::attachAll(mainWindow.canvas(), mainWindow.bubbleHelp(),
                                  mainWindow.browser());
        mainWindow.browser().editableState().setCellPicture(
            5, {"/pictures/six.jpg", "/pictures/six.jpg"});
        QLineEdit* line3 = mainWindow.canvas()->findChild<QLineEdit*>("BubbleHelp3");
        QVERIFY(line3);

        box->setChecked(false);
        line3->setText("before");
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(cell, &enter);
        // With its row unticked, the cell writes nothing, so the text set just before stays.
        QCOMPARE(line3->text(), QStringLiteral("before"));

        box->setChecked(true);
        QCoreApplication::sendEvent(cell, &enter);
        QCOMPARE(line3->text(), QStringLiteral("/pictures/six.jpg"));
        QCoreApplication::sendEvent(box, &enter);
        QCOMPARE(mainWindow.canvas()->findChild<QLineEdit*>("BubbleHelp")->text(),
                 QStringLiteral("Click to hide 4 pictures"));
        QCOMPARE(line3->text(), QString());
        AppPaths::setAppDirForTesting(QString());
    }
};

VISTAMARE_TEST(MainBubbleTextsTest)
#include "MainBubbleTextsTest.moc"
