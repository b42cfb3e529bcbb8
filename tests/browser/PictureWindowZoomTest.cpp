#include "PictureFixtures.h"
#include "TestRegistry.h"
#include "browser/PictureCanvas.h"
#include "browser/PictureWindow.h"
#include "common/Twips.h"
#include "widgets/PictureControl.h"

#include <QAction>
#include <QCursor>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <memory>

namespace
{

// A picture window showing a 1600 x 1200 picture scaled to half its size: the main window it
// fits is 800 pixels wide.
struct ZoomFixture {
    QTemporaryDir folder;
    std::unique_ptr<PictureWindow> window;

    bool open()
    {
        const QString path = folder.filePath("harbour.jpg");
        if (!PictureFixtures::writePicture(path, QSize(1600, 1200), Qt::darkCyan))
            return false;
        const QSizeF main(Twips::fromPixels(800), Twips::fromPixels(800));
        window = std::make_unique<PictureWindow>([main] { return main; });
        QSignalSpy shown(window.get(), &PictureWindow::pictureShown);
        window->showPicture(path, {}, PictureWindowLayout::NewCaption);
        return shown.wait(10000) && shown.first().first().toBool() &&
               QTest::qWaitForWindowExposed(window.get());
    }
    // The widget the pointer is over at a point of the picture's view.
    QWidget* view() const
    {
        return window->actualSizeView()->isHidden() ? static_cast<QWidget*>(window->fittedView())
                                                    : window->actualSizeView();
    }
    // A wheel turned over the view reaches the window, as the view leaves it unhandled (an
    // event made by a test goes only where it is sent).
    void wheel(QPoint at, int eighths) const
    {
        const QPoint inWindow = view()->mapTo(window.get(), at);
        QWheelEvent event(inWindow, window->mapToGlobal(inWindow), QPoint(), QPoint(0, eighths),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.get(), &event);
    }
    void key(QPoint at, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QCursor::setPos(view()->mapToGlobal(at));
        QTest::keyClick(window.get(), key, modifiers);
    }
    void drag(QPoint from, QPoint by) const
    {
        PictureCanvas* canvas = window->actualSizeView();
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, from + by, canvas->mapToGlobal(from + by), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, from + by);
    }
};

} // namespace

