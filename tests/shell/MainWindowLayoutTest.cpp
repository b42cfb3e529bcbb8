#include "TestRegistry.h"
#include "common/AppPaths.h"
#include "common/Twips.h"
#include "shell/Form1.h"
#include "shell/MainLayout.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Every control placed on the canvas itself that is not hidden can be seen: its middle lies inside
// the client area (the boxes at the right edge overhang it a little even as designed).
QStringList outside(const Form1& form)
{
    QStringList names;
    const QRect client = form.canvas()->rect();
    for (const QString& name : MainLayoutEngine::controlNames()) {
        const QWidget* control = form.canvas()->findChild<QWidget*>(name);
        if (control && control->parentWidget() == form.canvas() && !control->isHidden() &&
            !client.contains(control->geometry().center()))
            names << name;
    }
    return names;
}

} // namespace

class MainWindowLayoutTest : public QObject
{
    Q_OBJECT
private slots:
    void resizedWindowKeepsItsControls_data()
    {
        QTest::addColumn<double>("widthFactor");
        QTest::addColumn<double>("heightFactor");
        QTest::newRow("half as wide again") << 1.5 << 1.0;
        QTest::newRow("wider and taller") << 1.5 << 1.3;
        QTest::newRow("smaller") << 0.7 << 0.8;
    }
    void resizedWindowKeepsItsControls()
    {
        QFETCH(double, widthFactor);
        QFETCH(double, heightFactor);
        QTemporaryDir dir;
        AppPaths::setAppDirForTesting(dir.path());
        AppPaths::ensureFolders();
        Form1 form;
        QVERIFY(form.startUp({0, false}));
        form.show();
        const QRectF designed = form.frameTwips();
        QCOMPARE(outside(form), QStringList{});

        for (const double factor : {1.0, 0.0}) {
            // There and back again.
            const double w = factor ? widthFactor : 1.0;
            const double h = factor ? heightFactor : 1.0;
            form.setFrameTwips(
                QRectF(designed.x(), designed.y(), designed.width() * w, designed.height() * h));
            QCoreApplication::processEvents();
            QCOMPARE(form.LastWidth, form.frameTwips().width());
            QCOMPARE(form.LastHeight, form.frameTwips().height());
            QCOMPARE(outside(form), QStringList{});
            for (const QString& name : MainLayoutEngine::pictureNames()) {
                if (const QWidget* picture = form.canvas()->findChild<QWidget*>(name))
                    QVERIFY2(!picture->isHidden(), qPrintable(name));
            }
            const MainLayoutEngine& engine = form.mainLayout().engine();
            QCOMPARE(engine.line("BottomLine").Y1, Twips::fromPixels(form.canvas()->height()) - 20);
            for (const QString& name : MainLayoutEngine::controlNames()) {
                if (const QWidget* control = form.canvas()->findChild<QWidget*>(name))
                    QCOMPARE(Twips::rectOf(control), engine.rect(name));
            }
        }
        AppPaths::setAppDirForTesting(QString());
    }
};

VISTAMARE_TEST(MainWindowLayoutTest)
#include "MainWindowLayoutTest.moc"
