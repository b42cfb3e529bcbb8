/*
 * Exercises the playlist commands through a real MainWindow, using menu actions, panel buttons and
 * PlaylistController calls on files kept in a temporary application folder. CommandsFixture points
 * AppPaths at that folder for its lifetime. It also swaps the controller's file dialog for a hook
 * that logs each request and returns a preset path, and makes numbered PNG pictures on demand.
 * MessageBoxWatch answers the next modal message box and keeps its text and title. Each case then
 * checks saved bytes, the playlist name, the window title and the strip's slots drawn as # or -.
 */
#include "BrowserClicks.h"
#include "ButtonLook.h"
#include "TestRegistry.h"
#include "browser/BrowserController.h"
#include "common/AppPaths.h"
#include "common/PictureDrag.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistPanel.h"
#include "playlist/PlaylistStrip.h"
#include "playlist/StripSlot.h"
#include "shell/MainMenus.h"
#include "shell/MainWindow.h"
#include "widgets/HoverHelp.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace
{

// Answers the next message box with button and keeps what it said.
struct MessageBoxWatch {
    // Text of the last box answered; it keeps its old value if no modal box was open when the
    // timer ran.
    QString text;
    QString title;
    void answerNext(QMessageBox::StandardButton button)
    {
        // With zero delay the lambda runs on the next event-loop turn, which is inside the message
        // box's own loop once the command has opened it. answerNext must therefore be called
        // before the command that shows the box.
        QTimer::singleShot(0, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // No modal box at that moment: nothing is recorded and nothing is clicked.
            if (!box)
                return;
            text = box->text();
            title = box->windowTitle();
            // Clicking closes the box, so the command that opened it can go on.
            box->button(button)->click();
        });
    }
};

// Gives each case a fresh window and folder. The destructor resets AppPaths before the window and
// folder members are destroyed.
class CommandsFixture
{
public:
    CommandsFixture()
    {
        // Set before the window is built, so the window and controller see the temporary folder;
        // the destructor clears it again.
        AppPaths::setAppDirForTesting(dir.path());
        AppPaths::ensureFolders();
        mainWindow = std::make_unique<MainWindow>();
        mainWindow->menus().thumbnailLoadingAction->setChecked(false);
        playlist().makePlaylist();
        // Each request is logged as "save <start>" or "open <start>" and answered with chosen,
        // e.g. "open " followed by the current file for View.
        playlist().chooseFile = [this](PlaylistController::FileDialog kind, const QString& start) {
            dialogs << QString("%1 %2").arg(
                kind == PlaylistController::FileDialog::Save ? "save" : "open", start);
            return chosen;
        };
    }
    ~CommandsFixture() { AppPaths::setAppDirForTesting({}); }

