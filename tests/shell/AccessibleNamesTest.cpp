/*
 * Checks what a screen reader finds in the program's windows, through the accessible interfaces Qt
 * builds for their widgets. The helper interactive() decides which widgets count as controls, and
 * unnamed() and sharedNames() walk a window's children with it to list controls with a blank name
 * or with a name another control also has. The slots share one main window, started in
 * initTestCase and stopped in cleanupTestCase. A slot that opens the viewer, the music editor, the
 * picture window or the guide closes it again, so the next slot finds only the main window open.
 */
#include "StartedMainWindow.h"
#include "TestRegistry.h"
#include "browser/BrowserController.h"
#include "browser/PictureWindow.h"
#include "music/MusicEditorWindow.h"
#include "shell/GuideWindow.h"
#include "shell/MainMenus.h"
#include "viewer/ViewerWindow.h"
#include "widgets/PictureControl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Only widgets that take input count as controls. Labels, frames and plain containers return false
// here.
bool interactive(const QWidget* widget)
{
    // A list's own scroll bars are read as part of the list.
    const QWidget* holder =
        widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr;
    // This is checked first, so even a button or slider is skipped when its parent's parent is a
    // scroll area.
    if (qobject_cast<const QAbstractScrollArea*>(holder))
        return false;
    // A read-only or disabled line edit is text to read, not a control, so it needs no name of its
    // own.
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly() && line->isEnabled();
    return qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const PictureControl*>(widget);
}

// The controls a screen reader would meet in window without a name to read.
QStringList unnamed(QWidget* window)
{
    // Each entry reads "objectName(ClassName)", so a failing QCOMPARE against an empty list shows
    // which controls lack a name.
    QStringList names;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // The window() test skips widgets of another top-level window that sits under this one in
        // the object tree.
        if (!interactive(widget) || widget->isHidden() || widget->window() != window)
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        // A missing interface, or a name of only spaces, counts as no name.
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            names << widget->objectName() + "(" + widget->metaObject()->className() + ")";
    }
    return names;
}

// The names of the controls a screen reader meets in the window, those it reads alike listed
// once for each control that shares the name.
QStringList sharedNames(QWidget* window)
{
    // Accessible names mapped to the object names that carry them. Names are not trimmed, so
    // "Play" and "Play " are different keys. Blank names group here too.
    QHash<QString, QStringList> holders;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!interactive(widget) || widget->isHidden() || widget->window() != window)
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        holders[face->text(QAccessible::Name)] << widget->objectName();
    }
    QStringList shared;
    // Only names held by two or more controls are reported. For example, two controls "A" and "B"
    // both named "Clear" give "Clear: A, B".
    for (auto it = holders.cbegin(); it != holders.cend(); ++it) {
        if (it.value().size() > 1)
            shared << it.key() + ": " + it.value().join(", ");
    }
    // QHash order is unspecified, so the list is sorted to keep the failure message the same from
    // run to run.
    shared.sort();
    return shared;
}

} // namespace

// What a screen reader finds to read on the main window, the viewer and the music editor.
class AccessibleNamesTest : public QObject
{
    Q_OBJECT
private:
    // Shared by every slot, so a window that a slot opens must be closed before the next slot
    // runs.
    StartedMainWindow mainWindow_;
    // Holds the picture that the picture-window row saves. QTemporaryDir removes the folder when
    // the test object goes away.
    QTemporaryDir pictures_;

private slots:
    void initTestCase() { QVERIFY(mainWindow_.start()); }
    void cleanupTestCase() { mainWindow_.stop(); }

