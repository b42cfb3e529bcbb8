#include "StartedMainWindow.h"
#include "TestRegistry.h"
#include "music/MusicEditorWindow.h"
#include "viewer/ViewerWindow.h"
#include "widgets/PictureControl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace
{

bool interactive(const QWidget* widget)
{
    // A list's own scroll bars are read as part of the list.
    const QWidget* holder =
        widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr;
    if (qobject_cast<const QAbstractScrollArea*>(holder))
        return false;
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
    QStringList names;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!interactive(widget) || widget->isHidden() || widget->window() != window)
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            names << widget->objectName() + "(" + widget->metaObject()->className() + ")";
    }
    return names;
}

} // namespace

// What a screen reader finds to read on the main window, the viewer and the music editor.
class AccessibleNamesTest : public QObject
{
    Q_OBJECT
private:
    StartedMainWindow mainWindow_;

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
        QWidget* shown = &*mainWindow_;
        if (window == "viewer") {
            mainWindow_->viewer().startFromMainWindow(QString());
            shown = &mainWindow_->viewer();
        } else if (window == "music") {
            mainWindow_->musicEditor().openFromMainWindow();
            shown = &mainWindow_->musicEditor();
        }
        QCOMPARE(unnamed(shown), QStringList{});
        if (shown != &*mainWindow_)
            shown->close();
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
        QVERIFY(!control->toolTip().trimmed().isEmpty());
    }
};

VISTAMARE_TEST(AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
