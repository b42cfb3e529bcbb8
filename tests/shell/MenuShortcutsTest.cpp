/*
 * Checks that each main-window command fires from its keyboard shortcut wherever focus sits in the
 * window, and that F1 opens the guide holding only the guide part of the README. Before every test
 * function, init builds a fresh app folder and main window, swaps the play list's file chooser for
 * one that counts its calls and answers Cancel, then waits until the window is active. cleanup
 * undoes these steps in reverse and zeroes the counter. A ModalAnswerer with no scripted answers
 * closes any message box a command raises.
 */
#include "ModalAnswerer.h"
#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "playlist/PlaylistController.h"
#include "shell/GuideWindow.h"
#include "shell/MainMenus.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <memory>

// The everyday commands of the main window answer the usual desktop keys, wherever the focus is
// in the window, and F1 opens the short guide that ships with the program.
class MenuShortcutsTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        // App paths point into the temporary folder, so the folders the program creates stay out
        // of the real one.
        AppPaths::setAppDirForTesting(dir_->path());
        QVERIFY(AppPaths::ensureFolders());
        mainWindow_ = std::make_unique<MainWindow>();
        QVERIFY(mainWindow_->startUp({0, false}));
        // The file dialogs are answered with Cancel.
        mainWindow_->playlist().chooseFile = [this](PlaylistController::FileDialog,
                                                    const QString&) {
            ++dialogs_;
            return QString();
        };
        mainWindow_->show();
        // Key events go to the focused widget, so the window must be active before any keys are
        // sent.
        QVERIFY(QTest::qWaitForWindowActive(mainWindow_.get()));
    }
    void cleanup()
    {
        // The window is destroyed while AppPaths still points at the temporary folder, and only
        // then is that folder reset and removed.
        mainWindow_.reset();
        AppPaths::setAppDirForTesting({});
        dir_.reset();
        dialogs_ = 0;
    }

    void keysReachTheirCommands_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QKeySequence>("keys");
        // The count is compared with dialogs_, which only the replaced chooseFile raises.
        QTest::addColumn<int>("dialogs"); // file dialogs the command opens
        QTest::newRow("F5 views a play list") << "mnuViewPlayList" << QKeySequence("F5") << 1;
        QTest::newRow("Ctrl+O edits one") << "mnuEditSavedPlayList" << QKeySequence("Ctrl+O") << 1;
        // With an empty play list, Ctrl+S opens no file dialog; the message box it shows is
        // accepted by the ModalAnswerer.
        QTest::newRow("Ctrl+S saves (nothing to save: told so)")
            << "mnuSavePlayList" << QKeySequence("Ctrl+S") << 0;
        QTest::newRow("F1 opens the guide") << "mnuGuide" << QKeySequence("F1") << 0;
        QTest::newRow("Ctrl+Q exits") << "mnuExit" << QKeySequence("Ctrl+Q") << 0;
    }
    void keysReachTheirCommands()
    {
        QFETCH(QString, action);
        QFETCH(QKeySequence, keys);
        QFETCH(int, dialogs);
        // findChild looks the action up by object name among the menu bar's descendants, so a
        // command that is not parented there fails this check.
        auto* command = mainWindow_->menuBar()->findChild<QAction*>(action);
        QVERIFY(command);
        // The menu shows the key beside the command.
        QCOMPARE(command->shortcut(), keys);
        QSignalSpy triggered(command, &QAction::triggered);
        // With an empty answer list, input boxes are cancelled, message boxes accepted and any
        // other dialog rejected.
        ModalAnswerer answerer({});
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && focus->window() == mainWindow_.get());
        // Sending the keys to the focused child rather than to the window checks that the shortcut
        // reaches from inside the window.
        QTest::keySequence(focus, keys);
        // The count is polled until it matches or the timeout ends, because the shortcut may fire
        // through the event loop.
        QTRY_COMPARE(triggered.count(), 1);
        QCOMPARE(dialogs_, dialogs);
    }

    void guideIsTheReadmesGuide()
    {
        QTest::keyClick(mainWindow_.get(), Qt::Key_F1);
        // A null guide here means F1 did not produce a guide window.
        GuideWindow* guide = mainWindow_->guide();
        QVERIFY(guide);
        QTRY_VERIFY(guide->isVisible());
        const QString text = guide->text()->toPlainText();
        // On failure, the first 80 characters of the text are shown to help diagnose the mismatch.
        QVERIFY2(text.startsWith("Your first slide show with music"), qPrintable(text.left(80)));
        for (const char* part :
             {"A short guide", "Browsing.", "Building a play list.", "Music.", "Shortcuts."})
            QVERIFY2(text.contains(part), part);
        QVERIFY(!text.contains("Where files are kept")); // the guide alone, not the whole README
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<MainWindow> mainWindow_;
    int dialogs_ = 0;
};
VISTAMARE_TEST(MenuShortcutsTest)
#include "MenuShortcutsTest.moc"
