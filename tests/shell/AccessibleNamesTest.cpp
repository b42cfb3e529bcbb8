#include "TestRegistry.h"
#include "widgets/PictureControl.h"
#include "common/AppPaths.h"
#include "music/Music.h"
#include "shell/Form1.h"
#include "viewer/ViewForm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool interactive(const QWidget* widget)
{
    // A list's own scroll bars are read as part of the list.
    const QWidget* holder = widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr;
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
    QTemporaryDir app_;
    std::unique_ptr<Form1> form_;

private slots:
    void initTestCase()
    {
        AppPaths::setAppDirForTesting(app_.path());
        AppPaths::ensureFolders();
        form_ = std::make_unique<Form1>();
        QVERIFY(form_->startUp({0, false}));
        form_->show();
    }
    void cleanupTestCase()
    {
        form_.reset();
        AppPaths::setAppDirForTesting(QString());
    }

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
        QWidget* shown = form_.get();
        if (window == "viewer") {
            form_->viewForm().startFromMainWindow(QString());
            shown = &form_->viewForm();
        } else if (window == "music") {
            form_->music().openFromMainWindow();
            shown = &form_->music();
        }
        QCOMPARE(unnamed(shown), QStringList{});
        if (shown != form_.get())
            shown->close();
    }

    // The viewer's toolbar buttons tell what they do in a tooltip, as the bubble help does.
    void viewerButtonsHaveTooltips_data()
    {
        QTest::addColumn<QString>("button");
        for (const char* name : {"ViewPlayList", "Screen", "Orientation", "Speed", "PlayClick",
                                 "Play", "Stop1", "Pause", "Rewind1", "Rewind5", "Forward5",
                                 "Forward"})
            QTest::newRow(name) << name;
    }
    void viewerButtonsHaveTooltips()
    {
        QFETCH(QString, button);
        auto* control = form_->viewForm().findChild<QAbstractButton*>(button);
        QVERIFY(control);
        QVERIFY(!control->toolTip().trimmed().isEmpty());
    }
};

VISTAMARE_TEST(AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
