/*
 * Drives a whole main window over a temporary folder of coloured pictures to check the play list
 * strip: its fourteen slots, drag and drop onto them, scrolling, menus, accessibility names and
 * bubble help. Each test builds a Fixture, which points AppPaths at a fresh temporary directory
 * before the window exists and opens a play list through a saved file. The tests then read back
 * both the entries and what the slots show as strings of letters. Drops reach a slot directly, as
 * PictureDrag MIME data or as file URLs. Picture checks first wait until no loads are pending,
 * then compare a slot's centre pixel with the letter's colour.
 */
#include "playlist/PlaylistStrip.h"
#include "InsertionOptionMetaType.h"
#include "SlowPipe.h"
#include "StallWatch.h"
#include "TestRegistry.h"
#include "browser/BrowserController.h"
#include "browser/BrowserMenus.h"
#include "browser/FileList.h"
#include "browser/PictureWindow.h"
#include "browser/ThumbnailCache.h"
#include "common/AppPaths.h"
#include "common/PictureDrag.h"
#include "playlist/MusicEditorLink.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistPanel.h"
#include "playlist/SelectionRun.h"
#include "playlist/StripSlot.h"
#include "shell/MainMenus.h"
#include "shell/MainWindow.h"
#include "widgets/FolderList.h"
#include "widgets/HoverHelp.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

namespace
{

// A main window over a temporary AppDir whose pictures are named by letters: the picture "c"
// is c.png, filled with a colour of its own.
class Fixture
{
public:
    // The order matters: the app directory is redirected and its folders made before MainWindow is
    // constructed, so the window is built over the temporary folders.
    Fixture()
    {
        AppPaths::setAppDirForTesting(dir.path());
        AppPaths::ensureFolders();
        QDir().mkpath(pictures());
        mainWindow = std::make_unique<MainWindow>();
        // With thumbnail loading off, slots show the picture files themselves, which is what
        // slotShowsItsPicture samples; the thumbnail test turns it back on.
        mainWindow->menus().thumbnailLoadingAction->setChecked(false);
        // Gives the controller a play list to edit, so each test starts from an empty list showing
        // fourteen empty slots.
        playlist().makePlaylist();
    }
    // Runs before the members are destroyed; since dir is declared before mainWindow, the window
    // is destroyed before the temporary directory is removed.
    ~Fixture() { AppPaths::setAppDirForTesting({}); }

    PlaylistController& playlist() { return mainWindow->playlist(); }
    PlaylistStrip& strip() { return playlist().strip(); }
    QString pictures() const { return dir.filePath("pictures"); }

    // Writes a 40 by 30 bitmap once per letter and reuses it afterwards, so repeated calls for the
    // same letter return the same path; the size shows up in the full screen window's title.
    QString picture(QChar letter)
    {
        const QString path = pictures() + "/" + letter + ".bmp";
        if (!QFileInfo::exists(path)) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(colour(letter));
            image.save(path);
        }
        return path;
    }
    static QColor colour(QChar letter)
    {
        // Spreads letters round the hue circle: 'a' (97) gives 97 * 37 % 360 = 349 and 'b' (98)
        // gives 26, so neighbouring letters differ clearly at the sampled pixel.
        return QColor::fromHsv((letter.unicode() * 37) % 360, 255, 255);
    }

    // Fills the play list with one entry a letter, through a saved file as the user would.
    void load(const QString& letters)
    {
        QStringList paths;
        for (QChar c : letters)
            paths << picture(c);
        const QString file = dir.filePath("Playlists/fixture.lst");
        // A failed QVERIFY here returns only from this helper; the failure is still recorded
        // against the running test.
        QVERIFY(PlaylistFile::writePlain(file, paths));
        QVERIFY(playlist().openForEditing(file));
    }

