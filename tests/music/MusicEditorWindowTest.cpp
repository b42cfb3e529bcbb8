/*
 * GUI tests drive the whole main window with its music editor. Each test builds a Fixture, which
 * points AppPaths at a temporary folder, makes every media player a SimulatedMediaPlayer loaded
 * with the lengths in songLengths(), and then creates the MainWindow. Tests open the editor, add
 * songs through the hooks that replace file dialogs, click its controls, and check the three song
 * lists, the PictureTiming, the message boxes and the play list files written. MessageBoxWatch
 * must exist before any call that may show a box, since it is what closes that box. A song must be
 * registered through Fixture::song before it is added, or the players treat it as unreadable. Beat
 * tests need a click track made by SoxTracks and wait for beat finding to end.
 */
#include "music/MusicEditorWindow.h"
#include "BrowserClicks.h"
#include "ButtonLook.h"
#include "SoxTracks.h"
#include "TestRegistry.h"
#include "audio/BeatLibrary.h"
#include "browser/BrowserController.h"
#include "common/AppPaths.h"
#include "common/PictureRef.h"
#include "common/Twips.h"
#include "music/BeatMarks.h"
#include "music/MusicPlayback.h"
#include "music/MusicPlayersPanel.h"
#include "music/MusicSongPanel.h"
#include "music/PictureStripPanel.h"
#include "music/PictureTiming.h"
#include "music/SongList.h"
#include "music/SongTempoDelegate.h"
#include "music/SongTime.h"
#include "music/SongTimeDialog.h"
#include "platform/MediaPlayerFactory.h"
#include "platform/SimulatedMediaPlayer.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistFile.h"
#include "shell/MainMenus.h"
#include "shell/MainWindow.h"
#include "widgets/HoverHelp.h"
#include "widgets/PictureControl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <memory>
#include <sys/stat.h>

namespace
{

// Song lengths the simulated players know; every other file cannot be read.
QHash<QString, double>& songLengths()
{
    // Shared by every player the factory makes during the whole run. Fixture clears it, so lengths
    // do not carry from one test into the next.
    static QHash<QString, double> lengths;
    return lengths;
}

// Answers every message box with OK and keeps what the last one said.
class MessageBoxWatch : public QObject
{
public:
    // QMessageBox::exec runs its own event loop, and this timer keeps firing inside it every 5 ms.
    // Closing the box there lets the call under test return. Ticks with no modal message box do
    // nothing.
    MessageBoxWatch()
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            title = box->windowTitle();
            texts << text;
            // A chosen answer is clicked only when the box has that button; any other box is
            // accepted. A question answered with NoButton thus takes whatever accept gives.
            if (answer != QMessageBox::NoButton && box->button(answer))
                box->button(answer)->click();
            else
                box->accept();
        });
        timer_.start(5);
    }
    QString text;
    QString title;
    QStringList texts;
    // The button a question is answered with; OK boxes are accepted.
    QMessageBox::StandardButton answer = QMessageBox::NoButton;

private:
    QTimer timer_;
};

class Fixture
{
public:
    Fixture()
    {
        // The app folder must be set and its folders made before the MainWindow exists, so that
        // everything it reads or writes, Playlists included, lands in the test's folder.
        AppPaths::setAppDirForTesting(dir.path());
        AppPaths::ensureFolders();
        songLengths().clear();
        // Each player copies the lengths known when it is made, so songs registered later reach
        // existing players only through song().
        MediaPlayerFactory::setMaker([](QObject* parent) -> std::unique_ptr<MediaPlayer> {
            auto player = std::make_unique<SimulatedMediaPlayer>(parent);
            for (auto it = songLengths().cbegin(); it != songLengths().cend(); ++it)
                player->registerFile(it.key(), it.value());
            return player;
        });
        mainWindow = std::make_unique<MainWindow>();
    }
    ~Fixture()
    {
        // The window goes first, so it is destroyed while the maker and the folder it was built
        // with are still in place.
        mainWindow.reset();
        MediaPlayerFactory::setMaker({});
        AppPaths::setAppDirForTesting({});
    }

    // Returns a path in the test folder without creating a file, since the simulated players need
    // only the registered length. Calling it again with the same name gives the same path.
    QString song(const QString& name, double seconds)
    {
        const QString path = dir.filePath(name);
        songLengths().insert(path, seconds);
        if (musicEditor().musicEditorEnabled()) { // players made before the song was known
            for (int which = 0; which < 3; ++which)
                player(which).registerFile(path, seconds);
        }
        return path;
    }
    // Opens a plain play list of n pictures in the main window.
    QStringList openPictures(int n)
    {
        QStringList paths;
        for (int i = 0; i < n; ++i) {
            const QString path = dir.filePath(QString("p%1.png").arg(i));
            QImage image(16, 12, QImage::Format_RGB32);
            // Each picture gets its own hue, i*40 mod 360, so the pictures differ.
            image.fill(QColor::fromHsv(i * 40 % 360, 255, 255));
            image.save(path);
            paths << path;
        }
        const QString list = dir.filePath("Playlists/plain.lst");
        PlaylistFile::writePlain(list, paths);
        mainWindow->playlist().openForEditing(list);
        return paths;
    }
    MusicEditorWindow& musicEditor() { return mainWindow->musicEditor(); }
    SimulatedMediaPlayer& player(int which)
    {
        // The cast holds only because the maker above makes SimulatedMediaPlayer. Index 2 is the
        // player that measures songs, as songsAreMeasuredWithoutWaiting shows.
        return static_cast<SimulatedMediaPlayer&>(musicEditor().player(which));
    }
    // Lists 0 and 1 show file names and list 2 full paths, as addingKeepsTheListsInStep checks.
    QStringList lines(int list)
    {
        QStringList out;
        for (int i = 0; i < musicEditor().songPanel().songLists[list]->count(); ++i)
            out << musicEditor().songPanel().songLists[list]->item(i)->text();
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> mainWindow;
};

} // namespace

