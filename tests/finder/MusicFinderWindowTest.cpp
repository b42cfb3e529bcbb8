/*
 * Tests MusicFinderWindow by working its child widgets, found by object name, as a user would.
 * FakeEditor stands in as the MusicFinderLink that receives the chosen songs. `initTestCase`
 * builds one song folder shared by every test, with varied capitals, extensions, one sub-folder
 * file and one empty file. Before each test, `init` redirects AppPaths, deletes both FinderStore
 * files and builds a fresh editor and window. `cleanup` destroys the window again. The tests move
 * between the search page and the results page, and they check the stored history and folder list
 * after searches, exits and reopening.
 */
#include "finder/MusicFinderWindow.h"
#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "finder/FinderStore.h"
#include "finder/MusicFinderLink.h"
#include "finder/MusicSearch.h"
#include "widgets/FolderList.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace
{

// Stands in for the music editor: a song is added when its file has content, as the editor
// refuses files it cannot measure.
class FakeEditor : public MusicFinderLink
{
public:
    // Starts with one song, so the window's song list has something to show before any results are
    // added.
    QStringList names{"already there.mp3"};
    // Every path handed over, in order, whether or not the file was accepted.
    QStringList added;
    bool focused = false;

    QStringList songFileNames() const override { return names; }
    // Records each path, but adds the file name to `names` only when the file has content, so an
    // empty file is handed over without being listed.
    void addFoundSong(const QString& path) override
    {
        added.append(path);
        if (QFileInfo(path).size() > 0)
            names.append(QFileInfo(path).fileName());
    }
    void takeFocusBack() override { focused = true; }
};

// The default content keeps the file non-empty, so FakeEditor lists it when it is added.
void writeFile(const QString& path, const QByteArray& content = "song")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QStringList texts(const QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines.append(list->item(row)->text());
    return lines;
}

} // namespace

class MusicFinderWindowTest : public QObject
{
    Q_OBJECT
    QTemporaryDir appDir_;
    // The shared song folder is written once in initTestCase and only read by the tests.
    QTemporaryDir music_;
    FakeEditor editor_;
    // Declared after editor_ so it is destroyed before the editor it was built with.
    std::unique_ptr<MusicFinderWindow> finder_;

