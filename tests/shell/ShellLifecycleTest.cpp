/*
 * Runs MainWindow through whole starts and exits inside a throwaway program folder: init points
 * AppPaths at a fresh temporary folder before each test, and cleanup clears that before the folder
 * is deleted. Each case seeds files, calls startUp, which returns false when the start is refused
 * at the password, then runExitSteps, which saves the settings unless Save settings is unchecked
 * and tidies the thumbnail cache, and reads the results from disk. ModalAnswerer answers input
 * prompts in turn from its list and records each prompt in inputs and each message box in
 * messages.
 */
#include "ModalAnswerer.h"
#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "common/Twips.h"
#include "shell/MainMenus.h"
#include "shell/MainWindow.h"
#include "shell/PasswordStore.h"
#include "shell/SavedWindowPlace.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

using Answers = QList<std::optional<QString>>;

namespace
{

const StartupOptions kInstant{0, false};

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // A file that is missing or cannot be opened reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& content)
{
    // Parent folders are made first, so callers can write a deep path such as thumbs +
    // "/homepics/t.jpg" in one step; the result is true only when every byte was written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Every file and folder under root by its path, with a checksum of each file's bytes.
QMap<QString, QByteArray> treeOf(const QString& root)
{
    QMap<QString, QByteArray> tree;
    // Hidden and system entries are included so dot-files such as the ".folder" records count, and
    // each folder is listed in its own right, so adding or removing even an empty folder changes
    // the map.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        tree.insert(QDir(root).relativeFilePath(entry.filePath()),
                    entry.isDir() ? QByteArray("folder")
                                  : QCryptographicHash::hash(contentOf(entry.filePath()),
                                                             QCryptographicHash::Sha256)
                                        .toHex());
    }
    return tree;
}

// "plain pw" and a recovery code hashed as earlier versions did (PBKDF2-HMAC-SHA256, 100,000
// rounds, a fixed salt), worked out beforehand.
const QByteArray kOlderHashLine = "pbkdf2-sha256$100000$Dx4tPEtaaXiHlqW0w9Lh8A==$"
                                  "oDfSgArNC/yrwxQyIR1YziFafXAd0eAEETigg0oac3U=";
const QString kOlderCode = QStringLiteral("QX7RT-MN4KD-8ZPWE-HJ2CB");
const QByteArray kOlderCodeHash = "pbkdf2-sha256$100000$Dx4tPEtaaXiHlqW0w9Lh8A==$"
                                  "vvZBsPVNCFlAfSEZvousciAU9b9kN6q9M3BUYnEOJdI=";
// The prefix that a hash written now begins with, which tells renewed hashes apart from
// kOlderHashLine's form.
const QString kTodaysForm = QStringLiteral("pbkdf2-sha256$600000$");

