/*
 * Drives the whole music editor inside a real main window. A Fixture points the application
 * folders at a temporary directory and makes the media player factory produce simulated players.
 * Those players know only the songs registered through the fixture, and the fixture also opens
 * play lists of small generated images. Tests then click buttons, trigger menu actions and send
 * mouse and enter events to the editor's panels. They check the three song lists, the picture
 * strip, the players and the play list files written on save. Message boxes raised by a click are
 * answered by a MessageBoxWatch, which has to be created before that click.
 */
#include "ButtonLook.h"
#include "TestRegistry.h"
#include "browser/BrowserController.h"
#include "widgets/PictureControl.h"
#include "common/AppPaths.h"
#include "common/PictureRef.h"
#include "common/Twips.h"
#include "music/Music.h"
#include "music/MusicPlayback.h"
#include "music/MusicPlayersPanel.h"
#include "music/MusicSongPanel.h"
#include "music/PictureStripPanel.h"
#include "music/PictureTiming.h"
#include "music/SongList.h"
#include "music/TimeChange.h"
#include "music/TimeStuff.h"
#include "platform/MediaPlayerFactory.h"
#include "platform/SimulatedMediaPlayer.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistFile.h"
#include "widgets/BubbleHelp.h"
#include "shell/Form1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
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
#include <cmath>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace
{

// Song lengths the simulated players know; every other file cannot be read.
QHash<QString, double>& songLengths()
{
    // Shared by the fixture and the factory lambda, and cleared by each Fixture so lengths from an
    // earlier test do not carry over.
    static QHash<QString, double> lengths;
    return lengths;
}

// Answers every message box with OK and keeps what the last one said.
class MessageBoxWatch : public QObject
{
public:
    // Polls every 5 ms for a modal message box. A modal box runs its own event loop, so the timer
    // still fires while the click that opened it is blocked.
    MessageBoxWatch()
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            title = box->windowTitle();
            texts << text;
            // A box that lacks the chosen button, or any box while answer is NoButton, is simply
            // accepted.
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
        // The folders are pointed into the temporary directory before the form is built, so the
        // folders it makes and the files it writes stay there.
        AppPaths::setAppDirForTesting(dir.path());
        AppPaths::ensureFolders();
        songLengths().clear();
        // Every player the editor makes from now on is simulated and knows each song length
        // registered so far.
        MediaPlayerFactory::setMaker([](QObject* parent) -> std::unique_ptr<MediaPlayer> {
            auto player = std::make_unique<SimulatedMediaPlayer>(parent);
            for (auto it = songLengths().cbegin(); it != songLengths().cend(); ++it)
                player->registerFile(it.key(), it.value());
            return player;
        });
        form = std::make_unique<Form1>();
    }
    ~Fixture()
    {
        // Torn down in the reverse of the set-up order: the form first, then the factory maker,
        // then the folder override.
        form.reset();
        MediaPlayerFactory::setMaker({});
        AppPaths::setAppDirForTesting({});
    }

    QString song(const QString& name, double seconds)
    {
        const QString path = dir.filePath(name);
        songLengths().insert(path, seconds);
        // Players already made by an open editor never saw the new length, so each of the three is
        // told directly.
        if (music().musicEditorEnabled()) { // players made before the song was known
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
            image.fill(QColor::fromHsv(i * 40 % 360, 255, 255));
            image.save(path);
            paths << path;
        }
        const QString list = dir.filePath("Playlists/plain.lst");
        // The list is written in the plain form, with no music, and then opened for editing in the
        // main window.
        PlaylistFile::writePlain(list, paths);
        form->playlist().openForEditing(list);
        return paths;
    }
    Music& music() { return form->music(); }
    SimulatedMediaPlayer& player(int which)
    {
        // The factory here only ever makes SimulatedMediaPlayer, so the downcast matches the real
        // type.
        return static_cast<SimulatedMediaPlayer&>(music().player(which));
    }
    QStringList lines(int list)
    {
        QStringList out;
        // Returns the text of each row of song list 0, 1 or 2.
        for (int i = 0; i < music().songPanel().List[list]->count(); ++i)
            out << music().songPanel().List[list]->item(i)->text();
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<Form1> form;
};

} // namespace