// The wheel and the keys zoom the picture window about the pointer; the title gives the scale.
class PictureWindowZoomTest : public QObject
{
    Q_OBJECT
private slots:
    void zoomAboutThePointer_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QPoint>("pointer"); // in the picture's view
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("stays"); // the picture's point under the pointer stays there
        QTest::newRow("wheel one notch up") << "wheel 120" << QPoint(200, 150) << 63 << true;
        QTest::newRow("wheel two notches up") << "wheel 240" << QPoint(700, 500) << 78 << true;
        QTest::newRow("a touchpad's half notch") << "wheel 60" << QPoint(400, 300) << 56 << true;
        QTest::newRow("wheel down: smaller than the view, centred")
            << "wheel -120" << QPoint(200, 150) << 40 << false;
        QTest::newRow("plus") << "+" << QPoint(600, 400) << 63 << true;
        QTest::newRow("shifted plus") << "shift+" << QPoint(600, 400) << 63 << true;
        QTest::newRow("equals, plus unshifted") << "=" << QPoint(30, 40) << 63 << true;
        QTest::newRow("minus") << "-" << QPoint(600, 400) << 40 << false;
        QTest::newRow("1: actual size about the pointer") << "1" << QPoint(100, 100) << 100 << true;
        QTest::newRow("1 at the far corner") << "1" << QPoint(790, 570) << 100 << true;
        // Fitting shows the whole picture unsqueezed, a little smaller than the scaled view.
        QTest::newRow("0: fits") << "0" << QPoint(100, 100) << 48 << false;
    }
    void zoomAboutThePointer()
    {
        QFETCH(QString, action);
        QFETCH(QPoint, pointer);
        QFETCH(int, percent);
        QFETCH(bool, stays);
        ZoomFixture f;
        QVERIFY(f.open());
        const QString caption = f.window->windowTitle();
        QVERIFY2(caption.startsWith(" 50%") && caption.contains("1600 × 1200"),
                 qPrintable(caption));
        // The scaled view shows the picture at half its size from its top-left corner.
        const QPointF held = QPointF(pointer) / 0.5;

        if (action.startsWith("wheel"))
            f.wheel(pointer, action.mid(6).toInt());
        else if (action == "shift+")
            f.key(pointer, Qt::Key_Plus, Qt::ShiftModifier);
        else
            f.key(pointer, Qt::Key(action.at(0).unicode()));

        QCOMPARE(f.window->windowTitle(), caption + QString(" – %1 %").arg(percent));
        const PictureZoom& zoom = f.window->zoom();
        QCOMPARE(zoom.percent(), percent);
        if (stays) {
            const QPointF now = zoom.pictureAt(pointer);
            QVERIFY2((now - held).manhattanLength() < 1e-6,
                     qPrintable(QString("%1,%2 is now under the pointer, not %3,%4")
                                    .arg(now.x())
                                    .arg(now.y())
                                    .arg(held.x())
                                    .arg(held.y())));
        }
        // What is drawn is what the zoom says.
        PictureCanvas* canvas = f.window->actualSizeView();
        QVERIFY(canvas->isVisible());
        QCOMPARE(canvas->geometry(), f.window->fittedView()->geometry());
        QCOMPARE(canvas->scale(), zoom.scale());
        QCOMPARE(canvas->offset(), zoom.offset());
        QCOMPARE(canvas->pixmap().size(), QSize(1600, 1200));
    }

    // Dragging pans the zoomed picture with the pointer; a right click still opens the menu
    // and Esc still closes the window.
    void dragPans()
    {
        ZoomFixture f;
        QVERIFY(f.open());
        f.key(QPoint(400, 300), Qt::Key_1);
        const QPointF before = f.window->zoom().offset();
        f.drag(QPoint(400, 300), QPoint(-120, -80));
        QCOMPARE(f.window->zoom().offset(), before + QPointF(120, 80));
        QCOMPARE(f.window->actualSizeView()->offset(), before + QPointF(120, 80));
        QVERIFY(f.window->windowTitle().endsWith(" – 100 %"));
        QTest::keyClick(f.window.get(), Qt::Key_Escape);
        QVERIFY(!f.window->isVisible());
    }

    // In the screen-covering view the bars follow the zoom, and move the zoomed picture.
    void scrollViewBarsFollowTheZoom()
    {
        ZoomFixture f;
        QVERIFY(f.open());
        f.window->fullScreenAction->trigger();
        const QString caption = f.window->windowTitle();
        QVERIFY(caption.endsWith("- Actual Size -"));
        PictureCanvas* canvas = f.window->actualSizeView();
        QScrollBar* across = f.window->horizontalScrollBar();
        f.wheel(QPoint(50, 40), 120);
        QCOMPARE(f.window->windowTitle(), caption + " – 125 %");
        const PictureZoom& zoom = f.window->zoom();
        QCOMPARE(across->maximum(), std::max(0, 2000 - canvas->width()));
        QCOMPARE(across->value(), qRound(zoom.offset().x()));
        QCOMPARE(zoom.pictureAt(QPointF(50, 40)), QPointF(50, 40));
        across->setValue(across->value() + 30);
        QCOMPARE(canvas->offset().x(), zoom.offset().x());
        QCOMPARE(zoom.offset().x(), double(across->value()));
        // View Full Screen a second time still changes nothing.
        const QString zoomedTitle = f.window->windowTitle();
        f.window->fullScreenAction->trigger();
        QCOMPARE(f.window->windowTitle(), zoomedTitle);
        QCOMPARE(f.window->zoom().scale(), 1.25);
    }

    // Another picture opens in the view it calls for, its title without a scale.
    void aNewPictureStartsUnzoomed()
    {
        ZoomFixture f;
        QVERIFY(f.open());
        const QString caption = f.window->windowTitle();
        f.key(QPoint(10, 10), Qt::Key_Plus);
        QVERIFY(f.window->windowTitle() != caption);
        const QString small = f.folder.filePath("small.png");
        QVERIFY(PictureFixtures::writePicture(small, QSize(40, 30)));
        QSignalSpy shown(f.window.get(), &PictureWindow::pictureShown);
        f.window->showPicture(small, {}, PictureWindowLayout::NewCaption);
        QVERIFY(shown.wait(10000));
        QCOMPARE(f.window->windowTitle(), QString("Picture - Actual Size -  40 × 30 pixels"));
        QVERIFY(f.window->actualSizeView()->isHidden());
        QVERIFY(f.window->fittedView()->isVisible());
    }
};

VISTAMARE_TEST(PictureWindowZoomTest)
#include "PictureWindowZoomTest.moc"