QStringList settingsLines()
{
    // Each line ends in CRLF, so splitting leaves an empty last piece; dropping it makes seven
    // written lines a list of seven.
    QStringList lines = QString::fromUtf8(contentOf(AppPaths::settingsFile())).split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class ShellLifecycleTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // A new temporary folder for each test, so no test sees another's settings or thumbnails.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        AppPaths::setAppDirForTesting(dir_->filePath("app"));
        QVERIFY(AppPaths::ensureFolders());
    }
    void cleanup()
    {
        // The override is cleared before dir_ is reset, so no later path resolves into the deleted
        // folder.
        AppPaths::setAppDirForTesting(QString());
        dir_.reset();
    }

    // A fresh install opens at a comfortable share of the screen rather than at the small
    // designed size, and saves where it stood as any other start does.
    void freshInstallStartsComfortablyAndWritesSevenLines()
    {
        MainWindow mainWindow;
        QVERIFY(mainWindow.startUp(kInstant));
        // The expected frame follows the start's own rule: the designed 9570 by 6345 twips at
        // (165, 525), turned into pixels, given to firstStart with the primary screen's free area.
        const QRect comfortable =
            SavedWindowPlace::firstStart(QGuiApplication::primaryScreen()->availableGeometry(),
                                         Twips::toPixelRect(QRectF(165, 525, 9570, 6345)).size());
        // Converted back field by field, since frameTwips reports twips.
        const QRectF frame(
            Twips::fromPixels(comfortable.left()), Twips::fromPixels(comfortable.top()),
            Twips::fromPixels(comfortable.width()), Twips::fromPixels(comfortable.height()));
        QCOMPARE(mainWindow.frameTwips(), frame);
        QVERIFY(mainWindow.menus().thumbnailLoadingAction->isChecked());
        QVERIFY(mainWindow.menus().thumbnailSavingAction->isChecked());
        QVERIFY(!mainWindow.menus().passwordAction->isChecked());
        mainWindow.runExitSteps();
        const auto number = [](double twips) { return QStringLiteral(" %1 ").arg(twips); };
        // QRectF holds left before top, while the file writes top first and then left.
        QCOMPARE(settingsLines(),
                 (QStringList{number(frame.top()), number(frame.left()), number(frame.width()),
                              number(frame.height()), " 1 ", " 1 ", " 0 "}));
    }

    void settingsSurviveARestart()
    {
        {
            MainWindow mainWindow;
            QVERIFY(mainWindow.startUp(kInstant));
            // Left 600, top 450: the file lists " 450 " before " 600 " because top comes first.
            mainWindow.setFrameTwips(QRectF(600, 450, 11250, 7200));
            mainWindow.menus().thumbnailLoadingAction->setChecked(false);
            mainWindow.runExitSteps();
        }
        QCOMPARE(settingsLines(),
                 (QStringList{" 450 ", " 600 ", " 11250 ", " 7200 ", " 0 ", " 1 ", " 0 "}));
        MainWindow again;
        QVERIFY(again.startUp(kInstant));
        QCOMPARE(again.frameTwips(), QRectF(600, 450, 11250, 7200));
        QVERIFY(!again.menus().thumbnailLoadingAction->isChecked());
        QVERIFY(again.menus().thumbnailSavingAction->isChecked());
    }

    void emptySettingsFileStartsSmallWithOptionsOff()
    {
        QVERIFY(writeFile(AppPaths::settingsFile(), QByteArray()));
        MainWindow mainWindow;
        QVERIFY(mainWindow.startUp(kInstant));
        QVERIFY(!mainWindow.menus().thumbnailLoadingAction->isChecked());
        QVERIFY(!mainWindow.menus().thumbnailSavingAction->isChecked());
        // The empty file reads as zero width and height, and the window ends at its minimum size
        // rather than at zero.
        QCOMPARE(mainWindow.size(), mainWindow.minimumSize());
    }

    // A pipe in the settings file's place used to hang the start for good.
    void settingsFileThatIsAPipeIsRefusedAndTold()
    {
        const QByteArray path = QFile::encodeName(AppPaths::settingsFile());
        // mkfifo puts a named pipe at the settings path; a blocking open of it for reading waits
        // until some writer opens it.
        QVERIFY(mkfifo(path.constData(), 0600) == 0);
        MainWindow mainWindow;
        // Made before startUp so the start's message box is caught and recorded; the answer list
        // is empty because no input prompt is expected.
        ModalAnswerer answerer({});
        QVERIFY(mainWindow.startUp(kInstant));
        QCOMPARE(answerer.messages.size(), 1);
        QVERIFY(answerer.messages[0].contains(AppPaths::settingsFile()));
        QVERIFY(answerer.messages[0].contains("regular file"));
        mainWindow.runExitSteps();
        QCOMPARE(answerer.messages.size(), 2); // the settings could not be saved either
        struct stat status {
        };
        // The pipe is still a FIFO afterwards: neither the start nor the failed save replaced it
        // with a regular file.
        QVERIFY(::stat(path.constData(), &status) == 0 && S_ISFIFO(status.st_mode));
    }

    // A window no one could use is put back as designed at start, and that is what is saved.
    void unusableWindowIsCorrectedAndSavedCorrected_data()
    {
        QTest::addColumn<QByteArray>("saved");
        // Each row breaks one field of the frame and keeps the others at the designed values, so
        // the corrected frame equals the designed one.
        QTest::newRow("600,000 twips wide")
            << QByteArray(" 525 \r\n 165 \r\n 600000 \r\n 6345 \r\n 0 \r\n 1 \r\n 0 \r\n");
        QTest::newRow("600,000 twips tall")
            << QByteArray(" 525 \r\n 165 \r\n 9570 \r\n 600000 \r\n 0 \r\n 1 \r\n 0 \r\n");
        QTest::newRow("off every screen")
            << QByteArray(" 525 \r\n 900000 \r\n 9570 \r\n 6345 \r\n 0 \r\n 1 \r\n 0 \r\n");
        QTest::newRow("above every screen")
            << QByteArray(" -90000 \r\n 165 \r\n 9570 \r\n 6345 \r\n 0 \r\n 1 \r\n 0 \r\n");
    }
    void unusableWindowIsCorrectedAndSavedCorrected()
    {
        QFETCH(QByteArray, saved);
        QVERIFY(writeFile(AppPaths::settingsFile(), saved));
        MainWindow mainWindow;
        QVERIFY(mainWindow.startUp(kInstant));
        // The broken frame comes back as the designed 9570 by 6345 twips at left 165, top 525.
        QCOMPARE(mainWindow.frameTwips(), QRectF(165, 525, 9570, 6345));
        mainWindow.runExitSteps();
        // The options read from the file survive the correction: loading stays 0 and saving 1.
        QCOMPARE(settingsLines(),
                 (QStringList{" 525 ", " 165 ", " 9570 ", " 6345 ", " 0 ", " 1 ", " 0 "}));
    }

    void uncheckedSaveSettingsLeavesTheFileAlone()
    {
        const QByteArray before(" 450 \r\n 600 \r\n 11250 \r\n 7200 \r\n 1 \r\n 1 \r\n 0 \r\n");
        QVERIFY(writeFile(AppPaths::settingsFile(), before));
        {
            MainWindow mainWindow;
            QVERIFY(mainWindow.startUp(kInstant));
            // Unchecked before the frame and option change, so neither is saved and the file must
            // still match before byte for byte.
            mainWindow.menus().saveSettingsAction->setChecked(false);
            mainWindow.setFrameTwips(QRectF(0, 0, 9000, 6000));
            mainWindow.menus().thumbnailSavingAction->setChecked(false);
            mainWindow.runExitSteps();
        }
        QCOMPARE(contentOf(AppPaths::settingsFile()), before);
        MainWindow again;
        QVERIFY(again.startUp(kInstant));
        // Save settings is checked again on the next start, since none of the lines the file holds
        // records it.
        QVERIFY(again.menus().saveSettingsAction->isChecked());
    }

    void exitTidiesTheThumbnailCache_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::newRow("saving on") << true;
        QTest::newRow("saving off") << false;
    }
    void exitTidiesTheThumbnailCache()
    {
        QFETCH(bool, saving);
        const QString thumbs = AppPaths::thumbsRoot();
        const QString outside = dir_->filePath("outside");
        // keep.jpg lies outside the cache and is reached from inside only through the link made
        // below, so its survival shows that exit does not delete through the link.
        QVERIFY(writeFile(outside + "/keep.jpg", "picture"));
        QVERIFY(writeFile(thumbs + "/homepics/t.jpg", "thumb"));
        // Folders with no thumbnail in them, whether empty, holding only a .folder record or
        // holding only empty folders, are removed whichever way saving is set.
        QVERIFY(QDir().mkpath(thumbs + "/empty"));
        // A thumbnail folder holding only the record of its picture folder holds no thumbnail.
        QVERIFY(writeFile(thumbs + "/recordonly/.folder", "/pictures"));
        QVERIFY(QDir().mkpath(thumbs + "/onlyfolders/inner"));
        QVERIFY(QFile::link(outside, thumbs + "/link"));

        MainWindow mainWindow;
        QVERIFY(mainWindow.startUp(kInstant));
        mainWindow.menus().thumbnailSavingAction->setChecked(saving);
        mainWindow.runExitSteps();

        QVERIFY(QFileInfo::exists(outside + "/keep.jpg"));
        QVERIFY(QFileInfo(thumbs).isDir());
        QVERIFY(!QFileInfo::exists(thumbs + "/empty"));
        QVERIFY(!QFileInfo::exists(thumbs + "/recordonly"));
        QVERIFY(!QFileInfo::exists(thumbs + "/onlyfolders"));
        QCOMPARE(QFileInfo::exists(thumbs + "/homepics/t.jpg"), saving);
        // With saving off the cache root stays a folder but holds nothing at all, not even the
        // link or hidden entries.
        if (!saving)
            QVERIFY(QDir(thumbs).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                         QDir::System));
    }

    void passwordAtStartUp_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<bool>("passes");
        // The password in the clear, as the oldest settings files hold it.
        QTest::newRow("three wrong answers")
            << QByteArray("plain pw") << Answers{"a", "plain pw ", "PLAIN PW"} << false;
        QTest::newRow("three cancels")
            << QByteArray("plain pw") << Answers{std::nullopt, std::nullopt, std::nullopt} << false;
        // A cancel uses up one of the three tries rather than ending the prompting.
        QTest::newRow("right at the second try")
            << QByteArray("plain pw") << Answers{std::nullopt, "plain pw"} << true;
        QTest::newRow("older hash, wrong answers")
            << kOlderHashLine << Answers{"a", "plain pw ", "PLAIN PW"} << false;
        QTest::newRow("older hash, right answer") << kOlderHashLine << Answers{"plain pw"} << true;
    }
    void passwordAtStartUp()
    {
        QFETCH(QByteArray, stored);
        QFETCH(Answers, answers);
        QFETCH(bool, passes);
        const QByteArray old(" 450 \r\n 600 \r\n 11250 \r\n 7200 \r\n 1 \r\n 1 \r\n 1 \r\n" +
                             stored + "\r\n");
        QVERIFY(writeFile(AppPaths::settingsFile(), old));
        MainWindow mainWindow;
        ModalAnswerer answerer(answers);
        // startUp returns false once the third try fails.
        QCOMPARE(mainWindow.startUp(kInstant), passes);
        for (const auto& seen : answerer.inputs) {
            QCOMPARE(seen.title, QStringLiteral("PassWord"));
            QCOMPARE(seen.text, QStringLiteral("Enter Password To Continue:"));
            QCOMPARE(seen.echo, QLineEdit::Password);
        }
        // No message box on either path: a refused start ends without one.
        QVERIFY(answerer.messages.isEmpty());
        if (!passes) {
            QCOMPARE(answerer.inputs.size(), 3);
            // A refused start leaves the settings file byte for byte as written, clear-text
            // password included.
            QCOMPARE(contentOf(AppPaths::settingsFile()), old);
            return;
        }
        QVERIFY(mainWindow.menus().passwordAction->isChecked());
        mainWindow.runExitSteps();
        const QStringList lines = settingsLines();
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[6], QStringLiteral(" 1 "));
        QCOMPARE(PasswordStore::kindOf(lines[7]), PasswordStore::Kind::Hash);
        // Whichever form was stored, exit writes the password again in the form starting with
        // kTodaysForm, and the clear text is gone from the file.
        QVERIFY2(lines[7].startsWith(kTodaysForm), "kept in today's form once typed");
        QVERIFY(PasswordStore::matches("plain pw", lines[7]));
        QVERIFY(!contentOf(AppPaths::settingsFile()).contains("plain pw"));
    }

    // A recovery code of the user's own kept in the older form still opens, and is kept in
    // today's form from then on; a wrong answer leaves its file as it was.
    void recoveryCodeInAnOlderForm_data()
    {
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<bool>("passes");
        QTest::newRow("code typed") << Answers{"wrong", kOlderCode} << true;
        QTest::newRow("code in other case") << Answers{kOlderCode.toLower(), "", ""} << false;
    }
    void recoveryCodeInAnOlderForm()
    {
        QFETCH(Answers, answers);
        QFETCH(bool, passes);
        // MasterPassword.dat beside the settings holds the code's hash in the older form, while
        // the settings' password is the older hash of "plain pw", which none of the answers give.
        const QByteArray recovery = kOlderCodeHash + "\r\n";
        QVERIFY(writeFile(AppPaths::settingsFile(),
                          " 450 \r\n 600 \r\n 11250 \r\n 7200 \r\n 1 \r\n 1 \r\n 1 \r\n" +
                              kOlderHashLine + "\r\n"));
        const QString recoveryFile = AppPaths::settingsDir() + "/MasterPassword.dat";
        QVERIFY(writeFile(recoveryFile, recovery));
        MainWindow mainWindow;
        ModalAnswerer answerer(answers);
        QCOMPARE(mainWindow.startUp(kInstant), passes);
        const QByteArray after = contentOf(recoveryFile);
        if (!passes) {
            QCOMPARE(after, recovery);
            return;
        }
        const QString line = QString::fromLatin1(after).trimmed();
        QVERIFY2(line.startsWith(kTodaysForm), "renewed in today's form");
        QVERIFY(PasswordStore::matches(kOlderCode, line));
        QVERIFY(!after.contains(kOlderCode.toLatin1()));
    }

    // A start refused at the password writes nothing: the program's folders hold what they held,
    // byte for byte, however long the user takes over the question.
    void refusedStartLeavesNoTrace_data()
    {
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<bool>("passes");
        QTest::newRow("three wrong answers") << Answers{"a", "b", "c"} << false;
        QTest::newRow("three cancels")
            << Answers{std::nullopt, std::nullopt, std::nullopt} << false;
        QTest::newRow("right answer") << Answers{"plain pw"} << true;
    }
    void refusedStartLeavesNoTrace()
    {
        QFETCH(Answers, answers);
        QFETCH(bool, passes);
        QVERIFY(writeFile(AppPaths::settingsFile(),
                          " 450 \r\n 600 \r\n 11250 \r\n 7200 \r\n 1 \r\n 1 \r\n 1 \r\n" +
                              kOlderHashLine + "\r\n"));
        QVERIFY(writeFile(AppPaths::thumbsRoot() + "/homepics/t.jpg", "thumb"));
        // A copy whose play-list folder went missing: only a start that goes on makes it again.
        QVERIFY(QDir(AppPaths::playlistsDir()).removeRecursively());
        const QString app = dir_->filePath("app");
        const QMap<QString, QByteArray> before = treeOf(app);
        {
            MainWindow mainWindow;
            // Longer than the browser's first tick, which makes the current folder's thumbnail
            // folder and records it.
            ModalAnswerer answerer(answers, 700);
            // Only a start that goes on may make the play-list folder again; in that case the tree
            // is not compared.
            QCOMPARE(mainWindow.startUp(kInstant), passes);
            if (passes) {
                QVERIFY(QFileInfo(AppPaths::playlistsDir()).isDir());
                return;
            }
            QCOMPARE(answerer.inputs.size(), 3);
            // Compared once while the window still exists and again after it is destroyed, so
            // neither the refused start nor the window's teardown writes anything.
            QCOMPARE(treeOf(app), before);
        }
        QCOMPARE(treeOf(app), before);
    }

    void protectionTurnedOnAndOffFromTheMenu()
    {
        {
            MainWindow mainWindow;
            QVERIFY(mainWindow.startUp(kInstant));
            {
                // Scoped so that each answerer serves only the trigger made while it exists; its
                // single cancel answers the first prompt.
                ModalAnswerer cancelling({std::nullopt});
                mainWindow.menus().passwordAction->trigger();
                QCOMPARE(cancelling.messages, QStringList{"Password Protection Aborted"});
                QVERIFY(!mainWindow.menus().passwordAction->isChecked());
            }

            // Turning protection on asks twice, both times masked, and the same text, spaces
            // included, is given both times.
            ModalAnswerer setting({" two words ", " two words "});
            mainWindow.menus().passwordAction->trigger();
            QVERIFY(mainWindow.menus().passwordAction->isChecked());
            QCOMPARE(setting.inputs.size(), 2);
            QCOMPARE(setting.inputs[0].echo, QLineEdit::Password);
            QCOMPARE(setting.inputs[1].echo, QLineEdit::Password);
            mainWindow.runExitSteps();
        }
        QVERIFY(!contentOf(AppPaths::settingsFile()).contains("two words"));
        {
            MainWindow mainWindow;
            // "two words" without its spaces is refused, so the start needs the second answer,
            // which shows the spaces were kept in what was stored.
            ModalAnswerer answerer({"two words", " two words "});
            QVERIFY(mainWindow.startUp(kInstant));
            QCOMPARE(answerer.inputs.size(), 2);
            mainWindow.menus().passwordAction->trigger(); // turning off asks nothing
            QVERIFY(!mainWindow.menus().passwordAction->isChecked());
            mainWindow.runExitSteps();
        }
        QCOMPARE(settingsLines().size(), 7);
        QCOMPARE(settingsLines().last(), QStringLiteral(" 0 "));
    }

private:
    // Owns the temporary folder AppPaths points into during each test; made in init and reset in
    // cleanup.
    std::unique_ptr<QTemporaryDir> dir_;
};

VISTAMARE_TEST(ShellLifecycleTest)
#include "ShellLifecycleTest.moc"