class MusicWindowTest : public QObject
{
    Q_OBJECT
private slots:
    // Expected geometry, in twips, for a sample of controls, each looked up by object name.
    void controlsSitAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRectF>("twips");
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
        f.music().openFromMainWindow();
        QCOMPARE(f.music().windowTitle(), QStringLiteral("Music Playlist"));
        auto* control = f.music().findChild<QWidget*>(name);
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
        f.music().openFromMainWindow();
        auto* caption = f.music().findChild<QWidget*>(name);
        QVERIFY(caption);
        caption->ensurePolished();
        const QImage window = f.music().grab().toImage();
        // One pixel inside the caption's corner is taken as its background; the grabbed image is
        // in device pixels, so the point is scaled by the ratio.
        const QPoint corner = caption->mapTo(&f.music(), QPoint(1, 1));
        const QColor ground = window.pixelColor(corner * window.devicePixelRatio());
        const QColor text = caption->palette().color(caption->foregroundRole());
        // Relative luminance: each sRGB channel is linearised, then weighted 0.2126, 0.7152 and
        // 0.0722.
        const auto luminance = [](const QColor& c) {
            const auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
                   0.0722 * channel(c.blueF());
        };
        // The contrast ratio is the lighter luminance plus 0.05 over the darker plus 0.05, so
        // black on white gives 1.05 / 0.05 = 21 and equal colours give 1.
        const double lighter = std::max(luminance(ground), luminance(text));
        const double darker = std::min(luminance(ground), luminance(text));
        // The contrast asked of ordinary text on screen.
        QVERIFY2((lighter + 0.05) / (darker + 0.05) >= 4.5,
                 qPrintable(text.name() + " on " + ground.name()));
    }

    void viewTransitionIsPaintedGreen()
    {
        Fixture f;
        f.music().openFromMainWindow();
        QVERIFY(ButtonLook::isSolid(f.music().findChild<QWidget*>("ViewTransition"),
                                    QColor(0, 0xc0, 0)));
    }

    void bubbleHelpFollowsTheMouse()
    {
        Fixture f;
        f.music().openFromMainWindow();
        auto* line1 = f.music().findChild<QLabel*>("BubbleHelp");
        auto* line2 = f.music().findChild<QLabel*>("BubbleHelp2");
        // No placeholder that reads as help before the mouse has been anywhere.
        QCOMPARE(line1->text(), QString());
        // An Enter event is what fills the help lines, so one is sent straight to each widget in
        // turn.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(f.music().songPanel().List[1], &enter);
        QCOMPARE(line1->text(), QStringLiteral("Click and drag song to move location"));
        QCOMPARE(line2->text(), QStringLiteral("Left click for more options"));
        // The two help lines are also joined with a line break into the widget's tool tip.
        QCOMPARE(f.music().songPanel().List[1]->toolTip(),
                 QStringLiteral("Click and drag song to move location\nLeft click for more options"));
        QApplication::sendEvent(f.music().ChooseMusic, &enter);
        QCOMPARE(line1->text(), QStringLiteral("Click to Choose Music"));
        QCOMPARE(line2->text(), QString());
        // The strip's help depends on its current tab, so the tab is chosen before the strip is
        // entered.
        f.music().strip().setCurrentTab(PictureStripPanel::EvenlySpaceEntire);
        QApplication::sendEvent(f.music().strip().tabs, &enter);
        QCOMPARE(line2->text(), QStringLiteral("evenly spaced in the music."));
    }

    void addingKeepsTheListsInStep()
    {
        Fixture f;
        f.music().openFromMainWindow();
        // 184.5 s is stored as end time 184, the whole seconds only.
        const QString a = f.song("a.wav", 184.5);
        const QString notAudio = f.dir.filePath("notes.mp3");
        f.music().AddSongFromAnywhere(a);
        // notes.mp3 has no registered length, so the simulated player cannot read it.
        f.music().AddSongFromAnywhere(notAudio); // left out without a word
        f.music().AddSongFromAnywhere(a);        // the same file twice: two songs
        QCOMPARE(f.lines(0), (QStringList{"a.wav", "a.wav"}));
        QCOMPARE(f.lines(1), f.lines(0));
        // Lists 0 and 1 show file names only, while list 2 keeps full paths.
        QCOMPARE(f.lines(2), (QStringList{a, a}));
        QCOMPARE(f.music().songs().at(1), (SongRecord{a, 0, 184}));

        MessageBoxWatch box;
        // Chosen through the Choose Music button, the same unreadable file is reported in an error
        // box instead.
        f.music().songPanel().chooseSongFile = [&] { return QStringList{notAudio}; };
        f.music().ChooseMusic->click();
        QCOMPARE(box.text, QStringLiteral("Error reading song, device may be in use"));
        QCOMPARE(box.title, QStringLiteral("ERROR"));
        QCOMPARE(f.music().songs().count(), 2);

        f.music().songPanel().chooseSongFile = [&] {
            return QStringList{f.song("long.wav", 40000)};
        };
        // 40000 seconds does not fit the song times, and the message names their limit of 32767.
        f.music().songPanel().mnuAddSong[1]->trigger();
        QCOMPARE(box.title, QStringLiteral("ERROR"));
        QVERIFY(box.text.contains("32767"));
        QCOMPARE(f.music().songs().count(), 2);
    }

    void removingAndDraggingMoveAllThreeLists()
    {
        Fixture f;
        f.music().openFromMainWindow();
        for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"})
            f.music().AddSongFromAnywhere(f.song(name, 60));
        MusicSongPanel& panel = f.music().songPanel();

        // drag the first song onto the last line
        QWidget* viewport = panel.List[0]->viewport();
        // Item centres in viewport coordinates: press on the first, move to the last with the left
        // button held, then release.
        const QPoint first = panel.List[0]->visualItemRect(panel.List[0]->item(0)).center();
        const QPoint last = panel.List[0]->visualItemRect(panel.List[0]->item(3)).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, first);
        QMouseEvent move(QEvent::MouseMove, last, viewport->mapToGlobal(last), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        // While dragging, the editor shows the vertical-resize cursor; after the drop it returns
        // to an arrow.
        QCOMPARE(f.music().cursor().shape(), Qt::SizeVerCursor);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, last);
        // QTRY_COMPARE keeps processing events until the new order shows or the timeout passes.
        QTRY_COMPARE(f.lines(1), (QStringList{"b.wav", "c.wav", "d.wav", "a.wav"}));
        QCOMPARE(f.lines(0), f.lines(1));
        QVERIFY(f.lines(2).at(3).endsWith("a.wav"));
        QVERIFY(f.music().songs().at(3).Path.endsWith("a.wav"));
        QCOMPARE(f.music().cursor().shape(), Qt::ArrowCursor);

        // remove the selected song of List2
        panel.List[1]->setCurrentRow(1);
        // Removing row 1 (c.wav) through list 2's menu removes it from all three lists and from
        // the song records.
        panel.mnuRemoveSong[1]->trigger();
        QCOMPARE(f.lines(0), (QStringList{"b.wav", "d.wav", "a.wav"}));
        QCOMPARE(f.lines(2).size(), 3);
        QCOMPARE(f.music().songs().count(), 3);

        // not while music plays
        MessageBoxWatch box;
        // Playing on player 1 disables the lists and makes any removal be refused with a message.
        f.music().playersPanel().Play[0]->click();
        panel.mnuRemoveSong[0]->trigger();
        QCOMPARE(box.text, QStringLiteral("You can not delete when music is playing"));
        QCOMPARE(f.music().songs().count(), 3);
        QVERIFY(!panel.List[0]->isEnabled()); // the lists rest while music plays
    }

    void timeDialogStoresTheTime()
    {
        Fixture f;
        f.music().openFromMainWindow();
        f.music().AddSongFromAnywhere(f.song("a.wav", 245.5));
        MusicSongPanel& panel = f.music().songPanel();
        panel.ChangeEndTime[0]->click(); // no selection: nothing
        // With no row selected in list 1, no dialog is made.
        QVERIFY(!panel.timeDialog());

        panel.List[1]->setCurrentRow(0);
        panel.ChangeEndTime[1]->click();
        TimeChange* dialog = panel.timeDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Change End Time."));
        // The dialog shows the time split into a minutes box and a seconds box.
        QCOMPARE(dialog->Text2->text(), QStringLiteral("4"));
        QCOMPARE(dialog->Text3->text(), QStringLiteral("6"));
        // Slider1 holds the time in seconds, and OK writes it to the selected song's EndTime.
        dialog->Slider1->setValue(200);
        dialog->Command1->click();
        QCOMPARE(f.music().songs().at(0).EndTime, qint16(200));

        panel.ChangeStartTime[1]->click();
        dialog = panel.timeDialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Change Start Time."));
        // Keys other than digits are dropped, and the box has no context menu.
        QTest::keyClicks(dialog->Text3, "x-5"); // only digits go in
        QCOMPARE(dialog->Text3->text(), QStringLiteral("05"));
        QCOMPARE(dialog->Text3->contextMenuPolicy(), Qt::NoContextMenu);
        // 600 minutes is 36000 s, more than the 32767 limit, so a message names the limit and the
        // start time stays 0.
        dialog->Text2->setText("600"); // 600 minutes: beyond any song time
        MessageBoxWatch box;
        dialog->Command1->click();
        QVERIFY(box.text.contains("32767"));
        QCOMPARE(f.music().songs().at(0).StartTime, qint16(0));
        dialog->Text2->clear(); // an empty box changes nothing
        dialog->Command1->click();
        QCOMPARE(f.music().songs().at(0).StartTime, qint16(0));
    }

    void stripPagesAndTakesTimes()
    {
        Fixture f;
        const QStringList pictures = f.openPictures(7);
        f.music().openFromMainWindow();
        PictureStripPanel& strip = f.music().strip();
        // Seven pictures give the strip a scroll range of 0 to 2, and Command1 jumps to the end of
        // that range.
        QCOMPARE(strip.HScroll1->maximum(), 2);
        strip.Command1->click();
        QCOMPARE(strip.HScroll1->value(), 2);
        QCOMPARE(strip.StripFirst(), 2);
        strip.HScroll1->setValue(1); // one back: the strip shifts
        QCOMPARE(strip.StripFirst(), 1);

        // times set before any song plays change nothing
        QTest::mousePress(strip.Image[0], Qt::LeftButton);
        // With the strip starting at 1, slot 0 shows picture 1, so picture 1's record is the one
        // checked.
        QVERIFY(f.music().timing().at(1).PicturePath.isEmpty());

        f.music().AddSongFromAnywhere(f.song("a.wav", 100));
        f.music().playersPanel().Play[0]->click();
        f.player(0).advance(75.25);
        // positionTick refreshes the time box from player 1: 75.25 s reads as 0 h, 1 min, 15 s and
        // 25 hundredths.
        f.music().playersPanel().positionTick();
        QCOMPARE(f.music().playersPanel().TimeBox[0]->text(), QStringLiteral(" 0. 1. 15. 25"));
        // A left click stores the current player time, song path and picture path in the record of
        // the picture in that slot.
        QTest::mousePress(strip.Image[0], Qt::LeftButton);
        QCOMPARE(f.music().timing().at(1),
                 (PictureTimeRecord{pictures.at(1), 0, f.song("a.wav", 100), 75.25}));
        QCOMPARE(strip.Label[0]->text(), QStringLiteral("Song  1:  0. 1. 15. 25"));
        // Right[0] moves the picture's time on by 0.1 s, to 75.35.
        strip.Right[0]->click();
        QCOMPARE(strip.Label[0]->text(),
                 QStringLiteral("Song  1:  0. 1. 15. 3")); // 75.35 in single precision

        f.player(0).advance(10);
        // After the player has moved on 10 s, a right click seeks it back to the picture's 75.35.
        QTest::mousePress(strip.Image[0], Qt::RightButton); // back to the picture's time
        QVERIFY(qAbs(f.player(0).CurrentPosition() - 75.35) < 1e-9);
        // Slot 4, with the strip starting at 1, holds picture 5.
        QTest::mousePress(strip.Image[4], Qt::LeftButton); // picture 5 of 7
        QVERIFY(!f.music().timing().at(5).PicturePath.isEmpty());
    }

    void intervalOptions_data()
    {
        // Options 0 and 2 give fixed intervals, and option 3 reads the typed box; an empty, zero
        // or too large value falls back to 1 second.
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("interval");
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
        f.music().openFromMainWindow();
        f.music().strip().Option[option]->setChecked(true);
        f.music().strip().Option4Time->setText(typed);
        QCOMPARE(f.music().strip().interval(), interval);
    }

    void saveAndReopenKeepsTheMusic()
    {
        Fixture f;
        MessageBoxWatch box;
        const QStringList pictures = f.openPictures(4);
        f.music().openFromMainWindow();
        const QString a = f.song("a.wav", 120);
        const QString b = f.song("b.wav", 90);
        f.music().AddSongFromAnywhere(a);
        f.music().AddSongFromAnywhere(b);
        // Fade off, a delay of 600 and the even-spacing tab are set so that each one shows up in
        // the saved file.
        f.music().playersPanel().FadeTransitionCheck->setChecked(false);
        f.music().strip().Slider4->setValue(600);
        f.music().strip().setCurrentTab(PictureStripPanel::EvenlySpaceEntire);
        const QString path = f.dir.filePath("Playlists/music.lst");
        f.music().chooseSaveFile = [&](const QString&) { return path; };
        // chooseSaveFile stands in for the file dialog. A successful save closes the editor, and
        // the main window takes the saved file as its play list, now with music.
        f.music().SaveExit();
        QVERIFY(!f.music().musicEditorEnabled());
        QCOMPARE(f.form->playlist().GetPlayListName(), path);
        QVERIFY(f.form->playlist().PlayListHasMusic());

        PlaylistDocument file;
        QVERIFY(PlaylistFile::read(path, file));
        QVERIFY(!file.EvenForm); // computed times are saved per picture
        QCOMPARE(file.PicturePaths, pictures);
        QCOMPARE(file.Delay, 600);
        QCOMPARE(file.Fade, false);

        // Reopening reads everything back from the play list that is now current in the main
        // window.
        f.music().openFromMainWindow();
        QCOMPARE(f.lines(2), (QStringList{a, b}));
        QCOMPARE(f.music().strip().Slider4->value(), 600);
        QVERIFY(!f.music().playersPanel().FadeTransitionCheck->isChecked());
        QCOMPARE(f.music().timing().PictureTimes(), file.PictureTimes);
        QCOMPARE(f.music().strip().Label[1]->text(),
                 TimeStuff::SongTimeText(file.PictureTimes.at(1)));
    }

    void saveProblems()
    {
        Fixture f;
        f.openPictures(2);
        f.music().openFromMainWindow();
        MessageBoxWatch box;

        // a write error is told and ends nothing
        f.music().AddSongFromAnywhere(f.song("a.wav", 120));
        const QString folder = f.dir.filePath("Playlists");
        // A folder path makes the write fail; the Yes answer gets past any overwrite question so
        // the save reaches the write.
        f.music().chooseSaveFile = [&](const QString&) {
            return folder;
        }; // a folder cannot be replaced
        box.answer = QMessageBox::Yes;
        f.music().SaveExit();
        QTRY_VERIFY(box.text.contains(folder));
        // After the error the editor stays open with its songs, and the main play list gets no
        // music.
        QVERIFY(f.music().musicEditorEnabled());
        QCOMPARE(f.music().songs().count(), 1);
        QVERIFY(!f.form->playlist().PlayListHasMusic());

        // no songs: told, closed, nothing written
        f.music().songPanel().List[0]->setCurrentRow(0);
        // Removing the only song leaves none, so the next save stops with a message and closes the
        // editor.
        f.music().songPanel().removeSong(0);
        QCOMPARE(f.music().songs().count(), 0);
        f.music().SaveExit();
        QCOMPARE(box.text, QStringLiteral("No music to save, save in main screen"));
        QCOMPARE(box.title, QStringLiteral("No Music To Save"));
        QVERIFY(!f.music().musicEditorEnabled());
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
        const QString current = f.form->playlist().GetPlayListName();
        // Keeps the play list's bytes from before the save, so the test can tell later whether the
        // file was rewritten.
        const QByteArray before = [&] {
            QFile file(current);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        f.music().openFromMainWindow();
        f.music().AddSongFromAnywhere(f.song("a.wav", 120));
        f.music().AddSongFromAnywhere(f.song("b.wav", 90));
        f.music().playersPanel().FadeTransitionCheck->setChecked(false);
        f.music().strip().Slider4->setValue(700);
        f.music().strip().setCurrentTab(PictureStripPanel::EvenlySpaceEntire);
        QString proposed;
        // Records the name the dialog is offered; an empty return is read as a cancelled dialog.
        f.music().chooseSaveFile = [&](const QString& name) {
            proposed = name;
            return cancel ? QString() : name;
        };
        f.music().SaveExit();
        QCOMPARE(proposed, current); // the play list being edited
        QFile file(current);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only an accepted overwrite changes the file on disk.
        QCOMPARE(file.readAll() != before, written);
        if (!cancel)
            QCOMPARE(box.texts.value(0), QStringLiteral("File Already Exists, Overwrite ? "));
        QCOMPARE(f.music().musicEditorEnabled(), !written);
        if (written) {
            // The main window says where the play list went.
            QVERIFY(f.form->bubbleHelp().line(1)->text().contains("plain.lst"));
            return;
        }
        // A save that was given up leaves the editor open with every setting as it was.
        QVERIFY(f.music().isVisible());
        QCOMPARE(f.lines(0), (QStringList{"a.wav", "b.wav"}));
        QVERIFY(!f.music().playersPanel().FadeTransitionCheck->isChecked());
        QCOMPARE(f.music().strip().Slider4->value(), 700);
        QCOMPARE(f.music().strip().currentTab(), int(PictureStripPanel::EvenlySpaceEntire));
        QVERIFY(!f.music().timing().hasTime(0)); // the spacing is made again at the next save
        QVERIFY(!f.form->playlist().PlayListHasMusic());
    }

    void musicButtonBringsTheOpenEditorBack()
    {
        Fixture f;
        f.openPictures(3);
        f.form->playlist().openMusicEditor();
        f.music().AddSongFromAnywhere(f.song("a.wav", 120));
        f.music().playersPanel().FadeTransitionCheck->setChecked(false);
        // Deleting picture 0 from the main play list while the editor is open cuts the editor's
        // picture count from 3 to 2. Opening the editor again brings back that same editor with
        // its song and fade setting.
        f.form->playlist().DeleteEntry(0);
        f.form->playlist().openMusicEditor();
        QVERIFY(f.music().isVisible());
        QCOMPARE(f.lines(0), QStringList{"a.wav"});
        QVERIFY(!f.music().playersPanel().FadeTransitionCheck->isChecked());
        QCOMPARE(f.music().timing().PictureCount(), 2);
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
        f.music().openFromMainWindow();
        f.music().AddSongFromAnywhere(f.song("a.wav", 120));
        f.music().strip().setCurrentTab(PictureStripPanel::EvenlySpaceEntire);
        const QString first = f.dir.filePath("Playlists/first.lst");
        f.music().chooseSaveFile = [&](const QString&) { return first; };
        f.music().SaveExit();
        PlaylistDocument timed;
        // Even spacing was saved as one time per picture.
        QVERIFY(PlaylistFile::read(first, timed));
        QVERIFY(!timed.EvenForm);

        if (editorOpen)
            f.music().openFromMainWindow();
        // Removing picture 2 shifts the later pictures down, so strip slot 2 now holds the former
        // picture 3 and its time.
        f.form->playlist().DeleteEntry(2);
        f.music().openFromMainWindow();
        QCOMPARE(f.music().strip().Label[2]->text(),
                 TimeStuff::SongTimeText(timed.PictureTimes.at(3)));
        // On the select tab the saved times are the existing records, so the file holds the first
        // save's times minus picture 2's.
        f.music().strip().setCurrentTab(PictureStripPanel::SelectPictureChange);
        const QString second = f.dir.filePath("Playlists/second.lst");
        f.music().chooseSaveFile = [&](const QString&) { return second; };
        f.music().SaveExit();
        PlaylistDocument file;
        QVERIFY(PlaylistFile::read(second, file));
        QVERIFY(!file.EvenForm);
        QList<PictureTimeRecord> expected = timed.PictureTimes;
        expected.removeAt(2);
        QCOMPARE(file.PicturePaths, f.form->playlist().ImageListBox());
        QCOMPARE(file.PictureTimes, expected);

        // A picture new to the play list has no time: the file takes the even form.
        f.form->browser().editableState().setClickedPicture(pictures.at(2));
        // Adding picture 2 back gives one picture with no time, so the whole file falls back to
        // the even form with all six paths.
        f.form->playlist().AddPlaylist2();
        f.music().openFromMainWindow();
        f.music().SaveExit();
        QVERIFY(PlaylistFile::read(second, file));
        QVERIFY(file.EvenForm);
        QCOMPARE(file.PicturePaths, f.form->playlist().ImageListBox());
        QCOMPARE(file.PicturePaths.size(), 6);
    }

    // With songs of 32 and 34 s and 9 s steps, only 4 of the 6 pictures fit. The warning is
    // answered Ok to save anyway or Cancel to keep editing, while even spacing fits all six with
    // no message.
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
        f.music().openFromMainWindow();
        // The two sample songs' lengths; the fade is on.
        f.music().AddSongFromAnywhere(f.song("harbour.wav", 32));
        f.music().AddSongFromAnywhere(f.song("evening.wav", 34));
        f.music().strip().setCurrentTab(tab);
        f.music().strip().Option[3]->setChecked(true);
        f.music().strip().Option4Time->setText("9"); // 9 and 18 in each song, then the fade
        const QString path = f.dir.filePath("Playlists/show.lst");
        f.music().chooseSaveFile = [&](const QString&) { return path; };
        f.music().SaveExit();
        // A row that expects no text passes only if no box appeared at all.
        QCOMPARE(box.text.contains(told) && !box.text.isEmpty(), !told.isEmpty());
        QCOMPARE(QFile::exists(path), written);
        QCOMPARE(f.music().musicEditorEnabled(), !written);
        if (!written)
            return;
        PlaylistDocument file;
        QVERIFY(PlaylistFile::read(path, file));
        QVERIFY(!file.EvenForm);
        QCOMPARE(file.PictureTimes.size(), 6);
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
        f.music().openFromMainWindow();
        f.music().AddSongFromAnywhere(f.song("a.wav", 245.5));
        f.music().songPanel().List[0]->setCurrentRow(0);
        f.music().songPanel().ChangeEndTime[0]->click();
        TimeChange* dialog = f.music().songPanel().timeDialog();
        QVERIFY(dialog);
        if (where) {
            // The dialog's frame centre must lie within 4 pixels of the editor's, counted along
            // both axes together.
            const QPoint offset =
                dialog->frameGeometry().center() - f.music().frameGeometry().center();
            QVERIFY2(offset.manhattanLength() <= 4,
                     qPrintable(QString("%1,%2").arg(offset.x()).arg(offset.y())));
            return;
        }
        const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 5);
        for (const QLabel* label : labels) {
            const QRect room = label->contentsRect();
            // Each label's text is measured with its own font, alignment and wrapping inside its
            // contents rectangle, and must fit there.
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
        f.music().openFromMainWindow();
        PictureStripPanel& strip = f.music().strip();
        // With two pictures, every slot from 2 onward keeps the placeholder caption.
        for (int k = 2; k < PictureStripPanel::SlotCount; ++k)
            QCOMPARE(strip.Label[k]->text(), QStringLiteral("Song 1:  0. 0 .0. 0"));
    }

    void intervalCaptionsAreReadable()
    {
        Fixture f;
        f.music().openFromMainWindow();
        PictureStripPanel& strip = f.music().strip();
        strip.setCurrentTab(PictureStripPanel::UserEnteredTime);
        // Each caption's text grey level must differ from the tab page's background by more than
        // half of the 0 to 255 range.
        QList<QWidget*> captions{strip.Option[0], strip.Option[1], strip.Option[2], strip.Option[3],
                                 strip.SSTab1->findChild<QLabel*>("Label11")};
        const QColor ground = strip.SSTab1->palette().color(QPalette::Window);
        for (QWidget* caption : captions) {
            caption->ensurePolished();
            const QColor text = caption->palette().color(caption->foregroundRole());
            QVERIFY2(qAbs(qGray(text.rgb()) - qGray(ground.rgb())) > 128,
                     qPrintable(caption->objectName()));
        }
    }

    void songDeletedAfterItWasAdded()
    {
        Fixture f;
        f.music().openFromMainWindow();
        const QString a = f.song("a.wav", 60);
        f.music().AddSongFromAnywhere(a);
        for (int which = 0; which < 3; ++which)
            f.player(which).registerFile(a, 0.0); // the file has gone
        f.music().songPanel().List[0]->setCurrentRow(0);
        f.music().songPanel().ChangeEndTime[0]->click();
        // For the song that can no longer be read, the end-time slider's range shrinks to 0.
        QCOMPARE(f.music().songPanel().timeDialog()->Slider1->maximum(), 0);
        f.music().playersPanel().Play[0]->click();
        f.music().playersPanel().positionTick();
        f.music().playersPanel().nextSongTick();
        // The player ticks leave player 1 closed, and the song's record keeps its length of 60.
        QCOMPARE(f.player(0).PlayState(), int(MediaPlayer::Closed));
        QCOMPARE(f.music().songs().at(0), (SongRecord{a, 0, 60}));
    }

    void playlistChangesReachTheOpenEditor()
    {
        Fixture f;
        f.openPictures(3);
        QVERIFY(!f.music().musicEditorEnabled()); // never opened: hears nothing
        f.music().openFromMainWindow();
        QCOMPARE(f.music().timing().PictureCount(), 3);
        // Clearing the main play list empties the open editor's timings and resets slot 0's
        // caption.
        f.form->playlist().Clear();
        QCOMPARE(f.music().timing().PictureCount(), 0);
        QCOMPARE(f.music().strip().Label[0]->text(), QStringLiteral("Song 1:  0. 0 .0. 0"));
        f.music().ExitNoSave();
        QVERIFY(!f.music().isVisible());
    }
};

VISTAMARE_TEST(MusicWindowTest)
#include "MusicWindowTest.moc"
