#include "StartedMainWindow.h"
#include "TestRegistry.h"
#include "browser/BrowserController.h"
#include "widgets/HoverHelp.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

namespace
{

const QString kAdd = QStringLiteral("Add to Playlist : Click and drag to empty location.");
const QString kFull = QStringLiteral("Full Options : Right Click");
// In the expected lines: a line the control leaves as it was, and the picture the control shows.
const QString kKept = QStringLiteral("-");
const QString kPicture = QStringLiteral("<picture>");
const QString kBefore = QStringLiteral("before");

// The row box of grid cell Image1 to Image20.
QString rowBoxOf(int cell)
{
    return QStringLiteral("Check%1").arg((cell - 1) / 4 + 1);
}

} // namespace

// What the main window tells about its controls: the bubble-help lines, the tooltips.
class MainWindowHelpTest : public QObject
{
    Q_OBJECT
private:
    StartedMainWindow mainWindow_;

    QWidget* control(const QString& name) const
    {
        return mainWindow_->canvas()->findChild<QWidget*>(name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mainWindow_.start());
        BrowserController& browser = mainWindow_->browser();
        QStringList cells;
        for (int k = 0; k < BrowsingState::CellCount; ++k)
            cells << QStringLiteral("/pictures/cell %1.jpg").arg(k + 1);
        browser.showListedPictures(cells);
        browser.previewListedPicture(QStringLiteral("/pictures/preview.jpg"), Qt::LeftButton,
                                     QPoint());
    }
    void cleanupTestCase() { mainWindow_.stop(); }

    // Every line is whole in its box, however long the text (the words run on into the lines the
    // control leaves empty); a line the control does not write keeps what it showed; and the
    // control's tooltip says the same words.
    void helpLinesAreWholeAndAreTheTooltip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ticked");       // the control's own box, or a grid cell's row box
        QTest::addColumn<QStringList>("lines"); // empty: writes nothing
        const auto row = [](const QString& name, bool ticked, const QStringList& lines) {
            QTest::addRow("%s%s", qPrintable(name), ticked ? ", ticked" : "")
                << name << ticked << lines;
        };
        row("MakeList", false, {"Click to make a new play list", "", ""});
        row("ViewPlayList", false, {"Click to view saved playlist", "", ""});
        row("EditPlaylist", false, {"Click to edit a saved PlayList", "", ""});
        row("MakeThumbnailsButton", false,
            {"Click to automatically make thumbnails", "for current directory",
             "note: you must keep this screen active"});
        row("SavePlayList", false, {"Click to Save current playlist", "", ""});
        row("Clear", false, {"Click to clear current playlist", "", ""});
        row("Advanced", false,
            {"Click to edit current playlist in advanced mode (highly recommended!!)", "", ""});
        row("Dir1", false, {"Change directory", "", ""});
        row("File1", false,
            {"Click to view image", "Right click for full options",
             "Double click to view full Screen"});
        row("FavoritesLabel", false,
            {"Right Click to make or edit new favorites", "Move below to open favorites", ""});
        row("Insert", false,
            {"Will drop image into location", "pushing images after it forwards", kKept});
        row("CopyOver", false,
            {"This will replace the current", "picture with the image selected", kKept});
        row("Swap", false,
            {"This will interchange the position", "of the selected image with the ",
             "final selected image."});
        for (int n = 1; n <= 5; ++n) {
            const QString box = QStringLiteral("Check%1").arg(n);
            row(box, true, {"Click to hide 4 pictures", "", ""});
            row(box, false, {"Click to show 4 pictures", "", ""});
        }
        row("Check6", true, {"Click to hide all pictures", "", kKept});
        row("Check6", false, {"Click to show all pictures", "", kKept});
        for (int n = 1; n <= 20; ++n)
            row(QStringLiteral("Image%1").arg(n), true, {kAdd, kFull, kPicture});
        // A cell speaks only while its row is ticked.
        row("Image6", false, {});
        row("Image20", false, {});
        row("Image35", false, {kAdd, kFull, kPicture});
    }
    void helpLinesAreWholeAndAreTheTooltip()
    {
        QFETCH(QString, name);
        QFETCH(bool, ticked);
        QFETCH(QStringList, lines);
        QWidget* shown = control(name);
        QVERIFY(shown);
        const int cell = name.startsWith("Image") ? name.mid(5).toInt() : 0;
        const bool gridCell = cell >= 1 && cell <= 20;
        const BrowsingState& browsing = mainWindow_->browser().state();
        const QString picture =
            gridCell ? browsing.cellPicture(cell - 1).path : browsing.previewPicture();
        if (auto* box = qobject_cast<QAbstractButton*>(control(gridCell ? rowBoxOf(cell) : name));
            box && box->isCheckable())
            box->setChecked(ticked);
        // A cell of an unticked row is disabled, yet must not write either.
        shown->setEnabled(true);

        HoverHelp& help = mainWindow_->bubbleHelp();
        help.show({kBefore, kBefore, kBefore});
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(shown, &enter);

        QStringList words;
        for (int i = 0; i < 3; ++i) {
            const auto* line = qobject_cast<const QLineEdit*>(help.line(i + 1));
            QVERIFY(line);
            const int room = line->contentsRect().width() - 4;
            QVERIFY2(QFontMetrics(line->font()).horizontalAdvance(line->text()) <= room,
                     qPrintable(line->text()));
            const QString expected = lines.isEmpty() ? kKept : lines[i];
            if (expected == kKept) {
                QCOMPARE(line->text(), kBefore);
                continue;
            }
            QCOMPARE(line->cursorPosition(), 0);
            words << line->text();
        }
        QStringList said = lines;
        said.removeAll(kKept);
        said.replaceInStrings(kPicture, picture);
        QCOMPARE(words.join(' ').simplified(), said.join(' ').simplified());
        if (!lines.isEmpty())
            QCOMPARE(shown->toolTip().simplified(), said.join(' ').simplified());
    }
};

VISTAMARE_TEST(MainWindowHelpTest)
#include "MainWindowHelpTest.moc"