class MusicEditorWindowTest : public QObject
{
    Q_OBJECT
    enum Closing { CloseBox, MainWindowClosed, ExitCommand };
    enum Adding { ChooseMusic, FromFinder, FromSavedPlaylist };
    // Covers the three ways the editor's work can be ended: the editor's close box, closing the
    // main window, and the Exit menu command.
    static void close(Fixture& f, int how)
    {
        if (how == CloseBox)
            f.musicEditor().close();
        else if (how == MainWindowClosed)
            f.mainWindow->close();
        else
            f.mainWindow->menus().exitAction->trigger();
    }
    // A file that cannot be opened gives an empty array, so a missing file compares as empty.
    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void controlsSitAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRectF>("twips");
        // Each row names a control by object name and gives its rectangle in twips, as
        // Twips::rectOf measures it inside the editor.
        QTest::newRow("Find Music") << "Command9" << QRectF(0, 0, 1215, 495);
        QTest::newRow("List2") << "List2" << QRectF(6435, 4200, 3375, 2790);
        QTest::newRow("ChangeEndTime2") << "ChangeEndTime2" << QRectF(8085, 6960, 1780, 375);
        QTest::newRow("balance") << "Slider3" << QRectF(3345, 3720, 3135, 615);
        QTest::newRow("preview") << "Image6" << QRectF(3360, 4560, 3135, 2775);
        QTest::newRow("tab panel") << "SSTab1" << QRectF(0, 720, 9855, 2055);
        QTest::newRow("fifth slot") << "Image5" << QRectF(7920, 360, 1815, 1095);
        QTest::newRow("delay") << "Slider4" << QRectF(1320, 550, 2175, 135);
        QTest::newRow("save") << "SaveExit" << QRectF(2400, 0, 1095, 495);
    }
    void controlsSitAtTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRectF, twips);
        Fixture f;
        f.musicEditor().openFromMainWindow();
        QCOMPARE(f.musicEditor().windowTitle(), QStringLiteral("Music Playlist"));
        auto* control = f.musicEditor().findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(Twips::rectOf(control), twips);
    }

    // The captions on the grey band above the tabs are drawn dark, as the buttons' are: white on
    // light grey can hardly be read.
    void captionsAboveTheTabsAreReadable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("delay") << "DelayLabel";
        QTest::newRow("fade") << "FadeTransitionCheck";
        QTest::newRow("volume") << "VolumeLabel";
    }
    void captionsAboveTheTabsAreReadable()
    {
        QFETCH(QString, name);
        Fixture f;
        f.musicEditor().openFromMainWindow();
        auto* caption = f.musicEditor().findChild<QWidget*>(name);
        QVERIFY(caption);
        caption->ensurePolished();
        // The ground is sampled from a grab of the window at (1, 1) inside the caption. The point
        // is scaled by devicePixelRatio because the grabbed image counts device pixels.
        const QImage window = f.musicEditor().grab().toImage();
        const QPoint corner = caption->mapTo(&f.musicEditor(), QPoint(1, 1));
        const QColor ground = window.pixelColor(corner * window.devicePixelRatio());
        const QColor text = caption->palette().color(caption->foregroundRole());
        // Relative luminance: each channel is made linear, then the channels are weighted green
        // heaviest. The ratio (lighter + 0.05) / (darker + 0.05) runs from 1 for equal colours to
        // 21 for black on white.
        const auto luminance = [](const QColor& c) {
            const auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
                   0.0722 * channel(c.blueF());
        };
        const double lighter = std::max(luminance(ground), luminance(text));
        const double darker = std::min(luminance(ground), luminance(text));
        // The contrast asked of ordinary text on screen.
        QVERIFY2((lighter + 0.05) / (darker + 0.05) >= 4.5,
                 qPrintable(text.name() + " on " + ground.name()));
    }

    void viewTransitionIsPaintedGreen()
    {
        Fixture f;
        f.musicEditor().openFromMainWindow();
        QVERIFY(ButtonLook::isSolid(f.musicEditor().findChild<QWidget*>("ViewTransition"),
                                    QColor(0, 0xc0, 0)));
    }

    void bubbleHelpFollowsTheMouse()
    {
        Fixture f;
        f.musicEditor().openFromMainWindow();
        auto* line1 = f.musicEditor().findChild<QLabel*>("BubbleHelp");
        auto* line2 = f.musicEditor().findChild<QLabel*>("BubbleHelp2");
        // No placeholder that reads as help before the mouse has been anywhere.
        QCOMPARE(line1->text(), QString());
        // Enter events are sent straight to each widget, with no real mouse. The second help line
        // empties for a control with only one line, and the list's tooltip joins the two lines
        // with a newline.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(f.musicEditor().songPanel().songLists[1], &enter);
        QCOMPARE(line1->text(), QStringLiteral("Click and drag song to move location"));
        QCOMPARE(line2->text(), QStringLiteral("Left click for more options"));
        QCOMPARE(
            f.musicEditor().songPanel().songLists[1]->toolTip(),
            QStringLiteral("Click and drag song to move location\nLeft click for more options"));
        QApplication::sendEvent(f.musicEditor().chooseMusicButton, &enter);
        QCOMPARE(line1->text(), QStringLiteral("Click to Choose Music"));
        QCOMPARE(line2->text(), QString());
        f.musicEditor().strip().setCurrentTab(PictureStripPanel::EvenlySpaceEntire);
        QApplication::sendEvent(f.musicEditor().strip().tabs, &enter);
        QCOMPARE(line2->text(), QStringLiteral("evenly spaced in the music."));
    }

    void addingKeepsTheListsInStep()
    {
        Fixture f;
        f.musicEditor().openFromMainWindow();
        const QString a = f.song("a.wav", 184.5);
        const QString notAudio = f.dir.filePath("notes.mp3");
        // An unreadable file is dropped without a message, and adding the same file twice gives
        // two songs. The end time is the length rounded to whole seconds with halves to even, so
        // 184.5 gives 184.
        f.musicEditor().addSongFromAnywhere(a);
        f.musicEditor().addSongFromAnywhere(notAudio); // left out without a word
        f.musicEditor().addSongFromAnywhere(a);        // the same file twice: two songs
        QCOMPARE(f.lines(0), (QStringList{"a.wav", "a.wav"}));
        QCOMPARE(f.lines(1), f.lines(0));
        QCOMPARE(f.lines(2), (QStringList{a, a}));
        QCOMPARE(f.musicEditor().songs().at(1), (SongRecord{a, 0, 184}));

        MessageBoxWatch box;
        // The hook stands in for the file dialog. Through Choose Music, an unreadable file is
        // reported in a box titled ERROR and nothing is added.
        f.musicEditor().songPanel().chooseSongFile = [&] { return QStringList{notAudio}; };
        f.musicEditor().chooseMusicButton->click();
        QCOMPARE(box.text, QStringLiteral("Error reading song, device may be in use"));
        QCOMPARE(box.title, QStringLiteral("ERROR"));
        QCOMPARE(f.musicEditor().songs().count(), 2);

        // 40000 s is past 32767, the largest value a qint16 time can hold, so the song is refused
        // with a message naming that limit.
        f.musicEditor().songPanel().chooseSongFile = [&] {
            return QStringList{f.song("long.wav", 40000)};
        };
        f.musicEditor().songPanel().addSongActions[1]->trigger();
        QCOMPARE(box.title, QStringLiteral("ERROR"));
        QVERIFY(box.text.contains("32767"));
        QCOMPARE(f.musicEditor().songs().count(), 2);
    }

    void removingAndDraggingMoveAllThreeLists()
    {
        Fixture f;
        f.musicEditor().openFromMainWindow();
        for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"})
            f.musicEditor().addSongFromAnywhere(f.song(name, 60));
        MusicSongPanel& panel = f.musicEditor().songPanel();

        // drag the first song onto the last line
        QWidget* viewport = panel.songLists[0]->viewport();
        const QPoint first =
            panel.songLists[0]->visualItemRect(panel.songLists[0]->item(0)).center();
        const QPoint last =
            panel.songLists[0]->visualItemRect(panel.songLists[0]->item(3)).center();
        // The move is sent as an event carrying the held left button, so the list sees a drag.
        // During the drag the editor shows the up-down cursor, and after the release it is back to
        // the arrow.
        QTest::mousePress(viewport, Qt::LeftButton, {}, first);
        QMouseEvent move(QEvent::MouseMove, last, viewport->mapToGlobal(last), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        QCOMPARE(f.musicEditor().cursor().shape(), Qt::SizeVerCursor);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, last);
        // QTRY waits for the drop to take effect. Song a moves to the end of all three lists and
        // of songs() alike.
        QTRY_COMPARE(f.lines(1), (QStringList{"b.wav", "c.wav", "d.wav", "a.wav"}));
        QCOMPARE(f.lines(0), f.lines(1));
        QVERIFY(f.lines(2).at(3).endsWith("a.wav"));
        QVERIFY(f.musicEditor().songs().at(3).path.endsWith("a.wav"));
        QCOMPARE(f.musicEditor().cursor().shape(), Qt::ArrowCursor);

        // remove the song selected in the second list
        panel.songLists[1]->setCurrentRow(1);
        // After the drag the order is b, c, d, a. Row 1 of list 1 is c, so removing it leaves b,
        // d, a.
        panel.removeSongActions[1]->trigger();
        QCOMPARE(f.lines(0), (QStringList{"b.wav", "d.wav", "a.wav"}));
        QCOMPARE(f.lines(2).size(), 3);
        QCOMPARE(f.musicEditor().songs().count(), 3);

        // not while music plays
        MessageBoxWatch box;
        // Once playing starts, the lists are disabled and a remove is refused with a message,
        // leaving the count at 3.
        f.musicEditor().playersPanel().playButtons[0]->click();
        panel.removeSongActions[0]->trigger();
        QCOMPARE(box.text, QStringLiteral("You can not delete when music is playing"));
        QCOMPARE(f.musicEditor().songs().count(), 3);
        QVERIFY(!panel.songLists[0]->isEnabled()); // the lists rest while music plays
    }

    void timeDialogStoresTheTime()
    {
        Fixture f;
        f.musicEditor().openFromMainWindow();
        f.musicEditor().addSongFromAnywhere(f.song("a.wav", 245.5));
        MusicSongPanel& panel = f.musicEditor().songPanel();
        // With nothing selected in list 0, its button opens no dialog.
        panel.changeEndTimeButtons[0]->click(); // no selection: nothing
        QVERIFY(!panel.timeDialog());

        panel.songLists[1]->setCurrentRow(0);
        panel.changeEndTimeButtons[1]->click();
        SongTimeDialog* dialog = panel.timeDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Change End Time."));
        // 245.5 rounds half to even to 246 s, which the dialog shows as 4 minutes 6 seconds.
        QCOMPARE(dialog->minutesBox->text(), QStringLiteral("4"));
        QCOMPARE(dialog->secondsBox->text(), QStringLiteral("6"));
        dialog->timeSlider->setValue(200);
        dialog->okButton->click();
        QCOMPARE(f.musicEditor().songs().at(0).endTime, qint16(200));

        panel.changeStartTimeButtons[1]->click();
        dialog = panel.timeDialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Change Start Time."));
        // Only digits are taken: x and - are dropped and the box ends up reading 05. The box also
        // offers no context menu.
        QTest::keyClicks(dialog->secondsBox, "x-5"); // only digits go in
        QCOMPARE(dialog->secondsBox->text(), QStringLiteral("05"));
        QCOMPARE(dialog->secondsBox->contextMenuPolicy(), Qt::NoContextMenu);
        // 600 minutes is 36000 s, past 32767. The start time is refused with a message and stays
        // 0, and the dialog stays open for the next try.
        dialog->minutesBox->setText("600"); // 600 minutes: beyond any song time
        MessageBoxWatch box;
        dialog->okButton->click();
        QVERIFY(box.text.contains("32767"));
        QCOMPARE(f.musicEditor().songs().at(0).startTime, qint16(0));
        dialog->minutesBox->clear(); // an empty box changes nothing
        dialog->okButton->click();
        QCOMPARE(f.musicEditor().songs().at(0).startTime, qint16(0));
    }

    // Each box of the time dialog is its own figure of the time, and the time lands on the song
    // selected in the list whose button opened the dialog, never on the other list's song.
    void timeDialogBoxesMakeTheTime_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("endTime");
        // The boxes are hours, minutes, seconds and hundredths, combined into whole seconds. 1
        // hour is 3600. 2 min 5 s is 125. 2.50 s rounds to even, giving 2, and 2.51 s gives 3.
        QTest::addColumn<QStringList>("boxes"); // hours, minutes, seconds, hundredths
        QTest::addColumn<int>("stored");
        QTest::newRow("first list, end: an hour")
            << 0 << true << QStringList{"1", "0", "0", "0"} << 3600;
        QTest::newRow("second list, start: minutes and seconds")
            << 1 << false << QStringList{"0", "2", "5", "0"} << 125;
        QTest::newRow("hundredths: a half rounds to even")
            << 0 << false << QStringList{"0", "0", "2", "50"} << 2;
        QTest::newRow("hundredths: past a half rounds up")
            << 1 << true << QStringList{"0", "0", "2", "51"} << 3;
    }
    void timeDialogBoxesMakeTheTime()
    {
        QFETCH(int, list);
        QFETCH(bool, endTime);
        QFETCH(QStringList, boxes);
        QFETCH(int, stored);
        Fixture f;
        f.musicEditor().openFromMainWindow();
        f.musicEditor().addSongFromAnywhere(f.song("a.wav", 4000));
        f.musicEditor().addSongFromAnywhere(f.song("b.wav", 4000));
        MusicSongPanel& panel = f.musicEditor().songPanel();
        QTRY_COMPARE(f.musicEditor().songs().count(), 2);
        // The tested list has row 1 selected and the other list row 0. A time written through the
        // wrong list would therefore land on song 0, which the last check rules out.
        panel.songLists[list]->setCurrentRow(1);
        panel.songLists[1 - list]->setCurrentRow(0);
        (endTime ? panel.changeEndTimeButtons : panel.changeStartTimeButtons)[list]->click();
        SongTimeDialog* dialog = panel.timeDialog();
        QVERIFY(dialog);
        QLineEdit* figures[4] = {dialog->hoursBox, dialog->minutesBox, dialog->secondsBox,
                                 dialog->hundredthsBox};
        for (int k = 0; k < 4; ++k)
            figures[k]->setText(boxes.at(k));
        dialog->okButton->click();

        const SongRecord changed = f.musicEditor().songs().at(1);
        QCOMPARE(int(endTime ? changed.endTime : changed.startTime), stored);
        // Only the chosen field changes: the other keeps start 0 or end 4000.
        QCOMPARE(int(endTime ? changed.startTime : changed.endTime), endTime ? 0 : 4000);
        QCOMPARE(f.musicEditor().songs().at(0), (SongRecord{f.song("a.wav", 4000), 0, 4000}));
    }

    void stripPagesAndTakesTimes()
    {
        Fixture f;
        const QStringList pictures = f.openPictures(7);
        f.musicEditor().openFromMainWindow();
        PictureStripPanel& strip = f.musicEditor().strip();
        // Seven pictures in five slots give a scroll range of 0 to 2. Five ahead stops at 2, and
        // the strip's first picture follows the scroll bar.
        QCOMPARE(strip.stripScrollBar->maximum(), 2);
        strip.fiveAheadButton->click();
        QCOMPARE(strip.stripScrollBar->value(), 2);
        QCOMPARE(strip.stripFirst(), 2);
        strip.stripScrollBar->setValue(1); // one back: the strip shifts
        QCOMPARE(strip.stripFirst(), 1);

        // times set before any song plays change nothing
        QTest::mousePress(strip.slotPictures[0], Qt::LeftButton);
        QVERIFY(f.musicEditor().timing().at(1).picturePath.isEmpty());

        f.musicEditor().addSongFromAnywhere(f.song("a.wav", 100));
        f.musicEditor().playersPanel().playButtons[0]->click();
        f.player(0).advance(75.25);
        f.musicEditor().playersPanel().positionTick();
        // 75.25 s reads as hours, minutes, seconds and hundredths: 0, 1, 15, 25.
        QCOMPARE(f.musicEditor().playersPanel().positionBoxes[0]->text(),
                 QStringLiteral(" 0. 1. 15. 25"));
        // Slot 0 shows picture 1 while the strip starts at 1, so the time goes to picture 1's
        // record, taken from the playing position on song 0.
        QTest::mousePress(strip.slotPictures[0], Qt::LeftButton);
        QCOMPARE(f.musicEditor().timing().at(1),
                 (PictureTimeRecord{pictures.at(1), 0, f.song("a.wav", 100), 75.25}));
        QCOMPARE(strip.slotTimes[0]->text(), QStringLiteral("Song  1:  0. 1. 15. 25"));
        // Later moves the time by a tenth of a second, to 75.35.
        strip.laterButtons[0]->click();
        QCOMPARE(strip.slotTimes[0]->text(),
                 QStringLiteral("Song  1:  0. 1. 15. 3")); // 75.35 in single precision

        f.player(0).advance(10);
        // A right click seeks the player back to the picture's own time, 75.35, after the position
        // has moved on to 85.35.
        QTest::mousePress(strip.slotPictures[0], Qt::RightButton); // back to the picture's time
        QVERIFY(qAbs(f.player(0).currentPosition() - 75.35) < 1e-9);
        // With the strip starting at 1, slot 4 holds picture 5.
        QTest::mousePress(strip.slotPictures[4], Qt::LeftButton); // picture 5 of 7
        QVERIFY(!f.musicEditor().timing().at(5).picturePath.isEmpty());
    }

    void intervalOptions_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("interval");
        // Option 0 is every second and option 2 every 10 seconds; option 1 is used as every 5
        // seconds in savedTimesFallOnTheBeats. With option 3, the typed figure is used, but empty,
        // 0 or 99999 fall back to 1.
        QTest::newRow("every second") << 0 << "" << 1;
        QTest::newRow("every 10 seconds") << 2 << "" << 10;
        QTest::newRow("typed") << 3 << "7" << 7;
        QTest::newRow("left empty") << 3 << "" << 1;
        QTest::newRow("zero") << 3 << "0" << 1;
        QTest::newRow("too large") << 3 << "99999" << 1;
    }
    void intervalOptions()
    {
        QFETCH(int, option);
        QFETCH(QString, typed);
        QFETCH(int, interval);
        Fixture f;
        f.musicEditor().openFromMainWindow();
        f.musicEditor().strip().intervalOptions[option]->setChecked(true);
        f.musicEditor().strip().intervalBox->setText(typed);
        QCOMPARE(f.musicEditor().strip().interval(), interval);
    }

    void saveAndReopenKeepsTheMusic()
    {
        Fixture f;
        MessageBoxWatch box;
        const QStringList pictures = f.openPictures(4);
        f.musicEditor().openFromMainWindow();
        const QString a = f.song("a.wav", 120);
        const QString b = f.song("b.wav", 90);
        f.musicEditor().addSongFromAnywhere(a);
        f.musicEditor().addSongFromAnywhere(b);
        f.musicEditor().playersPanel().fadeTransitionCheck->setChecked(false);
        f.musicEditor().strip().delaySlider->setValue(600);
        f.musicEditor().strip().setCurrentTab(PictureStripPanel::EvenlySpaceEntire);
        const QString path = f.dir.filePath("Playlists/music.lst");
        f.musicEditor().chooseSaveFile = [&](const QString&) { return path; };
        // A successful save closes the editor and makes the saved file the main window's current
        // play list, now holding music.
        f.musicEditor().saveExit();
        QVERIFY(!f.musicEditor().musicEditorEnabled());
        QCOMPARE(f.mainWindow->playlist().playlistName(), path);
        QVERIFY(f.mainWindow->playlist().playlistHasMusic());

        PlaylistDocument file;
        QVERIFY(PlaylistFile::read(path, file));
        // Times computed by even spacing are saved for each picture, so the file is not in the
        // even form.
        QVERIFY(!file.evenForm); // computed times are saved per picture
        QCOMPARE(file.picturePaths, pictures);
        QCOMPARE(file.delay, 600);
        QCOMPARE(file.fade, false);

        // Reopening reads the saved play list back, so songs, delay, fade and each slot's caption
        // match the file.
        f.musicEditor().openFromMainWindow();
        QCOMPARE(f.lines(2), (QStringList{a, b}));
        QCOMPARE(f.musicEditor().strip().delaySlider->value(), 600);
        QVERIFY(!f.musicEditor().playersPanel().fadeTransitionCheck->isChecked());
        QCOMPARE(f.musicEditor().timing().pictureTimes(), file.pictureTimes);
        QCOMPARE(f.musicEditor().strip().slotTimes[1]->text(),
                 SongTime::songTimeText(file.pictureTimes.at(1)));
    }

    void saveProblems()
    {
        Fixture f;
        f.openPictures(2);
        f.musicEditor().openFromMainWindow();
        MessageBoxWatch box;

        // a write error is told and ends nothing
        f.musicEditor().addSongFromAnywhere(f.song("a.wav", 120));
        const QString folder = f.dir.filePath("Playlists");
        // The hook returns an existing folder. Yes answers the overwrite question, the write then
        // fails, and the message names the folder. The editor stays open with its song, and the
        // play list gets no music.
        f.musicEditor().chooseSaveFile = [&](const QString&) {
            return folder;
        }; // a folder cannot be replaced
        box.answer = QMessageBox::Yes;
        f.musicEditor().saveExit();
        QTRY_VERIFY(box.text.contains(folder));
        QVERIFY(f.musicEditor().musicEditorEnabled());
        QCOMPARE(f.musicEditor().songs().count(), 1);
        QVERIFY(!f.mainWindow->playlist().playlistHasMusic());

        // no songs: told, closed, nothing written
        f.musicEditor().songPanel().songLists[0]->setCurrentRow(0);
        // With the only song removed, saving tells the user there is nothing to save and closes
        // the editor without writing.
        f.musicEditor().songPanel().removeSong(0);
        QCOMPARE(f.musicEditor().songs().count(), 0);
        f.musicEditor().saveExit();
        QCOMPARE(box.text, QStringLiteral("No music to save, save in main screen"));
        QCOMPARE(box.title, QStringLiteral("No Music To Save"));
        QVERIFY(!f.musicEditor().musicEditorEnabled());
    }

    void givingUpASaveKeepsTheWork_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QMessageBox::StandardButton>("overwrite");
        QTest::addColumn<bool>("written");
        QTest::newRow("dialog cancelled") << true << QMessageBox::NoButton << false;
        QTest::newRow("overwrite declined") << false << QMessageBox::No << false;
        QTest::newRow("overwrite accepted") << false << QMessageBox::Yes << true;
    }
    void givingUpASaveKeepsTheWork()
    {
        QFETCH(bool, cancel);
        QFETCH(QMessageBox::StandardButton, overwrite);
        QFETCH(bool, written);
        Fixture f;
        MessageBoxWatch box;
        box.answer = overwrite;
        f.openPictures(3);
        const QString current = f.mainWindow->playlist().playlistName();
        // The file's bytes are read before the editor opens, so any later write shows up as a
        // difference.
        const QByteArray before = [&] {
            QFile file(current);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        f.musicEditor().openFromMainWindow();
        f.musicEditor().addSongFromAnywhere(f.song("a.wav", 120));
        f.musicEditor().addSongFromAnywhere(f.song("b.wav", 90));
        f.musicEditor().playersPanel().fadeTransitionCheck->setChecked(false);
        f.musicEditor().strip().delaySlider->setValue(700);
        f.musicEditor().strip().setCurrentTab(PictureStripPanel::EvenlySpaceEntire);
        QString proposed;
        // The hook records the name proposed for the file, which must be the play list being
        // edited. Cancel is modelled by returning an empty name.
        f.musicEditor().chooseSaveFile = [&](const QString& name) {
            proposed = name;
            return cancel ? QString() : name;
        };
        f.musicEditor().saveExit();
        QCOMPARE(proposed, current); // the play list being edited
        QFile file(current);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Cancel and a declined overwrite both leave the file untouched. Only an accepted
        // overwrite writes it and closes the editor.
        QCOMPARE(file.readAll() != before, written);
        if (!cancel)
            QCOMPARE(box.texts.value(0), QStringLiteral("File Already Exists, Overwrite ? "));
        QCOMPARE(f.musicEditor().musicEditorEnabled(), !written);
        if (written) {
            // The main window says where the play list went.
            QVERIFY(f.mainWindow->bubbleHelp().text(1).contains("plain.lst"));
            return;
        }
        // A save that was given up keeps the editor open with its songs, fade, delay and tab as
        // they were.
        QVERIFY(f.musicEditor().isVisible());
        QCOMPARE(f.lines(0), (QStringList{"a.wav", "b.wav"}));
        QVERIFY(!f.musicEditor().playersPanel().fadeTransitionCheck->isChecked());
        QCOMPARE(f.musicEditor().strip().delaySlider->value(), 700);
        QCOMPARE(f.musicEditor().strip().currentTab(), int(PictureStripPanel::EvenlySpaceEntire));
        QVERIFY(!f.musicEditor().timing().hasTime(0)); // the spacing is made again at the next save
        QVERIFY(!f.mainWindow->playlist().playlistHasMusic());
    }

    void musicButtonBringsTheOpenEditorBack()
    {
        Fixture f;
        f.openPictures(3);
        f.mainWindow->playlist().openMusicEditor();
        f.musicEditor().addSongFromAnywhere(f.song("a.wav", 120));
        f.musicEditor().playersPanel().fadeTransitionCheck->setChecked(false);
        // A picture is deleted from the main play list while the editor holds work. Opening again
        // brings the same editor back with its song and fade, and its timing follows the two
        // pictures left.
        f.mainWindow->playlist().deleteEntry(0);
        f.mainWindow->playlist().openMusicEditor();
        QVERIFY(f.musicEditor().isVisible());
        QCOMPARE(f.lines(0), QStringList{"a.wav"});
        QVERIFY(!f.musicEditor().playersPanel().fadeTransitionCheck->isChecked());
        QCOMPARE(f.musicEditor().timing().pictureCount(), 2);
    }

    void savedPlaylistIsTheMainWindowsCurrentOne_data()
    {
        QTest::addColumn<bool>("editorOpen");
        QTest::newRow("picture deleted while the editor is open") << true;
        QTest::newRow("picture deleted before it opens") << false;
    }
    void savedPlaylistIsTheMainWindowsCurrentOne()
    {
        QFETCH(bool, editorOpen);
        Fixture f;
        MessageBoxWatch box;
        box.answer = QMessageBox::Yes;
        const QStringList pictures = f.openPictures(6);
        f.musicEditor().openFromMainWindow();
        f.musicEditor().addSongFromAnywhere(f.song("a.wav", 120));
        f.musicEditor().strip().setCurrentTab(PictureStripPanel::EvenlySpaceEntire);
        const QString first = f.dir.filePath("Playlists/first.lst");
        f.musicEditor().chooseSaveFile = [&](const QString&) { return first; };
        f.musicEditor().saveExit();
        PlaylistDocument timed;
        QVERIFY(PlaylistFile::read(first, timed));
        // Even spacing gives each picture its own time, so the first file is in the timed form.
        QVERIFY(!timed.evenForm);

        if (editorOpen)
            f.musicEditor().openFromMainWindow();
        // The main window deletes picture 2 whether or not the editor is open at the time.
        f.mainWindow->playlist().deleteEntry(2);
        f.musicEditor().openFromMainWindow();
        // Times follow their pictures: slot 2 now shows the picture that was at index 3, with that
        // picture's saved time.
        QCOMPARE(f.musicEditor().strip().slotTimes[2]->text(),
                 SongTime::songTimeText(timed.pictureTimes.at(3)));
        // On this tab the times are saved as they stand, so the second file equals the first
        // without entry 2.
        f.musicEditor().strip().setCurrentTab(PictureStripPanel::SelectPictureChange);
        const QString second = f.dir.filePath("Playlists/second.lst");
        f.musicEditor().chooseSaveFile = [&](const QString&) { return second; };
        f.musicEditor().saveExit();
        PlaylistDocument file;
        QVERIFY(PlaylistFile::read(second, file));
        QVERIFY(!file.evenForm);
        QList<PictureTimeRecord> expected = timed.pictureTimes;
        expected.removeAt(2);
        QCOMPARE(file.picturePaths, f.mainWindow->playlist().picturePaths());
        QCOMPARE(file.pictureTimes, expected);

        // A picture new to the play list has no time: the file takes the even form.
        BrowserClicks::rightClickListed(f.mainWindow->browser(), pictures.at(2));
        f.mainWindow->playlist().addPictureToPlaylist();
        f.musicEditor().openFromMainWindow();
        f.musicEditor().saveExit();
        QVERIFY(PlaylistFile::read(second, file));
        QVERIFY(file.evenForm);
        QCOMPARE(file.picturePaths, f.mainWindow->playlist().picturePaths());
        QCOMPARE(file.picturePaths.size(), 6);
    }

    void everyPictureIsSpreadOrTheUserIsTold_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("written");
        QTest::newRow("evenly, two songs, fade on") << int(PictureStripPanel::EvenlySpaceEntire)
                                                    << QMessageBox::NoButton << QString() << true;
        QTest::newRow("interval that leaves pictures over, accepted")
            << int(PictureStripPanel::UserEnteredTime) << QMessageBox::Ok
            << "only 4 of the 6 pictures fit" << true;
        QTest::newRow("interval that leaves pictures over, cancelled")
            << int(PictureStripPanel::UserEnteredTime) << QMessageBox::Cancel
            << "only 4 of the 6 pictures fit" << false;
    }
    void everyPictureIsSpreadOrTheUserIsTold()
    {
        QFETCH(int, tab);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QString, told);
        QFETCH(bool, written);
        Fixture f;
        MessageBoxWatch box;
        box.answer = answer;
        f.openPictures(6);
        f.musicEditor().openFromMainWindow();
        // The two sample songs' lengths; the fade is on.
        f.musicEditor().addSongFromAnywhere(f.song("harbour.wav", 32));
        f.musicEditor().addSongFromAnywhere(f.song("evening.wav", 34));
        f.musicEditor().strip().setCurrentTab(tab);
        f.musicEditor().strip().intervalOptions[3]->setChecked(true);
        f.musicEditor().strip().intervalBox->setText("9"); // 9 and 18 in each song, then the fade
        const QString path = f.dir.filePath("Playlists/show.lst");
        f.musicEditor().chooseSaveFile = [&](const QString&) { return path; };
        f.musicEditor().saveExit();
        // A message containing the told text must appear exactly when a row names one. The evenly
        // spaced row must show no such message.
        QCOMPARE(box.text.contains(told) && !box.text.isEmpty(), !told.isEmpty());
        // Ok on the warning writes the file and closes the editor. Cancel writes nothing and keeps
        // the editor open.
        QCOMPARE(QFile::exists(path), written);
        QCOMPARE(f.musicEditor().musicEditorEnabled(), !written);
        if (!written)
            return;
        PlaylistDocument file;
        QVERIFY(PlaylistFile::read(path, file));
        QVERIFY(!file.evenForm);
        QCOMPARE(file.pictureTimes.size(), 6);
    }

    void changeTimeOpensOverTheEditor_data()
    {
        QTest::addColumn<bool>("where"); // true: its place; false: its captions
        QTest::newRow("centred over the editor") << true;
        QTest::newRow("every caption whole") << false;
    }
    void changeTimeOpensOverTheEditor()
    {
        QFETCH(bool, where);
        Fixture f;
        f.musicEditor().openFromMainWindow();
        f.musicEditor().addSongFromAnywhere(f.song("a.wav", 245.5));
        f.musicEditor().songPanel().songLists[0]->setCurrentRow(0);
        f.musicEditor().songPanel().changeEndTimeButtons[0]->click();
        SongTimeDialog* dialog = f.musicEditor().songPanel().timeDialog();
        QVERIFY(dialog);
        if (where) {
            const QPoint offset =
                dialog->frameGeometry().center() - f.musicEditor().frameGeometry().center();
            // The two frame centres may differ by at most 4 pixels, counted as the sum of the x
            // and y gaps.
            QVERIFY2(offset.manhattanLength() <= 4,
                     qPrintable(QString("%1,%2").arg(offset.x()).arg(offset.y())));
            return;
        }
        const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 5);
        for (const QLabel* label : labels) {
            // Each of the five labels must show its whole text inside its contents rectangle, with
            // its own alignment and word wrap.
            const QRect room = label->contentsRect();
            const QRect needed = label->fontMetrics().boundingRect(
                room, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
                label->text());
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                     qPrintable(label->text()));
        }
    }

    void emptySlotsKeepTheirCaption()
    {
        Fixture f;
        f.openPictures(2);
        f.musicEditor().openFromMainWindow();
        PictureStripPanel& strip = f.musicEditor().strip();
        // With two pictures, slots 2 to SlotCount - 1 show no picture and keep the default
        // caption.
        for (int k = 2; k < PictureStripPanel::SlotCount; ++k)
            QCOMPARE(strip.slotTimes[k]->text(), QStringLiteral("Song 1:  0. 0 .0. 0"));
    }

    void intervalCaptionsAreReadable()
    {
        Fixture f;
        f.musicEditor().openFromMainWindow();
        PictureStripPanel& strip = f.musicEditor().strip();
        strip.setCurrentTab(PictureStripPanel::UserEnteredTime);
        QList<QWidget*> captions{strip.intervalOptions[0], strip.intervalOptions[1],
                                 strip.intervalOptions[2], strip.intervalOptions[3],
                                 strip.tabPanel->findChild<QLabel*>("Label11")};
        const QColor ground = strip.tabPanel->palette().color(QPalette::Window);
        for (QWidget* caption : captions) {
            caption->ensurePolished();
            const QColor text = caption->palette().color(caption->foregroundRole());
            // On the 0 to 255 grey scale, text and ground must differ by more than half the range.
            QVERIFY2(qAbs(qGray(text.rgb()) - qGray(ground.rgb())) > 128,
                     qPrintable(caption->objectName()));
        }
    }

    void songDeletedAfterItWasAdded()
    {
        Fixture f;
        f.musicEditor().openFromMainWindow();
        const QString a = f.song("a.wav", 60);
        f.musicEditor().addSongFromAnywhere(a);
        // Registering a length of 0 makes the file unreadable from now on. The time dialog's
        // slider then gets no range, the player ends Closed once playing is tried, and the song
        // keeps its stored times.
        for (int which = 0; which < 3; ++which)
            f.player(which).registerFile(a, 0.0); // the file has gone
        f.musicEditor().songPanel().songLists[0]->setCurrentRow(0);
        f.musicEditor().songPanel().changeEndTimeButtons[0]->click();
        QCOMPARE(f.musicEditor().songPanel().timeDialog()->timeSlider->maximum(), 0);
        f.musicEditor().playersPanel().playButtons[0]->click();
        f.musicEditor().playersPanel().positionTick();
        f.musicEditor().playersPanel().nextSongTick();
        QCOMPARE(f.player(0).playState(), int(MediaPlayer::Closed));
        QCOMPARE(f.musicEditor().songs().at(0), (SongRecord{a, 0, 60}));
    }

    // The close box, closing the main window and Exit (Ctrl+Q) ask before the editor's work
    // goes; Cancel keeps the editor, and the program, as they were.
    void closingWithUnsavedWorkAsks_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("fileChosen");
        QTest::addColumn<bool>("editorStays");
        QTest::addColumn<bool>("written");
        // The columns are how the editor is closed, the answer to the unsaved-work question,
        // whether the save hook gives a file, whether the editor should stay open, and whether the
        // file should be written. Save with no file chosen keeps the editor, just as Cancel does.
        QTest::newRow("close box, Cancel")
            << int(CloseBox) << QMessageBox::Cancel << true << true << false;
        QTest::newRow("close box, Discard")
            << int(CloseBox) << QMessageBox::Discard << true << false << false;
        QTest::newRow("close box, Save")
            << int(CloseBox) << QMessageBox::Save << true << false << true;
        QTest::newRow("close box, Save, file not chosen")
            << int(CloseBox) << QMessageBox::Save << false << true << false;
        QTest::newRow("main window closed, Cancel")
            << int(MainWindowClosed) << QMessageBox::Cancel << true << true << false;
        QTest::newRow("main window closed, Discard")
            << int(MainWindowClosed) << QMessageBox::Discard << true << false << false;
        QTest::newRow("main window closed, Save, file not chosen")
            << int(MainWindowClosed) << QMessageBox::Save << false << true << false;
        QTest::newRow("Exit, Cancel")
            << int(ExitCommand) << QMessageBox::Cancel << true << true << false;
        QTest::newRow("Exit, Save")
            << int(ExitCommand) << QMessageBox::Save << true << false << true;
    }
    void closingWithUnsavedWorkAsks()
    {
        QFETCH(int, how);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, fileChosen);
        QFETCH(bool, editorStays);
        QFETCH(bool, written);
        Fixture f;
        f.openPictures(3);
        f.musicEditor().openFromMainWindow();
        const QString a = f.song("a.wav", 120);
        f.musicEditor().addSongFromAnywhere(a);
        f.musicEditor().strip().delaySlider->setValue(800);
        const QString path = f.dir.filePath("Playlists/music.lst");
        f.musicEditor().chooseSaveFile = [&](const QString&) {
            return fileChosen ? path : QString();
        };
        MessageBoxWatch box;
        box.answer = answer;
        close(f, how);
        // Exactly one question is asked, whatever the way of closing.
        QCOMPARE(box.texts.size(), 1);
        QVERIFY(box.texts[0].contains("not saved"));
        QCOMPARE(f.musicEditor().musicEditorEnabled(), editorStays);
        QCOMPARE(QFileInfo::exists(path), written);
        // The program goes on exactly when the editor stays: the exit steps write the settings.
        if (how != CloseBox)
            QCOMPARE(QFileInfo::exists(AppPaths::settingsFile()), !editorStays);
        // A kept editor still shows its song and delay.
        if (editorStays) {
            QVERIFY(f.musicEditor().isVisible());
            QCOMPARE(f.lines(2), QStringList{a});
            QCOMPARE(f.musicEditor().strip().delaySlider->value(), 800);
        }
        // A Save answer writes the current song and delay to the chosen file.
        if (written) {
            PlaylistDocument file;
            QVERIFY(PlaylistFile::read(path, file));
            QCOMPARE(file.songs, (QList<SongRecord>{{a, 0, 120}}));
            QCOMPARE(file.delay, 800);
        }
    }

    // Work that is saved, or changes that were undone, leave nothing to ask about.
    void closingWithNothingUnsavedAsksNothing_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("undone");
        QTest::newRow("close box, nothing changed") << int(CloseBox) << false;
        QTest::newRow("close box, change undone") << int(CloseBox) << true;
        QTest::newRow("main window closed, nothing changed") << int(MainWindowClosed) << false;
        QTest::newRow("Exit, change undone") << int(ExitCommand) << true;
    }
    void closingWithNothingUnsavedAsksNothing()
    {
        QFETCH(int, how);
        QFETCH(bool, undone);
        Fixture f;
        MessageBoxWatch box;
        f.openPictures(3);
        f.musicEditor().openFromMainWindow();
        f.musicEditor().addSongFromAnywhere(f.song("a.wav", 120));
        f.musicEditor().addSongFromAnywhere(f.song("b.wav", 90));
        f.musicEditor().strip().setCurrentTab(PictureStripPanel::EvenlySpaceEntire);
        const QString path = f.dir.filePath("Playlists/music.lst");
        f.musicEditor().chooseSaveFile = [&](const QString&) { return path; };
        f.musicEditor().saveExit();
        QVERIFY(!f.musicEditor().musicEditorEnabled());
        // The saved bytes, kept so the final check can show that closing wrote nothing.
        const QByteArray saved = contentOf(path);

        f.musicEditor().openFromMainWindow();
        QCheckBox* fade = f.musicEditor().playersPanel().fadeTransitionCheck;
        // Checking the fade box twice returns it to the saved state, which must count as nothing
        // to ask about.
        if (undone) {
            fade->click();
            fade->click();
        }
        close(f, how);
        QVERIFY(box.texts.isEmpty());
        QVERIFY(!f.musicEditor().musicEditorEnabled());
        QCOMPARE(contentOf(path), saved);
    }

    // Measuring a song waits for nothing: the window goes on while the measuring player loads,
    // and each song takes its place, in the order asked, when the player answers.
    void songsAreMeasuredWithoutWaiting_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Choose Music") << int(ChooseMusic);
        QTest::newRow("from the finder") << int(FromFinder);
        QTest::newRow("opened from a saved play list") << int(FromSavedPlaylist);
    }
    void songsAreMeasuredWithoutWaiting()
    {
        QFETCH(int, how);
        Fixture f;
        f.openPictures(2);
        const QString saved = f.dir.filePath("Playlists/music.lst");
        const QString a = f.song("a.wav", 120.4);
        const QString b = f.song("b.wav", 90.6);
        if (how == FromSavedPlaylist) {
            PlaylistDocument doc;
            doc.hasMusic = true;
            // Each song record reads as path, start, end, so the saved list holds its own times,
            // unlike songs measured afresh.
            doc.songs = {{a, 5, 100}, {b, 0, 80}};
            doc.picturePaths = f.mainWindow->playlist().picturePaths();
            doc.evenForm = true;
            doc.fade = false;
            doc.delay = 300;
            QVERIFY(PlaylistFile::writeMusic(saved, doc));
        }
        f.musicEditor().openFromMainWindow();
        SimulatedMediaPlayer& measuring = f.player(2);
        // Player 2 measures songs. Loading later holds each measurement until finishLoading, which
        // shows the window goes on meanwhile.
        measuring.setLoadsLater(true);
        if (how == ChooseMusic) {
            f.musicEditor().songPanel().chooseSongFile = [&] { return QStringList{a, b}; };
            f.musicEditor().chooseMusicButton->click();
        } else if (how == FromFinder) {
            f.musicEditor().addFoundSong(a);
            f.musicEditor().addFoundSong(b);
        } else {
            f.musicEditor().loadSongsFromSave(saved);
        }
        QVERIFY(measuring.isLoading());
        QCOMPARE(measuring.fileName(), a);
        // Nothing is added until the measuring player answers; then the songs come in the order
        // asked.
        QCOMPARE(f.musicEditor().songs().count(), 0);
        measuring.finishLoading();
        QVERIFY(measuring.isLoading());
        QCOMPARE(measuring.fileName(), b);
        measuring.finishLoading();
        QVERIFY(!measuring.isLoading());
        QCOMPARE(f.lines(2), (QStringList{a, b}));
        if (how == FromSavedPlaylist) {
            QCOMPARE(f.musicEditor().songs().songs(), (QList<SongRecord>{{a, 5, 100}, {b, 0, 80}}));
            QCOMPARE(f.musicEditor().strip().delaySlider->value(), 300);
            QVERIFY(!f.musicEditor().playersPanel().fadeTransitionCheck->isChecked());
            // Songs from the saved file keep their stored times, delay and fade, and count as
            // unsaved work only after a change. Songs added otherwise get start 0 and their length
            // rounded: 120.4 gives 120 and 90.6 gives 91.
            QVERIFY(!f.musicEditor().hasUnsavedWork()); // as the file holds it
        } else {
            QCOMPARE(f.musicEditor().songs().songs(), (QList<SongRecord>{{a, 0, 120}, {b, 0, 91}}));
        }
    }

    // A named pipe or a device chosen as a song is refused, with the reason, before anything
    // opens it; from the finder it is left out without a word, as any unreadable song is.
    void songThatIsNoRegularFileIsRefused_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe, Choose Music") << int(ChooseMusic) << "pipe";
        QTest::newRow("device, Choose Music") << int(ChooseMusic) << "device";
        QTest::newRow("named pipe, from the finder") << int(FromFinder) << "pipe";
    }
    void songThatIsNoRegularFileIsRefused()
    {
        QFETCH(int, how);
        QFETCH(QString, kind);
        Fixture f;
        QString path = QStringLiteral("/dev/null");
        if (kind == "pipe") {
            path = f.dir.filePath("pipe.mp3");
            // mkfifo makes a named pipe in the test folder; the device rows use /dev/null.
            QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        }
        f.musicEditor().openFromMainWindow();
        // All three players accept the path, so only the editor's own file-type check can keep the
        // song out.
        for (int which = 0; which < 3; ++which)
            f.player(which).registerFile(path, 60); // a player that opened it would take it
        MessageBoxWatch box;
        if (how == ChooseMusic) {
            f.musicEditor().songPanel().chooseSongFile = [&] { return QStringList{path}; };
            f.musicEditor().chooseMusicButton->click();
            QVERIFY2(box.text.contains("not a regular file"), qPrintable(box.text));
            QVERIFY(box.text.contains(path));
        } else {
            f.musicEditor().addFoundSong(path);
            QVERIFY(box.texts.isEmpty());
        }
        QCOMPARE(f.musicEditor().songs().count(), 0);
        // The measuring player is never given the path.
        QVERIFY(f.player(2).fileName().isEmpty());
    }

    void playlistChangesReachTheOpenEditor()
    {
        Fixture f;
        f.openPictures(3);
        // Before the editor is first opened, play list changes do not reach it.
        QVERIFY(!f.musicEditor().musicEditorEnabled()); // never opened: hears nothing
        f.musicEditor().openFromMainWindow();
        QCOMPARE(f.musicEditor().timing().pictureCount(), 3);
        f.mainWindow->playlist().clear();
        // Clearing the play list empties the editor's timing at once, and slot 0 returns to the
        // default caption.
        QCOMPARE(f.musicEditor().timing().pictureCount(), 0);
        QCOMPARE(f.musicEditor().strip().slotTimes[0]->text(),
                 QStringLiteral("Song 1:  0. 0 .0. 0"));
        f.musicEditor().exitNoSave();
        QVERIFY(!f.musicEditor().isVisible());
    }

    // A click track of 40 seconds at 120 beats a minute in the editor, its beats found.
    static QString clickSong(Fixture& f)
    {
        // Returns an empty path when SoxTracks is not available or cannot make the track, and
        // callers treat that as failure. The song is registered as 40 s long before it is added.
        if (!SoxTracks::available() ||
            !SoxTracks::makeSection(f.dir.path(), "clicks", false, {120, 80}))
            return {};
        const QString song = f.song("clicks.wav", 40);
        f.musicEditor().addSongFromAnywhere(song);
        return song;
    }

    // The beats are found in the background: the song's line says so meanwhile, then gives the
    // tempo; the player's slider and the strip mark the beats.
    void beatsShowOnceFound()
    {
        Fixture f;
        f.openPictures(5);
        f.musicEditor().openFromMainWindow();
        const QString song = clickSong(f);
        QVERIFY2(!song.isEmpty(), "sox makes the song: scripts/install-deps.sh installs it");
        QListWidget* list = f.musicEditor().songPanel().songLists[0];
        QCOMPARE(list->item(0)->data(SongTempoDelegate::TempoRole).toString(),
                 QStringLiteral("analysing"));
        // Beat finding gets up to 20 s. Until it ends, the song's line shows "analysing".
        QVERIFY(f.musicEditor().beats().waitForAll(20000));
        QCOMPARE(list->item(0)->data(SongTempoDelegate::TempoRole).toString(),
                 QStringLiteral("120 bpm"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        f.musicEditor().playersPanel().playButtons[0]->click();
        f.player(0).advance(10);
        f.musicEditor().playersPanel().positionTick();
        // Along the whole song.
        QVERIFY(f.musicEditor().playersPanel().songBeats[0]->markCount() >= 76);
        QTest::mousePress(f.musicEditor().strip().slotPictures[0], Qt::LeftButton);
        // Two seconds either side of the picture's time: eight or nine beats.
        const int marks = f.musicEditor().strip().slotBeats[0]->markCount();
        QVERIFY2(marks >= 8 && marks <= 9, qPrintable(QString::number(marks)));
        QCOMPARE(f.musicEditor().strip().slotBeats[1]->markCount(), 0); // no time yet
    }

    void clickAlongTakesTheNearBeat_data()
    {
        QTest::addColumn<bool>("snap");
        QTest::addColumn<double>("clicked");
        QTest::addColumn<bool>("onBeat");
        // The rows take a beat to lie near 10 s. 10.12 and 9.88 are within 0.15 of it, while 10.25
        // falls a quarter of a beat off and stays where it was clicked.
        QTest::newRow("a little late, snapping") << true << 10.12 << true;
        QTest::newRow("a little early, snapping") << true << 9.88 << true;
        QTest::newRow("between two beats, snapping") << true << 10.25 << false;
        QTest::newRow("a little late, not snapping") << false << 10.12 << false;
    }
    void clickAlongTakesTheNearBeat()
    {
        QFETCH(bool, snap);
        QFETCH(double, clicked);
        QFETCH(bool, onBeat);
        Fixture f;
        f.openPictures(3);
        f.musicEditor().openFromMainWindow();
        QVERIFY(!clickSong(f).isEmpty());
        QVERIFY(f.musicEditor().beats().waitForAll(20000));
        f.musicEditor().strip().snapToBeatsCheck->setChecked(snap);
        f.musicEditor().playersPanel().playButtons[0]->click();
        f.player(0).advance(clicked);
        f.musicEditor().playersPanel().positionTick();
        QTest::mousePress(f.musicEditor().strip().slotPictures[0], Qt::LeftButton);
        const double taken = f.musicEditor().timing().at(0).time;
        const QList<double>& beats =
            f.musicEditor().beats().beats(f.musicEditor().songs().at(0).path)->times;
        QCOMPARE(beats.contains(taken), onBeat);
        // A snapped time may differ from the click by up to 0.15 s. An unsnapped one must equal
        // the click.
        QVERIFY(std::abs(taken - clicked) <= (onBeat ? 0.15 : 1e-9));
        if (onBeat) // the label tells the beat's time, not the click's
            QCOMPARE(f.musicEditor().strip().slotTimes[0]->text(),
                     SongTime::songTimeText(f.musicEditor().timing().at(0)));
    }

    // Spaced, interval or every so many beats: the saved times are ordinary picture times, each
    // on a beat of its own, before the cross-fade's last 12 seconds.
    void savedTimesFallOnTheBeats_data()
    {
        QTest::addColumn<int>("tab");
        // Options 0 to 3 are the interval choices and 4 is every so many beats. An empty every
        // keeps the count proposed in everyBeatsBox.
        QTest::addColumn<int>("option"); // of the third tab; 4: every so many beats
        QTest::addColumn<QString>("every");
        QTest::addColumn<bool>("snap");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("onBeats");
        const int even = PictureStripPanel::EvenlySpaceEntire;
        const int interval = PictureStripPanel::UserEnteredTime;
        QTest::newRow("evenly, snapped") << even << 0 << "" << true << "" << true;
        QTest::newRow("evenly, not snapped") << even << 0 << "" << false << "" << false;
        QTest::newRow("every 5 s, snapped") << interval << 1 << "" << true << "" << true;
        QTest::newRow("every 4 beats") << interval << 4 << "4" << false << "" << true;
        QTest::newRow("every proposed number of beats")
            << interval << 4 << "" << false << "" << true;
        // 20 beats apart, five pictures would need beats 0 to 80. The track's beats before the
        // cross-fade reach only about index 56, so three fit.
        QTest::newRow("every 20 beats: not all fit")
            << interval << 4 << "20" << false << "only 3 of the 5 pictures fit" << false;
    }
    void savedTimesFallOnTheBeats()
    {
        QFETCH(int, tab);
        QFETCH(int, option);
        QFETCH(QString, every);
        QFETCH(bool, snap);
        QFETCH(QString, told);
        QFETCH(bool, onBeats);
        Fixture f;
        MessageBoxWatch box;
        f.openPictures(5);
        f.musicEditor().openFromMainWindow();
        QVERIFY(!clickSong(f).isEmpty());
        QVERIFY(f.musicEditor().beats().waitForAll(20000));
        PictureStripPanel& strip = f.musicEditor().strip();
        strip.setCurrentTab(tab);
        strip.snapToBeatsCheck->setChecked(snap);
        if (option == 4) {
            strip.everyBeatsOption->setChecked(true);
            // What the user types replaces the proposal, so the box is cleared first.
            if (!every.isEmpty()) { // typed over the proposal
                strip.everyBeatsBox->clear();
                QTest::keyClicks(strip.everyBeatsBox, every);
            }
        } else {
            strip.intervalOptions[option]->setChecked(true);
        }
        // The proposal is read after the options are set, so it is the count the save will use
        // when nothing was typed.
        const QString proposed = strip.everyBeatsBox->text();
        const QString path = f.dir.filePath("Playlists/beats.lst");
        f.musicEditor().chooseSaveFile = [&](const QString&) { return path; };
        f.musicEditor().saveExit();
        QVERIFY2((box.text.contains(told) && !box.text.isEmpty()) == !told.isEmpty(),
                 qPrintable(box.text));
        QCOMPARE(QFile::exists(path), told.isEmpty());
        if (!told.isEmpty())
            return;
        PlaylistDocument file;
        QVERIFY(PlaylistFile::read(path, file));
        QCOMPARE(file.pictureTimes.size(), 5);
        // The file gives back each time as it was written.
        const QList<double> beats = f.musicEditor().beats().beats(file.songs.at(0).path)->times;
        QList<int> used;
        for (const PictureTimeRecord& record : file.pictureTimes) {
            // Every saved time must lie between 0 and 40 s less the fade tail.
            QVERIFY(record.time >= 0 && record.time < 40 - PictureTiming::FadeTail);
            const auto near = std::find_if(beats.cbegin(), beats.cend(), [&](double b) {
                return std::abs(b - record.time) < 0.001;
            });
            // A time within 0.001 s of a beat counts as on it, and that beat's index is recorded.
            if (near != beats.cend())
                used.append(int(near - beats.cbegin()));
        }
        // All five pictures must sit on beats exactly in the snapped and beat-count rows. With
        // even spacing and no snapping, some must fall between beats.
        QCOMPARE(used.size() == 5, onBeats);
        if (!onBeats)
            return;
        // Strictly rising indices mean each picture has a beat of its own, in order.
        for (int i = 1; i < used.size(); ++i)
            QVERIFY(used.at(i) > used.at(i - 1));
        // The first two pictures must be exactly n beats apart.
        if (option == 4) {
            const int n = every.isEmpty() ? proposed.toInt() : every.toInt();
            QVERIFY(n >= 1);
            QCOMPARE(used.at(1) - used.at(0), n);
            // The proposal spreads the pictures: one more beat between them would not fit.
            if (every.isEmpty())
                QVERIFY(used.last() + n >= beats.size() - 24);
        }
    }
};

VISTAMARE_TEST(MusicEditorWindowTest)
#include "MusicEditorWindowTest.moc"