    QString entries()
    {
        QString out;
        for (const PictureRef& e : playlist().playlist().entries())
            out += QFileInfo(e.path).baseName();
        return out;
    }
    // What the fourteen slots show: a letter a picture, "-" an empty slot.
    QString showing()
    {
        QString out;
        for (int k = 0; k < PlaylistStrip::SlotCount; ++k) {
            const StripSlot* slot = strip().slot(k);
            // Slots past the list's end or after a delete read as "-", so a 3 entry list
            // unscrolled reads "abc-----------".
            out += slot->isEmptySlot() ? QString("-") : QFileInfo(slot->shownFile()).baseName();
        }
        return out;
    }
    // What a screen reader reads for the fourteen slots.
    QStringList slotNames()
    {
        QStringList names;
        for (int k = 0; k < PlaylistStrip::SlotCount; ++k)
            names
                << QAccessible::queryAccessibleInterface(strip().slot(k))->text(QAccessible::Name);
        return names;
    }
    // Every picture asked for has been read and shown.
    bool settled()
    {
        // QTest::qWaitFor keeps the event loop running and gives up after its default timeout of
        // five seconds, returning false.
        return QTest::qWaitFor([this] { return strip().pendingLoads() == 0; });
    }
    // The slot's picture really is the one its file names.
    bool slotShowsItsPicture(int k)
    {
        // Waits first, because a slot may still show a placeholder while its picture is being
        // read.
        if (!settled())
            return false;
        const StripSlot* slot = strip().slot(k);
        const QImage image = slot->pixmap().toImage();
        // Takes the first letter of the shown file's base name, so this check only makes sense for
        // the letter-named fixture pictures.
        const QChar letter = QFileInfo(slot->shownFile()).baseName().at(0);
        // Samples the centre pixel, e.g. slot 0 holding a.bmp must be hue 349 at full saturation
        // and value.
        return image.pixel(image.width() / 2, image.height() / 2) == colour(letter).rgb();
    }

    void drop(int position, int sourceIndex, const QString& path)
    {
        const PictureDrag drag{sourceIndex, path};
        // The unique_ptr owns the MIME data made by toMimeData and frees it after the slot has
        // taken the drop.
        std::unique_ptr<QMimeData> data(drag.toMimeData());
        // Calls the slot's drop handler directly instead of running a real drag loop, and fails if
        // the slot refuses the data.
        QVERIFY(strip().slot(position)->takeDrop(data.get()));
    }
    void dragOver(int position, double fractionOfHeight)
    {
        // Only the slot and the height fraction matter here: the drag data names strip slot 0 and
        // a dummy path.
        const PictureDrag drag{PictureDrag::sourceOfStripSlot(0), "x"};
        std::unique_ptr<QMimeData> data(drag.toMimeData());
        StripSlot* slot = strip().slot(position);
        // Passes the pointer's y as a fraction of the slot's height, e.g. 0.95 lands in the bottom
        // fifth where auto-scroll starts.
        slot->takeDragMove(data.get(), int(slot->height() * fractionOfHeight));
    }
    static void hover(QWidget* widget)
    {
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        // A plain mouse move with no buttons held over the widget's centre, enough to trigger
        // hover help without a click.
        QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    void choose(InsertionOption option)
    {
        PlaylistPanel& p = playlist().panel();
        (option == InsertionOption::Insert     ? p.insertOption
         : option == InsertionOption::CopyOver ? p.copyOverOption
                                               : p.swapOption)
            ->setChecked(true);
    }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> mainWindow;
};

// Records a copy of the play list's paths each time it is told to refresh; playlist must point at
// the controller before any refresh arrives.
class FakeEditor : public MusicEditorLink
{
public:
    bool enabled = false;
    QList<QStringList> seen;
    PlaylistController* playlist = nullptr;
    bool musicEditorEnabled() const override { return enabled; }
    void refreshPictureList() override { seen.append(playlist->picturePaths()); }
};

} // namespace

class PlaylistStripTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the list before, the option, the drag's source index, the target slot, and
    // the expected entries and slot strings.
    void drops_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<InsertionOption>("option");
        // The drag's source: grid cell 0 and the preview both show "x"; a strip slot shows
        // its entry.
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target"); // slot position
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("shown");
        // Grid cell 0 and the preview are both made to show "x" in drops(), so either source drops
        // the picture x.
        const int cell = PictureDrag::sourceOfGridCell(0);
        const int preview = PictureDrag::PreviewSource;
        const auto slot = [](int k) { return PictureDrag::sourceOfStripSlot(k); };
        QTest::newRow("insert from the grid onto entry 3 of 5")
            << "abcde" << InsertionOption::Insert << cell << 3 << "abcxde"
            << "abcxde--------";
        // The dragged "e" from slot 4 lands before "b" at slot 1 and also stays at the end: an
        // insert from the strip copies rather than moves, giving "aebcde".
        QTest::newRow("insert from the strip before the dragged entry")
            << "abcde" << InsertionOption::Insert << slot(4) << 1 << "aebcde"
            << "aebcde--------";
        QTest::newRow("copy over slot 0 onto slot 2")
            << "abcd" << InsertionOption::CopyOver << slot(0) << 2 << "abad"
            << "abad----------";
        QTest::newRow("copy over from the grid")
            << "abcd" << InsertionOption::CopyOver << cell << 1 << "axcd"
            << "axcd----------";
        QTest::newRow("swap slots 0 and 2")
            << "abcd" << InsertionOption::Swap << slot(0) << 2 << "cbad"
            << "cbad----------";
        QTest::newRow("swap from the grid replaces the entry")
            << "abcd" << InsertionOption::Swap << cell << 3 << "abcx"
            << "abcx----------";
        // With three entries, slot 3 is the first free slot, so slot 0's "a" is appended even
        // though Swap is chosen.
        QTest::newRow("first free slot appends whatever the option")
            << "abc" << InsertionOption::Swap << slot(0) << 3 << "abca"
            << "abca----------";
        // Slot 4 lies one past the first free slot; the drop changes nothing.
        QTest::newRow("second free slot does nothing")
            << "abc" << InsertionOption::Insert << cell << 4 << "abc"
            << "abc-----------";
        QTest::newRow("a slot onto itself does nothing")
            << "abc" << InsertionOption::Insert << slot(1) << 1 << "abc"
            << "abc-----------";
        QTest::newRow("onto an empty play list")
            << "" << InsertionOption::CopyOver << cell << 0 << "x"
            << "x-------------";
        QTest::newRow("insert from the preview onto entry 1")
            << "abc" << InsertionOption::Insert << preview << 1 << "axbc"
            << "axbc----------";
        // A full strip: slot 13 shows the fourteenth entry "n", copied over entry 0.
        QTest::newRow("the last slot's entry copied over slot 0")
            << "abcdefghijklmn" << InsertionOption::CopyOver << slot(13) << 0 << "nbcdefghijklmn"
            << "nbcdefghijklmn";
    }
    void drops()
    {
        QFETCH(QString, before);
        QFETCH(InsertionOption, option);
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QString, after);
        QFETCH(QString, shown);
        Fixture f;
        f.load(before);
        f.choose(option);
        BrowserController& browser = f.mainWindow->browser();
        // Puts x in grid cell 0 and in the preview, so both outside sources carry x.
        browser.showListedPictures({f.picture('x')});
        browser.previewListedPicture(f.picture('x'), Qt::LeftButton, QPoint());
        PictureDrag drag{source, f.picture('x')};
        // A strip source carries the path of the entry at that slot rather than x, matching what a
        // real drag from the slot would hold.
        if (drag.fromStripSlot())
            drag.path = f.playlist().playlist().entry(drag.stripSlot()).path;
        f.drop(target, drag.sourceIndex, drag.path);
        QCOMPARE(f.entries(), after);
        QCOMPARE(f.showing(), shown);
        // Checks only the filled slots; the rest must be empty per the shown string.
        for (int k = 0; k < after.size(); ++k)
            QVERIFY2(f.slotShowsItsPicture(k), qPrintable(QString::number(k)));
        QCOMPARE(f.playlist().picturePaths().size(), after.size());
        // The grid cell still holds x after the drop, whichever option was chosen.
        QCOMPARE(browser.state().cellPicture(0).path, f.picture('x')); // the grid keeps its picture
    }

    // Picture files dragged in from a file manager (a list of file URLs) land as grid pictures
    // do, one after another from the slot they are dropped on; anything else is left out.
    void filesFromAFileManager_data()
    {
        // Each row gives the list before, the option, the dropped items, the target slot and the
        // expected entries.
        QTest::addColumn<QString>("before");
        QTest::addColumn<InsertionOption>("option");
        QTest::addColumn<QString>("dropped"); // letters: pictures; "?" a text file; "/" a folder
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("after");
        QTest::newRow("two inserted onto entry 1")
            << "abcd" << InsertionOption::Insert << "xy" << 1 << "axybcd";
        QTest::newRow("two copied over entries 2 and 3")
            << "abcd" << InsertionOption::CopyOver << "xy" << 2 << "abxy";
        // Copy over runs past the end: x replaces d, then y and z are appended, giving "abcxyz".
        QTest::newRow("copied over the last entry and appended past it")
            << "abcd" << InsertionOption::CopyOver << "xyz" << 3 << "abcxyz";
        QTest::newRow("at the first free slot: appended whatever the option")
            << "ab" << InsertionOption::Swap << "xy" << 2 << "abxy";
        QTest::newRow("beyond the first free slot: nothing")
            << "ab" << InsertionOption::Insert << "x" << 3 << "ab";
        // The text file and the pictures folder are skipped, and x and y are inserted in drop
        // order at slot 0, giving "xyab".
        QTest::newRow("a text file and a folder are left out")
            << "ab" << InsertionOption::Insert << "?x/y" << 0 << "xyab";
    }
    void filesFromAFileManager()
    {
        QFETCH(QString, before);
        QFETCH(InsertionOption, option);
        QFETCH(QString, dropped);
        QFETCH(int, target);
        QFETCH(QString, after);
        Fixture f;
        f.load(before);
        f.choose(option);
        // An empty text file; opening it for writing is enough to create it.
        const QString notes = f.pictures() + "/notes.txt";
        QFile notesFile(notes);
        QVERIFY(notesFile.open(QIODevice::WriteOnly));
        QList<QUrl> urls;
        for (QChar c : dropped)
            urls << QUrl::fromLocalFile(c == '?' ? notes : c == '/' ? f.pictures() : f.picture(c));
        QMimeData data;
        data.setUrls(urls);
        StripSlot* slot = f.strip().slot(target);
        QDragEnterEvent enter(slot->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        // Cleared first so that any acceptance can only come from the slot's own drag enter
        // handling.
        enter.setAccepted(false);
        QApplication::sendEvent(slot, &enter);
        QVERIFY(enter.isAccepted());
        QVERIFY(slot->takeDrop(&data));
        QCOMPARE(f.entries(), after);
        // Pads the expected entries with "-" up to the fourteen slots, e.g. "abxy" becomes
        // "abxy----------".
        QCOMPARE(f.showing(), after.leftJustified(PlaylistStrip::SlotCount, '-'));
        for (int k = 0; k < after.size(); ++k)
            QVERIFY2(f.slotShowsItsPicture(k), qPrintable(QString::number(k)));
        QCOMPARE(f.playlist().picturePaths().size(), after.size());

        // Nothing but a text file: the slot refuses the drag.
        QMimeData text;
        text.setUrls({QUrl::fromLocalFile(notes)});
        QDragEnterEvent refused(slot->rect().center(), Qt::CopyAction, &text, Qt::LeftButton,
                                Qt::NoModifier);
        refused.setAccepted(false);
        QApplication::sendEvent(slot, &refused);
        QVERIFY(!refused.isAccepted());
        QVERIFY(!slot->takeDrop(&text));
    }

    // The dragged slot still names its entry after the strip scrolled under the drag.
    void dragWithARowScroll()
    {
        // Fifteen entries give a scroll maximum of 1: Round(15 / 7) - 1 = 2 - 1.
        Fixture f;
        f.load("abcdefghijklmno");
        f.choose(InsertionOption::Insert);
        QCOMPARE(f.strip().scrollBar()->maximum(), 1);
        // Slots 7 to 13 form the bottom row, so slot 8 holds "i" at the start.
        QTest::mousePress(f.strip().slot(8), Qt::LeftButton); // "i", bottom row
        f.dragOver(12, 0.5);                                  // not at an edge: nothing moves
        QCOMPARE(f.strip().topRow(), 0);
        // In the bottom fifth of a bottom slot: the strip scrolls down one row, so slot 0 now
        // shows entry 7, "h".
        f.dragOver(12, 0.95);
        QCOMPARE(f.strip().topRow(), 1);
        QCOMPARE(f.showing(), "hijklmno------");
        // The second drag over does not scroll again before the scroll timer re-arms.
        f.dragOver(12, 0.95); // one row per arming
        QCOMPARE(f.strip().topRow(), 1);
        // With the top row at 1, slot 0 stands for entry 7, so "i" is inserted before "h" at index
        // 7.
        f.drop(0, 29, f.playlist().playlist().entry(8).path);
        QCOMPARE(f.entries(), "abcdefgihijklmno");
        // The view stays scrolled a row, showing entries 7 to 15.
        QCOMPARE(f.showing(), "ihijklmno-----");
        // The row shift kept during the drag is reset once the drop is done.
        QCOMPARE(f.strip().autoScroll().dragRowShift, 0);
        QCOMPARE(f.strip().scrollBar()->maximum(), 1); // 16 entries: Round(16 / 7) - 1
    }

    void scrolling()
    {
        Fixture f;
        // Twenty entries give a maximum of 2: Round(20 / 7) - 1 = 3 - 1.
        f.load("abcdefghijklmnopqrst");
        QCOMPARE(f.strip().scrollBar()->maximum(), 2);
        QCOMPARE(f.showing(), "abcdefghijklmn");
        QVERIFY(f.settled());
        // The cache key identifies the pixmap's data, so an equal key later means the same pixmap
        // was reused, not reloaded.
        const qint64 bottomPicture = f.strip().slot(7)->pixmap().cacheKey();
        f.strip().scrollBar()->setValue(1);
        // Scrolling one row shifts the view by seven entries: slots 0 to 12 show entries 7 to 19
        // and the last slot is empty.
        QCOMPARE(f.showing(), "hijklmnopqrst-");
        // One row moves the pictures instead of loading them again.
        QCOMPARE(f.strip().slot(0)->pixmap().cacheKey(), bottomPicture);
        f.strip().scrollBar()->setValue(2);
        // Jumps two rows down and back, so every slot must show its picture again, not a leftover
        // from the scrolled view.
        f.strip().scrollBar()->setValue(0);
        QCOMPARE(f.showing(), "abcdefghijklmn");
        for (int k = 0; k < PlaylistStrip::SlotCount; ++k)
            QVERIFY(f.slotShowsItsPicture(k));
        // Deleting never lowers the range: rows past the end show empty slots.
        for (int i = 0; i < 10; ++i)
            f.playlist().deleteEntry(0);
        f.strip().scrollBar()->setValue(2);
        QCOMPARE(f.showing(), "--------------");
    }

    void stripMaxFollowsAdds()
    {
        Fixture f;
        f.load("abcdefghijklm");
        // Thirteen entries fit in the two rows, so the strip does not scroll.
        QCOMPARE(f.strip().scrollBar()->maximum(), 0);
        BrowserController& browser = f.mainWindow->browser();
        browser.showListedPictures({f.picture('x')});
        // Slot 13 is the first free slot with thirteen entries, so the drop appends and the count
        // reaches 14, raising the maximum to 1.
        f.drop(13, 1, f.picture('x'));
        QCOMPARE(f.strip().scrollBar()->maximum(), 1);
        f.load("abcdefghijklmnopqr");
        QCOMPARE(f.strip().scrollBar()->maximum(), 2);
        // Unlike deleting, clearing brings the maximum back to 0 from 2.
        f.playlist().clear();
        QCOMPARE(f.strip().scrollBar()->maximum(), 0);
    }

    void deletingTheOnlyEntry()
    {
        Fixture f;
        f.load("a");
        int menus = 0;
        f.playlist().runPopup = [&](QMenu& menu, QPoint) {
            ++menus;
            QCOMPARE(menu.objectName(), QString("mnuFile2"));
            f.playlist().panel().deleteFromPlaylistAction->trigger();
        };
        // A right click on a slot with no entry shows no menu at all.
        QTest::mousePress(f.strip().slot(1), Qt::RightButton); // empty slot: no menu
        QCOMPARE(menus, 0);
        QTest::mousePress(f.strip().slot(0), Qt::RightButton);
        QCOMPARE(menus, 1);
        QCOMPARE(f.playlist().playlistCount(), 0);
        QCOMPARE(f.showing(), "--------------");
        // The emptied slot holds the strip's empty picture itself, shown by the equal cache keys.
        QVERIFY(f.strip().slot(0)->pixmap().cacheKey() == f.strip().emptyPicture().cacheKey());
    }

    // View Full Screen from a slot titles the picture window with the entry's path.
    void viewFullScreenTitlesWithThePath()
    {
        Fixture f;
        f.load("ab");
        // Picks View Full Screen from the slot menu without showing the menu.
        f.playlist().runPopup = [&](QMenu&, QPoint) {
            f.playlist().panel().stripViewFullScreenAction->trigger();
        };
        QTest::mousePress(f.strip().slot(1), Qt::RightButton);
        PictureWindow* window = f.mainWindow->browser().pictureWindow();
        QVERIFY(window);
        // QTRY_VERIFY keeps polling while the event loop runs, since the window may become visible
        // only after queued events.
        QTRY_VERIFY(window->isVisible());
        // The size part comes from the 40 by 30 fixture pictures; the title must begin with the
        // entry's full path.
        QVERIFY2(window->windowTitle() == f.picture('b') + " - Actual Size -  40 × 30 pixels",
                 qPrintable(window->windowTitle()));
    }

    void deleteMovesTheRestOn()
    {
        Fixture f;
        f.load("abcdefghijklmnop");
        // Removing "c" pulls every later entry forward a slot, so "o", the fifteenth entry, now
        // fills the last slot.
        f.playlist().deleteEntry(2);
        QCOMPARE(f.entries(), "abdefghijklmnop");
        QCOMPARE(f.showing(), "abdefghijklmno");
    }

    // After Delete All Saved Thumbnails an entry's thumbnail is gone: the slot shows the picture.
    void slotShowsThePictureWhenItsThumbnailIsGone()
    {
        Fixture f;
        // Turns thumbnail loading back on, so slots show saved thumbnails when one exists.
        f.mainWindow->menus().thumbnailLoadingAction->setChecked(true);
        const QString picture = f.picture('a');
        const QString thumb = ThumbnailCache::thumbnailPathOf(picture);
        QVERIFY(ThumbnailCache::prepareThumbnailFolder(QFileInfo(picture).path()));
        QImage small(20, 15, QImage::Format_RGB32);
        small.fill(Qt::black);
        // A black thumbnail, unlike any fixture colour, so the later colour check tells the
        // picture from the thumbnail.
        QVERIFY(small.save(thumb, "JPG"));
        f.load("a");
        // With a saved thumbnail present, the slot shows the thumbnail file rather than the
        // picture.
        QCOMPARE(f.strip().slot(0)->shownFile(), thumb);

        QVERIFY(QFile::remove(thumb));
        // Shows the first entry on the first slot again after the thumbnail file has been deleted.
        f.strip().showEntryOnSlot(0, 0);
        QCOMPARE(f.strip().slot(0)->shownFile(), picture);
        QVERIFY(f.settled());
        const QImage shown = f.strip().slot(0)->pixmap().toImage();
        // The centre is a's colour, so the slot read the picture itself rather than a cached copy
        // of the black thumbnail.
        QCOMPARE(shown.pixelColor(shown.rect().center()).rgb(), Fixture::colour('a').rgb());
    }

    // A named pipe on the play list is never opened: the window keeps answering and the entry
    // shows as broken between its neighbours.
    void namedPipeEntry()
    {
        Fixture f;
        // A named pipe given a picture's extension; pipe.opened() later counts how often something
        // opened it.
        const SlowPipe pipe(f.pictures() + "/pipe.jpg");
        QVERIFY(pipe.made());
        const QString file = f.dir.filePath("Playlists/pipe.lst");
        QVERIFY(PlaylistFile::writePlain(
            file, {f.picture('a'), f.pictures() + "/pipe.jpg", f.picture('b')}));
        StallWatch watch;
        bool opened = false;
        // Opens the list while the watch measures how long the event loop stalls, and waits up to
        // 5000 ms for every slot's load to finish.
        QVERIFY(watch.run([&] { opened = f.playlist().openForEditing(file); },
                          [&] { return f.strip().pendingLoads() == 0; }, 5000));
        QVERIFY(opened);
        // The pipe's base name "pipe" fills the middle slot; with three entries, eleven slots stay
        // empty.
        QCOMPARE(f.showing(), "apipeb-----------");
        QVERIFY(f.slotShowsItsPicture(0));
        QVERIFY(f.slotShowsItsPicture(2));
        // The pipe entry shows the strip's broken picture while its neighbours show their own
        // pictures.
        QCOMPARE(f.strip().slot(1)->pixmap().toImage(), f.strip().brokenPicture().toImage());
        QCOMPARE(pipe.opened(), 0);
        // The longest stall seen during the open must stay under 250 ms.
        QVERIFY2(watch.longestStallMs() < 250, qPrintable(QString::number(watch.longestStallMs())));
    }

    void selectionRun_data()
    {
        // Each row gives a selection pattern, the focused index, and the expected first and last
        // index of the run.
        QTest::addColumn<QString>("selected"); // one character an item: "x" selected
        QTest::addColumn<int>("focus");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("all selected, focus in the middle") << "xxxxx" << 2 << 0 << 4;
        // The block of selected items holding the focus at 2 spans 1 to 3; the later block 5 to 6
        // is left out.
        QTest::newRow("block around the focus") << ".xxx.xx" << 2 << 1 << 3;
        QTest::newRow("focus at the block's end") << "..xxx" << 4 << 2 << 4;
        QTest::newRow("focus selected alone") << "x.x.x" << 2 << 2 << 2;
        // An unselected focus still gives a run of just the focused item.
        QTest::newRow("focus not selected") << "xx.xx" << 2 << 2 << 2;
        // No focus gives an empty run: first 0, last -1.
        QTest::newRow("no focus") << "xxx" << -1 << 0 << -1;
    }
    void selectionRun()
    {
        QFETCH(QString, selected);
        QFETCH(int, focus);
        QFETCH(int, first);
        QFETCH(int, last);
        QList<bool> flags;
        for (QChar c : selected)
            flags << (c == 'x');
        // The run is the unbroken block of selected items that contains the focus.
        const SelectionRun run = SelectionRun::around(flags, focus);
        QCOMPARE(run.first, first);
        QCOMPARE(run.last, last);
    }

    void addingASelectedRun()
    {
        Fixture f;
        for (QChar c : QString("abcde"))
            f.picture(c);
        BrowserController& browser = f.mainWindow->browser();
        // Loads the five fixture pictures into the browser's file list.
        browser.folderList()->setPath(f.pictures());
        browser.loadFolder();
        FileList* list = browser.fileList();
        QCOMPARE(list->count(), 5);
        f.load("z");
        list->selectAll();
        // Moves the focus to item 2 without changing the selection, so the whole selected block a
        // to e forms the run.
        list->selectionModel()->setCurrentIndex(list->model()->index(2, 0),
                                                QItemSelectionModel::NoUpdate);
        // Appends the run after the existing entry "z".
        browser.menus().addToPlaylistAction->trigger();
        QCOMPARE(f.entries(), "zabcde");
        QCOMPARE(f.showing(), "zabcde--------");
        // The focused item alone when its neighbours are not selected.
        list->clearSelection();
        // Only item 3 is selected and focused, so adding appends just "d".
        list->item(3)->setSelected(true);
        list->selectionModel()->setCurrentIndex(list->model()->index(3, 0),
                                                QItemSelectionModel::NoUpdate);
        browser.menus().addToPlaylistAction->trigger();
        QCOMPARE(f.entries(), "zabcded");
    }

    void musicEditorHearsChangesOnlyWhileEnabled()
    {
        Fixture f;
        FakeEditor editor;
        editor.playlist = &f.playlist();
        // The editor is a local declared after the Fixture, so it is destroyed first; the link is
        // cleared at the end so the controller keeps no pointer to it.
        f.playlist().setMusicEditorLink(&editor);
        f.load("ab");
        f.mainWindow->browser().showListedPictures({f.picture('x')});
        // The play list changes while the editor is disabled, and the editor is not told.
        f.drop(2, 1, f.picture('x'));
        QVERIFY(editor.seen.isEmpty());
        editor.enabled = true;
        f.playlist().deleteEntry(0);
        // Once enabled, one delete gives exactly one refresh, carrying the remaining paths.
        QCOMPARE(editor.seen.size(), 1);
        QCOMPARE(editor.seen.last(), (QStringList{f.picture('b'), f.picture('x')}));
        f.playlist().clear();
        // Clearing also refreshes the editor, with an empty list.
        QCOMPARE(editor.seen.last(), QStringList{});
        f.playlist().setMusicEditorLink(nullptr);
    }

    // A screen reader tells each slot by its place and the picture it holds, as a sighted user
    // sees it, whatever the bubble help says over it.
    void slotNamesSayWhatTheyHold_data()
    {
        // Each row gives the list to load, an action to apply, and what the slots should then
        // show.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("shown"); // a letter: its picture; "-": an empty slot
        QTest::newRow("no play list") << ""
                                      << ""
                                      << "--------------";
        QTest::newRow("three pictures") << "abc"
                                        << ""
                                        << "abc-----------";
        QTest::newRow("a full strip") << "abcdefghijklmn"
                                      << ""
                                      << "abcdefghijklmn";
        QTest::newRow("scrolled a row") << "abcdefghijklmnopqrst"
                                        << "scroll 1"
                                        << "hijklmnopqrst-";
        // Row 2 starts at entry 14, leaving the six entries o to t and eight empty slots.
        QTest::newRow("scrolled two rows") << "abcdefghijklmnopqrst"
                                           << "scroll 2"
                                           << "opqrst--------";
        QTest::newRow("scrolled down and back") << "abcdefghijklmnopqrst"
                                                << "scroll 2 0"
                                                << "abcdefghijklmn";
        QTest::newRow("an entry deleted") << "abcd"
                                          << "delete 1"
                                          << "acd-----------";
        QTest::newRow("cleared") << "abcd"
                                 << "clear"
                                 << "--------------";
        // Inserts entry 3, "d", onto slot 0, giving "dabcd".
        QTest::newRow("the fourth inserted before the first") << "abcd"
                                                              << "drop 3 0"
                                                              << "dabcd---------";
    }
    void slotNamesSayWhatTheyHold()
    {
        QFETCH(QString, before);
        QFETCH(QString, action);
        QFETCH(QString, shown);
        Fixture f;
        f.load(before);
        // The first word picks the action and the rest are its arguments; an empty action changes
        // nothing.
        const QStringList words = action.split(' ', Qt::SkipEmptyParts);
        if (words.value(0) == "scroll") {
            for (const QString& row : words.mid(1))
                f.strip().scrollBar()->setValue(row.toInt());
        } else if (words.value(0) == "delete") {
            f.playlist().deleteEntry(words.value(1).toInt());
        } else if (words.value(0) == "clear") {
            f.playlist().clear();
        } else if (words.value(0) == "drop") {
            const int from = words.value(1).toInt();
            f.choose(InsertionOption::Insert);
            f.drop(words.value(2).toInt(), PictureDrag::sourceOfStripSlot(from),
                   f.playlist().playlist().entry(from).path);
        }
        QCOMPARE(f.showing(), shown);
        QStringList expected;
        // Names count slots from 1, e.g. "Slot 1: a.bmp" and "Slot 4: empty".
        for (int k = 0; k < shown.size(); ++k)
            expected << QString("Slot %1: %2")
                            .arg(k + 1)
                            .arg(shown[k] == '-' ? QString("empty") : shown[k] + QString(".bmp"));
        QCOMPARE(f.slotNames(), expected);
        // Hovering a slot changes its help, not its name.
        f.hover(f.strip().slot(0));
        QCOMPARE(f.slotNames(), expected);
        // The hover did set the slot's tooltip, yet the accessible names above stayed the same.
        QCOMPARE(f.strip().slot(0)->toolTip().contains("Right Click For Full Options"), true);
    }

    void slotBubbleHelp()
    {
        Fixture f;
        f.load("ab");
        // Bubble help lines are read by number starting at 1.
        HoverHelp& bubble = f.mainWindow->bubbleHelp();
        f.hover(f.strip().slot(1));
        QCOMPARE(bubble.text(1), f.picture('b'));
        QCOMPARE(bubble.text(2), QString("Right Click For Full Options"));
        // A third line shows nothing until Swap is chosen.
        QCOMPARE(bubble.text(3), QString());
        f.choose(InsertionOption::Swap);
        // Slot 5 has no entry, so the first line keeps the path from the last hovered entry while
        // the third shows the swap hint.
        f.hover(f.strip().slot(5)); // no entry: the first line stays
        QCOMPARE(bubble.text(1), f.picture('b'));
        QCOMPARE(bubble.text(3), QString("SWAP: Click and drag to another picture"));
    }
};

VISTAMARE_TEST(PlaylistStripTest)
#include "PlaylistStripTest.moc"