    // qFatal ends the whole run when a name is missing, instead of going on with a null pointer.
    template <typename W> W* control(const char* name) const
    {
        W* widget = finder_->findChild<W*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    void click(const char* button)
    {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    // The results page is the one where the results list is shown and the folder list is hidden.
    // isVisibleTo judges this relative to the window.
    bool onResultsPage() const
    {
        return control<QListWidget>("SearchResults")->isVisibleTo(finder_.get()) &&
               !control<QListWidget>("FolderList")->isVisibleTo(finder_.get());
    }
    // The spy exists before the click, so a `finished` emitted during the click is still caught.
    // It waits only while the search is running, because the search may already be over when the
    // click returns.
    void searchAndWait()
    {
        QSignalSpy finished(&finder_->search(), &MusicSearch::finished);
        click("SearchButton");
        if (finder_->search().isRunning())
            QVERIFY(finished.wait(10000));
    }
    // Puts the music folder in the chooser and clicks Add. Later checks expect the shown folder
    // itself in the list, with "->SubFolders" added when the box is checked.
    void addMusicFolder(bool withSubFolders)
    {
        control<QCheckBox>("SubFoldersCheck")->setChecked(withSubFolders);
        control<FolderList>("Dir1")->setPath(music_.path());
        click("AddButton");
    }

private slots:
    // "love song.jpg" has no music extension, "deeper" is the only sub-folder, and the empty
    // "broken love song.mp3" is a file the editor refuses.
    void initTestCase()
    {
        writeFile(music_.filePath("love song.mp3"));
        writeFile(music_.filePath("love.mp3"));
        writeFile(music_.filePath("Best Love Song.WAV"));
        writeFile(music_.filePath("my song of love.wav"));
        writeFile(music_.filePath("love song.jpg"));
        writeFile(music_.filePath("deeper/love song 2.mpeg"));
        writeFile(music_.filePath("broken love song.mp3"), QByteArray());
    }

    void init()
    {
        AppPaths::setAppDirForTesting(appDir_.path());
        QDir(appDir_.path()).mkpath("Settings");
        QFile::remove(FinderStore::historyFile());
        QFile::remove(FinderStore::folderFile());
        // editor_ is a member, so it is reset by assignment before the new window is given a
        // reference to it.
        editor_ = FakeEditor();
        finder_ = std::make_unique<MusicFinderWindow>(editor_);
    }
    void cleanup() { finder_.reset(); }
    void cleanupTestCase() { AppPaths::setAppDirForTesting({}); }

    void opensOnTheSearchPageWithTheRememberedLists()
    {
        QVERIFY(FinderStore::addSearchHistory("a"));
        QVERIFY(FinderStore::addSearchHistory("b"));
        QVERIFY(FinderStore::saveFolderList({"/music->SubFolders", "/songs"}));
        // The history was saved as "a" then "b", so the combo shows "b" first. All three option
        // controls start in their default state.
        finder_->showFinder();
        QCOMPARE(finder_->windowTitle(), QString("Music Find"));
        auto* history = control<QComboBox>("SearchString");
        QCOMPARE(history->count(), 2);
        QCOMPARE(history->itemText(0), QString("b"));
        QCOMPARE(history->itemText(1), QString("a"));
        QCOMPARE(texts(control<QListWidget>("FolderList")),
                 (QStringList{"/music->SubFolders", "/songs"}));
        QVERIFY(control<QRadioButton>("Contains")->isChecked());
        QVERIFY(control<QCheckBox>("SubFoldersCheck")->isChecked());
        QVERIFY(control<QCheckBox>("SaveFolders")->isChecked());
        QVERIFY(!onResultsPage());
        QCOMPARE(control<QLabel>("Label1")->text(), QString("Search For:"));
        QCOMPARE(control<QLabel>("Label4")->text(), QString("Folder(s) To Be Searched"));
    }

    void addButtonMarksSubFolders_data()
    {
        QTest::addColumn<bool>("withSubFolders");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("with sub-folders") << true << "->SubFolders";
        QTest::newRow("folder alone") << false << "";
    }
    void addButtonMarksSubFolders()
    {
        QFETCH(bool, withSubFolders);
        QFETCH(QString, suffix);
        finder_->showFinder();
        auto* folderChooser = control<FolderList>("Dir1");
        folderChooser->setPath(music_.path());
        // The highlighted sub-folder is added, not the folder being shown.
        folderChooser->setCurrentRow(folderChooser->count() - 1);
        QCOMPARE(folderChooser->currentItem()->data(Qt::UserRole).toString(),
                 music_.filePath("deeper"));
        control<QCheckBox>("SubFoldersCheck")->setChecked(withSubFolders);
        click("AddButton");
        QCOMPARE(texts(control<QListWidget>("FolderList")),
                 QStringList{music_.filePath("deeper") + suffix});
    }

    // The message box is modal, so the click blocks until it closes. The zero-delay timer runs
    // inside the box's event loop, reads its title and text and accepts it. No history file is
    // written when there are no folders.
    void searchWithoutFoldersSaysSo()
    {
        finder_->showFinder();
        QString shown;
        QTimer::singleShot(0, this, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown = box->windowTitle() + "|" + box->text();
            box->accept();
        });
        click("SearchButton");
        QCOMPARE(shown, QString("No Directories|Please Add ---> Directories To Search"));
        QVERIFY(!onResultsPage());
        QVERIFY(!QFile::exists(FinderStore::historyFile()));
    }

    // Each row gives file names relative to the music folder. "love song.jpg" never appears, and
    // the "deeper" file appears only in a row where deep is true.
    void findsByEachRule_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("deep");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("any of the words")
            << "AnyOfTheWords"
            << "love" << false
            << QStringList{"Best Love Song.WAV", "broken love song.mp3", "love song.mp3"};
        QTest::newRow("all of the words")
            << "AllOfTheWords"
            << "love song" << false << QStringList{"my song of love.wav"};
        QTest::newRow("exact match")
            << "ExactMatch"
            << "Love Song" << false
            << QStringList{"Best Love Song.WAV", "broken love song.mp3", "love song.mp3"};
        QTest::newRow("contains, with sub-folders first")
            << "Contains"
            << "song of" << true << QStringList{"my song of love.wav"};
        QTest::newRow("contains, sub-folder")
            << "Contains"
            << "2" << true << QStringList{"deeper/love song 2.mpeg"};
    }
    // A search switches both labels, shows "N found" and stores the typed text as the only history
    // entry. It also saves the folder list, with the "->SubFolders" marker when deep is true.
    void findsByEachRule()
    {
        QFETCH(QString, option);
        QFETCH(QString, text);
        QFETCH(bool, deep);
        QFETCH(QStringList, names);
        finder_->showFinder();
        addMusicFolder(deep);
        control<QRadioButton>(qPrintable(option))->setChecked(true);
        control<QComboBox>("SearchString")->setEditText(text);
        searchAndWait();
        QVERIFY(onResultsPage());
        QCOMPARE(control<QLabel>("Label1")->text(), QString("Search Results:"));
        QCOMPARE(control<QLabel>("Label4")->text(), QString("Current Playlist:"));
        QStringList found = texts(control<QListWidget>("SearchResults"));
        found.sort();
        QStringList expected;
        for (const QString& name : names)
            expected.append(music_.filePath(name));
        QCOMPARE(found, expected);
        QCOMPARE(control<QLabel>("SearchCount")->text(), QString("%1 found").arg(names.size()));
        QCOMPARE(FinderStore::readHistory(), QStringList{text});
        QCOMPARE(FinderStore::readFolderList(),
                 QStringList{music_.path() + (deep ? "->SubFolders" : "")});
    }