    void everyControlHasAName_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << "main";
        QTest::newRow("viewer") << "viewer";
        QTest::newRow("music editor") << "music";
    }
    void everyControlHasAName()
    {
        QFETCH(QString, window);
        // Rows other than the main one switch to the window that the row opens.
        QWidget* shown = &*mainWindow_;
        if (window == "viewer") {
            mainWindow_->viewer().startFromMainWindow(QString());
            shown = &mainWindow_->viewer();
        } else if (window == "music") {
            mainWindow_->musicEditor().openFromMainWindow();
            shown = &mainWindow_->musicEditor();
        }
        QCOMPARE(unnamed(shown), QStringList{});
        // The main window stays open for the later slots; any other window is closed.
        if (shown != &*mainWindow_)
            shown->close();
    }

    // Controls whose captions say nothing (none, or "5") are named for what they do.
    void controlsNamedForWhatTheyDo_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("first row box") << "Check1"
                                       << "Show row 1";
        QTest::newRow("second row box") << "Check2"
                                        << "Show row 2";
        QTest::newRow("last row box") << "Check5"
                                      << "Show row 5";
        QTest::newRow("box for all rows") << "Check6"
                                          << "Show all rows";
        QTest::newRow("lower 5 button") << "Next5"
                                        << "Next five rows";
        QTest::newRow("upper 5 button") << "Previous5"
                                        << "Previous five rows";
        QTest::newRow("first strip slot") << "Image21"
                                          << "Slot 1: empty";
        // Strip slots are numbered from Image21, so Image34 is slot 34 − 21 + 1 = 14.
        QTest::newRow("last strip slot") << "Image34"
                                         << "Slot 14: empty";
    }
    void controlsNamedForWhatTheyDo()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        // These controls are looked up on the main window's canvas.
        auto* widget = mainWindow_->canvas()->findChild<QWidget*>(control);
        QVERIFY(widget);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        // The name must match exactly, not only be non-empty.
        QCOMPARE(face->text(QAccessible::Name), name);
        // The hover help still says what a click does.
        if (control.startsWith("Check"))
            QVERIFY(face->text(QAccessible::Description).startsWith("Click to show"));
    }

    // Only the main window is checked for names that two controls share.
    void noTwoControlsReadAlike() { QCOMPARE(sharedNames(&*mainWindow_), QStringList{}); }

    // Each window is read as a window (or a dialog), titled, not as a part of another one.
    void windowsReadAsWindows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("role");
        // Each row here expects the Window role; the role column lets a row expect another role,
        // such as a dialog.
        QTest::newRow("main window") << "main" << int(QAccessible::Window);
        QTest::newRow("music editor") << "music" << int(QAccessible::Window);
        QTest::newRow("viewer") << "viewer" << int(QAccessible::Window);
        QTest::newRow("picture window") << "picture" << int(QAccessible::Window);
        QTest::newRow("guide") << "guide" << int(QAccessible::Window);
    }
    void windowsReadAsWindows()
    {
        QFETCH(QString, window);
        QFETCH(int, role);
        QWidget* shown = &*mainWindow_;
        if (window == "music") {
            mainWindow_->musicEditor().openFromMainWindow();
            shown = &mainWindow_->musicEditor();
        } else if (window == "viewer") {
            mainWindow_->viewer().startFromMainWindow(QString());
            shown = &mainWindow_->viewer();
        } else if (window == "picture") {
            // A small real file on disk gives the picture window something to open.
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            const QString path = pictures_.filePath("blue.png");
            QVERIFY(picture.save(path));
            mainWindow_->browser().showPictureWindow({path, path});
            shown = mainWindow_->browser().pictureWindow();
        } else if (window == "guide") {
            mainWindow_->menus().guideAction->trigger();
            shown = mainWindow_->guide();
        }
        // pictureWindow() and guide() are pointers, so a window that failed to appear fails here
        // rather than crashing later.
        QVERIFY(shown);
        // QTRY_VERIFY polls until the window is shown or the timeout passes.
        QTRY_VERIFY(shown->isVisible());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(shown);
        QCOMPARE(int(face->role()), role);
        QCOMPARE(face->text(QAccessible::Name), shown->windowTitle());
        // Without this check, an empty name would match an empty title and the row would pass.
        QVERIFY(!shown->windowTitle().isEmpty());
        if (shown != &*mainWindow_)
            shown->close();
    }

    // The Tab key walks the main window as it reads: the play-list buttons along the top, the
    // browser's lists, the grid's boxes, then the play list's commands below. The insertion
    // options are one stop, whose choice the arrow keys move.
    void tabFollowsTheScreen()
    {
        // Key clicks move focus only in the active window, so the test waits until the main window
        // is active.
        mainWindow_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&*mainWindow_));
        auto* first = mainWindow_->canvas()->findChild<QWidget*>("MakeList");
        QVERIFY(first);
        first->setFocus(Qt::TabFocusReason);
        QStringList walked{first->objectName()};
        // The walk stops when focus comes back to MakeList, so the expected list is one full
        // cycle. The 60-step bound ends a walk that never returns; the extra names then make the
        // comparison fail.
        for (int step = 0; step < 60; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (focused == first)
                break;
            walked << focused->objectName();
        }
        const QStringList expected{
            "MakeList",     "ViewPlayList", "EditPlaylist",    "MakeThumbnailsButton",
            "Drive1",       "Dir1",         "FavoritesCombo1", "File1",
            "Check1",       "Check2",       "Check3",          "Check4",
            "Check5",       "Previous5",    "Check6",          "Next5",
            "SavePlayList", "Advanced",     "Clear",           "Insert"};
        QCOMPARE(walked, expected);
    }

    // The viewer's toolbar buttons tell what they do in a tooltip, as the bubble help does.
    void viewerButtonsHaveTooltips_data()
    {
        QTest::addColumn<QString>("button");
        for (const char* name :
             {"ViewPlayList", "Screen", "Orientation", "Speed", "PlayClick", "Play", "Stop1",
              "Pause", "Rewind1", "Rewind5", "Forward5", "Forward"})
            QTest::newRow(name) << name;
    }
    void viewerButtonsHaveTooltips()
    {
        QFETCH(QString, button);
        auto* control = mainWindow_->viewer().findChild<QAbstractButton*>(button);
        QVERIFY(control);
        // A tooltip of only spaces counts as none.
        QVERIFY(!control->toolTip().trimmed().isEmpty());
    }
};

VISTAMARE_TEST(AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