    PlaylistController& playlist() { return mainWindow->playlist(); }
    // Each index gets its own hue, i*17 mod 360 (e.g. 3 gives 51), so nearby pictures differ. The
    // file is made once and reused afterwards.
    QString picture(int i)
    {
        const QString path = dir.filePath(QString("p%1.png").arg(i));
        if (!QFileInfo::exists(path)) {
            QImage image(20, 20, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 17 % 360, 255, 255));
            image.save(path);
        }
        return path;
    }
    QStringList pictures(int n)
    {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << picture(i);
        return out;
    }
    QString write(const QString& name, const QByteArray& content)
    {
        // The path is under the temporary folder's Playlists subfolder.
        const QString path = dir.filePath("Playlists/" + name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }
    QString shownSlots()
    {
        QString out;
        // One character per slot, left to right, e.g. "######--------" for six pictures.
        for (int k = 0; k < PlaylistStrip::SlotCount; ++k)
            out += playlist().strip().slot(k)->isEmptySlot() ? '-' : '#';
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> mainWindow;
    QString chosen;
    QStringList dialogs;
    MessageBoxWatch box;
};

// Gives the raw bytes, so line endings are compared exactly.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

class PlaylistCommandsTest : public QObject
{
    Q_OBJECT
private slots:
    void nothingToSave()
    {
        CommandsFixture f;
        // Armed before the trigger, because the modal box blocks trigger() until it is answered.
        f.box.answerNext(QMessageBox::Ok);
        f.mainWindow->menus().savePlaylistAction->trigger();
        QCOMPARE(f.box.text, QString("Nothing to save !"));
        QCOMPARE(f.box.title, QString("Vistamare"));
        // No save dialog was requested, so the empty playlist is refused before any file is
        // chosen.
        QVERIFY(f.dialogs.isEmpty());
    }

    // Six pictures saved, cleared and opened again give the same strip.
    void saveClearReopen()
    {
        CommandsFixture f;
        const QString source = f.write("six.lst", {});
        QVERIFY(PlaylistFile::writePlain(source, f.pictures(6)));
        QVERIFY(f.playlist().openForEditing(source));
        f.chosen = f.dir.filePath("Playlists/mine.lst");
        f.playlist().panel().savePlaylistButton->click();
        // With no file chosen yet, the save dialog starts from an empty path.
        QCOMPARE(f.dialogs, QStringList{"save "});
        QCOMPARE(f.playlist().playlistName(), f.chosen);
        QByteArray expected;
        for (const QString& p : f.pictures(6))
            expected += p.toLocal8Bit() + "\r\n";
        QCOMPARE(fileBytes(f.chosen), expected);

        f.playlist().panel().clearButton->click();
        QCOMPARE(f.playlist().playlistCount(), 0);
        QCOMPARE(f.playlist().playlistName(), QString());
        // With no playlist name the title stands alone; after reopening, the file path is appended
        // to it.
        QCOMPARE(f.mainWindow->windowTitle(), QString("Vistamare Pictures"));
        QCOMPARE(f.shownSlots(), QString("--------------"));

        // Reopens the file through the dialog hook, since chosen still holds the saved path.
        f.playlist().panel().editPlaylistButton->click();
        QCOMPARE(f.playlist().picturePaths(), f.pictures(6));
        QCOMPARE(f.shownSlots(), QString("######--------"));
        QCOMPARE(f.mainWindow->windowTitle(), "Vistamare Pictures " + f.chosen);
    }

    void overwriteQuestion_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("yes overwrites") << QMessageBox::Yes << true;
        QTest::newRow("no leaves the file") << QMessageBox::No << false;
    }
    void overwriteQuestion()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, written);
        CommandsFixture f;
        // The target already exists with other content, so saving there must ask first.
        const QString file = f.write("old.lst", "/old.jpg\r\n");
        QVERIFY(f.playlist().openForEditing(f.write("one.lst", f.picture(1).toLocal8Bit())));
        const QString before = f.playlist().playlistName();
        f.chosen = file;
        f.box.answerNext(answer);
        f.playlist().savePlaylist();
        QCOMPARE(f.box.text, QString("File Already Exists, Overwrite ? "));
        QCOMPARE(f.box.title, QString("File Exists"));
        QCOMPARE(fileBytes(file),
                 written ? f.picture(1).toLocal8Bit() + "\r\n" : QByteArray("/old.jpg\r\n"));
        // Refusing keeps the old name as well as the old bytes.
        QCOMPARE(f.playlist().playlistName(), written ? file : before);
        // A save names its file in the bubble help.
        QCOMPARE(f.mainWindow->bubbleHelp().text(1).contains("old.lst"), written);
    }

    void saveThatCannotBeWritten()
    {
        CommandsFixture f;
        QVERIFY(f.playlist().openForEditing(f.write("one.lst", f.picture(1).toLocal8Bit())));
        // The folder does not exist, so the write fails and the name stays one.lst.
        f.chosen = f.dir.filePath("no-such-folder/x.lst");
        f.box.answerNext(QMessageBox::Ok);
        f.playlist().savePlaylist();
        QVERIFY(f.box.text.contains("could not be saved"));
        QCOMPARE(f.playlist().playlistName(), f.dir.filePath("Playlists/one.lst"));
    }

    void opening_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("shown");
        // Twenty pictures fill every slot and allow scrolling; thirteen leave the last slot empty
        // with no scrolling.
        QTest::newRow("20 pictures") << 20 << 2 << "##############";
        QTest::newRow("13 pictures") << 13 << 0 << "#############-";
        QTest::newRow("empty file") << 0 << 0 << "--------------";
    }
    void opening()
    {
        QFETCH(int, pictures);
        QFETCH(int, max);
        QFETCH(QString, shown);
        CommandsFixture f;
        const QString file = f.write("list.lst", {});
        QVERIFY(PlaylistFile::writePlain(file, f.pictures(pictures)));
        f.chosen = file;
        f.mainWindow->menus().editSavedPlaylistAction->trigger();
        QCOMPARE(f.playlist().playlistCount(), pictures);
        QCOMPARE(f.playlist().strip().scrollBar()->maximum(), max);
        QCOMPARE(f.shownSlots(), shown);
        // A plain list never carries music.
        QVERIFY(!f.playlist().playlistHasMusic());
    }

    void musicFileTurnsTheMusicButtonRed()
    {
        CommandsFixture f;
        // One song (start 0, end 60), two pictures in the even form, fade 1 and delay 450, in the
        // layout that PlaylistFileTest reads.
        const QString file =
            f.write("music.lst", "Yes\r\n 1 \r\n/m/a.mp3\r\n 0 \r\n 60 \r\n 2 \r\nEVEN\r\n" +
                                     f.picture(1).toLocal8Bit() + "\r\n" +
                                     f.picture(2).toLocal8Bit() + "\r\n 1 \r\n 450 \r\n");
        f.chosen = file;
        f.playlist().editPlaylist();
        QVERIFY(f.playlist().playlistHasMusic());
        QVERIFY(f.playlist().panel().musicButtonRed());
        QVERIFY(ButtonLook::isSolid(f.playlist().panel().musicButton, QColor(0xff, 0, 0)));
        // Only the pictures reach the strip; the song lines are not entries.
        QCOMPARE(f.playlist().picturePaths(), (QStringList{f.picture(1), f.picture(2)}));
        f.playlist().clear();
        QVERIFY(!f.playlist().playlistHasMusic());
        QVERIFY(!f.playlist().panel().musicButtonRed());
        // Afterwards the button is red again and the name is the file, even though the strip was
        // cleared just before.
        f.playlist().fileSavedElsewhere(file);
        QVERIFY(f.playlist().panel().musicButtonRed());
        QCOMPARE(f.playlist().playlistName(), file);
    }

    void entryWithoutAPictureStaysAnEntry_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("missing picture") << "gone.jpg";
        QTest::newRow("blank line") << QString();
    }
    void entryWithoutAPictureStaysAnEntry()
    {
        QFETCH(QString, line);
        CommandsFixture f;
        // The entry in the bottom row, so that scrolling a row down carries it to the top row.
        QStringList lines = f.pictures(8);
        // Entry 8 gets the missing picture or the blank line, between pictures 0 to 7 and picture
        // 9; picture 8 is never added.
        lines << (line.isEmpty() ? line : f.dir.filePath(line)) << f.picture(9);
        QByteArray bytes;
        for (const QString& l : lines)
            bytes += l.toLocal8Bit() + "\r\n";
        f.chosen = f.write("gone.lst", bytes);
        f.playlist().editPlaylist();
        QCOMPARE(f.playlist().playlistCount(), 10);
        // Ten filled slots: the entry without a picture still counts as filled.
        QCOMPARE(f.shownSlots(), QString("##########----"));
        // Not passed off as the empty slot or a neighbour's picture.
        PlaylistStrip& strip = f.playlist().strip();
        QCOMPARE(strip.slot(8)->shownFile(), lines.at(8));
        // Waits for the strip's picture loads to end before the pixmaps are compared.
        QTRY_COMPARE(strip.pendingLoads(), 0);
        // A different cacheKey shows that slot 8 is not showing slot 7's pixmap.
        QVERIFY(strip.slot(8)->pixmap().cacheKey() != strip.slot(7)->pixmap().cacheKey());
        strip.scrollBar()->setMaximum(1);
        strip.scrollBar()->setValue(1);
        // One row down, entries 7 to 9 sit in slots 0 to 2; the entry without a picture is now in
        // slot 1.
        QCOMPARE(f.shownSlots(), QString("###-----------"));
        QCOMPARE(strip.slot(1)->shownFile(), lines.at(8));
        // Saving gives the file's lines again.
        f.chosen = f.dir.filePath("Playlists/again.lst");
        f.playlist().savePlaylist();
        // The saved bytes are equal byte for byte, including the missing path or blank line at
        // entry 8.
        QCOMPARE(fileBytes(f.chosen), bytes);
    }

    // A path with a line break would read back as two entries: it is refused with a message,
    // whether added from a menu or dropped from the grid.
    void pathWithALineBreakIsRefused()
    {
        CommandsFixture f;
        const QString broken = f.dir.filePath("two\nlines.png");
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(broken, "PNG"));
        // Puts the file in the browser's list, so addPictureToPlaylist has this picture to add.
        BrowserClicks::rightClickListed(f.mainWindow->browser(), broken);
        f.box.answerNext(QMessageBox::Ok);
        f.playlist().addPictureToPlaylist();
        QVERIFY2(f.box.text.contains("line break"), qPrintable(f.box.text));
        f.mainWindow->browser().showListedPictures({broken});
        f.box.answerNext(QMessageBox::Ok);
        // Cleared so that the second check cannot pass on the first message's text.
        f.box.text.clear();
        // Dropped from grid cell 0 onto slot 0, the second way in.
        f.playlist().dropOnSlot(PictureDrag{PictureDrag::sourceOfGridCell(0), broken}, 0);
        QVERIFY(f.box.text.contains("line break"));
        // Neither route added an entry.
        QCOMPARE(f.playlist().playlistCount(), 0);
    }

    void unreadableFileIsTold()
    {
        CommandsFixture f;
        QVERIFY(f.playlist().openForEditing(f.write("one.lst", f.picture(1).toLocal8Bit())));
        f.box.answerNext(QMessageBox::Ok);
        // A failed open leaves no name at all, not the previous one.lst.
        QVERIFY(!f.playlist().openForEditing(f.dir.filePath("Playlists/missing.lst")));
        QVERIFY(f.box.text.contains("could not be opened"));
        QCOMPARE(f.playlist().playlistName(), QString());
    }

    void cancelledDialogsChangeNothing()
    {
        CommandsFixture f;
        QVERIFY(f.playlist().openForEditing(f.write("one.lst", f.picture(1).toLocal8Bit())));
        const QString name = f.playlist().playlistName();
        f.chosen.clear();
        f.playlist().editPlaylist();
        f.playlist().viewPlaylist();
        f.playlist().savePlaylist();
        QCOMPARE(f.playlist().playlistCount(), 1);
        QCOMPARE(f.playlist().playlistName(), name);
        // Edit opens with an empty start, View at the current file and Save with an empty start;
        // every request returns the cleared chosen and nothing changes.
        QCOMPARE(f.dialogs, (QStringList{"open ", "open " + name, "save "}));
    }

    void viewProposesTheCurrentFileAndKeepsTheStrip()
    {
        CommandsFixture f;
        const QString mine = f.write("one.lst", f.picture(1).toLocal8Bit());
        QVERIFY(f.playlist().openForEditing(mine));
        f.chosen = f.write("other.lst", f.picture(2).toLocal8Bit());
        f.playlist().panel().viewPlaylistButton->click();
        QCOMPARE(f.dialogs, QStringList{"open " + mine});
        QCOMPARE(f.playlist().playlistName(), f.chosen);
        // View switches the name to the chosen file but leaves one.lst's picture in the strip.
        QCOMPARE(f.playlist().picturePaths(), QStringList{f.picture(1)});
    }

    void fileMenuItemsAreEnabled()
    {
        CommandsFixture f;
        MainMenus& m = f.mainWindow->menus();
        for (QAction* a : {m.savePlaylistAction, m.makePlaylistAction, m.editSavedPlaylistAction,
                           m.viewPlaylistAction})
            QVERIFY(a->isEnabled());
    }
};

VISTAMARE_TEST(PlaylistCommandsTest)
#include "PlaylistCommandsTest.moc"