    void addsAllOrSelectedResultsToTheEditor()
    {
        finder_->showFinder();
        addMusicFolder(false);
        control<QRadioButton>("ExactMatch")->setChecked(true);
        control<QComboBox>("SearchString")->setEditText("love song");
        searchAndWait();
        auto* results = control<QListWidget>("SearchResults");
        QCOMPARE(results->count(), 3);
        QCOMPARE(texts(control<QListWidget>("SongList")), QStringList{"already there.mp3"});

        const int pick = texts(results).indexOf(music_.filePath("love song.mp3"));
        // Clicking the centre of the item's rectangle in the viewport selects it the way a user
        // would, rather than through setCurrentRow.
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                          results->visualItemRect(results->item(pick)).center());
        click("AddSelectedToPlaylist");
        QCOMPARE(editor_.added, QStringList{music_.filePath("love song.mp3")});

        editor_.added.clear();
        // Every result is handed over in list order, including the one already added. Because the
        // editor's `names` list grows with each accepted file, SongList must equal it exactly.
        click("AddToPlaylist");
        QCOMPARE(editor_.added, texts(results));
        // The unreadable file is not listed as if the editor had taken it.
        const QStringList songs = texts(control<QListWidget>("SongList"));
        QCOMPARE(songs, editor_.names);
        QVERIFY(!songs.contains("broken love song.mp3"));
        // Only the empty "broken love song.mp3" is refused, which gives a count of one.
        QCOMPARE(control<QLabel>("SearchCount")->text(), QString("1 file(s) could not be read"));
    }

    // An empty text still runs a search and switches page. The history keeps it as a quoted empty
    // line, `""`.
    void emptyTextShowsEmptyResultsAndIsRemembered()
    {
        finder_->showFinder();
        addMusicFolder(true);
        control<QComboBox>("SearchString")->setEditText("");
        searchAndWait();
        QVERIFY(onResultsPage());
        QCOMPARE(control<QListWidget>("SearchResults")->count(), 0);
        QCOMPARE(FinderStore::readLines(FinderStore::historyFile()), QStringList{"\"\""});
    }

    // RetrySearch clears the results but keeps the folder list. The text just searched is now
    // first in the combo.
    void newSearchReturnsToTheSearchPage()
    {
        finder_->showFinder();
        addMusicFolder(false);
        control<QComboBox>("SearchString")->setEditText("love");
        searchAndWait();
        click("RetrySearch");
        QVERIFY(!onResultsPage());
        QCOMPARE(control<QListWidget>("SearchResults")->count(), 0);
        QCOMPARE(texts(control<QListWidget>("FolderList")), QStringList{music_.path()});
        QCOMPARE(control<QComboBox>("SearchString")->itemText(0), QString("love"));
        QCOMPARE(control<QLabel>("Label1")->text(), QString("Search For:"));
    }

    void exitSavesTheFoldersAndHandsBackTheFocus_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("not saved") << false;
    }
    // Command4 hides the window and calls takeFocusBack. With SaveFolders checked, the added
    // folder is stored after the "/before" entry that was loaded. With it unchecked, the stored
    // list is left untouched.
    void exitSavesTheFoldersAndHandsBackTheFocus()
    {
        QFETCH(bool, save);
        QVERIFY(FinderStore::saveFolderList({"/before"}));
        finder_->showFinder();
        addMusicFolder(true);
        control<QCheckBox>("SaveFolders")->setChecked(save);
        click("Command4");
        QVERIFY(!finder_->isVisible());
        QVERIFY(editor_.focused);
        const QStringList expected =
            save ? QStringList{"/before", music_.path() + "->SubFolders"} : QStringList{"/before"};
        QCOMPARE(FinderStore::readFolderList(), expected);
    }

    void searchesTheTextAsTyped_data()
    {
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QStringList>("names");
        // Every file with "love" in its name and a music extension. This holds whether "love" or
        // "LOVE" is searched.
        const QStringList everyLove{"Best Love Song.WAV", "broken love song.mp3", "love song.mp3",
                                    "love.mp3", "my song of love.wav"};
        QTest::newRow("a longer text in the history, Enter")
            << QStringList{"love song"} << "love" << true << everyLove;
        QTest::newRow("the same text in another case, Search Now")
            << QStringList{"love"} << "LOVE" << false << everyLove;
    }
    void searchesTheTextAsTyped()
    {
        QFETCH(QStringList, history);
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(QStringList, names);
        for (const QString& text : history)
            QVERIFY(FinderStore::addSearchHistory(text));
        finder_->showFinder();
        // The window is made active and the combo is given focus so that keyClicks reach it one
        // character at a time. The history entry that starts with the same letters must not
        // replace the typed text.
        QApplication::setActiveWindow(finder_.get());
        addMusicFolder(false);
        auto* text = control<QComboBox>("SearchString");
        text->setFocus();
        QTest::keyClicks(text, typed);
        QSignalSpy finished(&finder_->search(), &MusicSearch::finished);
        if (byEnter)
            QTest::keyClick(text, Qt::Key_Return);
        else
            click("SearchButton");
        if (finder_->search().isRunning())
            QVERIFY(finished.wait(10000));
        QVERIFY(onResultsPage());
        // The history file lists the oldest entry first, so its last line is the newest entry. It
        // must be the typed text, quoted, and not the text already in the history.
        QCOMPARE(FinderStore::readLines(FinderStore::historyFile()).constLast(),
                 "\"" + typed + "\"");
        QStringList found;
        for (const QString& path : texts(control<QListWidget>("SearchResults")))
            found.append(QFileInfo(path).fileName());
        found.sort();
        QCOMPARE(found, names);
    }

    // Settings changed before closing with Command4 are not kept. Reopening restores Contains and
    // checks both boxes again.
    void reopeningStartsAsDesigned()
    {
        finder_->showFinder();
        control<QRadioButton>("ExactMatch")->setChecked(true);
        control<QCheckBox>("SubFoldersCheck")->setChecked(false);
        control<QCheckBox>("SaveFolders")->setChecked(false);
        click("Command4");
        finder_->showFinder();
        QVERIFY(control<QRadioButton>("Contains")->isChecked());
        QVERIFY(control<QCheckBox>("SubFoldersCheck")->isChecked());
        QVERIFY(control<QCheckBox>("SaveFolders")->isChecked());
    }

    void findsTheNewerSongFormats()
    {
        QTemporaryDir songs;
        const QStringList names{"a.flac", "b.OGG", "c.oga", "d.opus", "e.m4a", "f.mp3", "g.txt"};
        for (const QString& name : names)
            writeFile(songs.filePath(name));
        finder_->showFinder();
        control<QCheckBox>("SubFoldersCheck")->setChecked(false);
        control<FolderList>("Dir1")->setPath(songs.path());
        click("AddButton");
        // Every name contains ".", so only the extension decides. "b.OGG" shows that upper-case
        // extensions count, and "g.txt" is left out.
        control<QComboBox>("SearchString")->setEditText(".");
        searchAndWait();
        QStringList found;
        for (const QString& path : texts(control<QListWidget>("SearchResults")))
            found.append(QFileInfo(path).fileName());
        found.sort();
        QCOMPARE(found, (QStringList{"a.flac", "b.OGG", "c.oga", "d.opus", "e.m4a", "f.mp3"}));
    }

    void deleteRemovesTheSelectedFolder()
    {
        QVERIFY(FinderStore::saveFolderList({"/a", "/b", "/c"}));
        finder_->showFinder();
        auto* folders = control<QListWidget>("FolderList");
        folders->setCurrentRow(1);
        control<QAction>("mnuDelete")->trigger();
        QCOMPARE(texts(folders), (QStringList{"/a", "/c"}));
        // After clearSelection nothing is selected, and triggering Delete leaves both folders in
        // place.
        folders->clearSelection();
        control<QAction>("mnuDelete")->trigger();
        QCOMPARE(folders->count(), 2);
    }
};

VISTAMARE_TEST(MusicFinderWindowTest)
#include "MusicFinderWindowTest.moc"
