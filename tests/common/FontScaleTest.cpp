#include "widgets/FontScale.h"
#include "TestRegistry.h"

#include <QLabel>
#include <QTest>

// Faces grow and shrink with their window, each from its designed size, however many times the
// window's scale changes.
class FontScaleTest : public QObject
{
    Q_OBJECT

    static void setPoints(QWidget* widget, double points)
    {
        QFont font = widget->font();
        font.setPointSizeF(points);
        widget->setFont(font);
    }

private slots:
    void facesFollowTheScaleFromTheirDesignedSize_data()
    {
        QTest::addColumn<QList<double>>("scales");
        QTest::newRow("larger") << QList<double>{1.7};
        QTest::newRow("larger, then back") << QList<double>{1.7, 1.0};
        QTest::newRow("through several sizes") << QList<double>{1.3, 2.5, 1.1, 1.8};
    }
    void facesFollowTheScaleFromTheirDesignedSize()
    {
        QFETCH(QList<double>, scales);
        QWidget window;
        setPoints(&window, 7.5);
        auto* inherits = new QLabel(QStringLiteral("list"), &window);
        auto* ownFace = new QLabel(QStringLiteral("Favorites"), &window);
        setPoints(ownFace, 14.25);
        auto* pixelFace = new QLabel(QStringLiteral("pixels"), &window);
        QFont pixels = pixelFace->font();
        pixels.setPixelSize(12);
        pixelFace->setFont(pixels);

        for (const double scale : scales)
            FontScale::apply(&window, scale);
        const double scale = scales.last();
        QCOMPARE(window.font().pointSizeF(), 7.5 * scale);
        QCOMPARE(inherits->font().pointSizeF(), 7.5 * scale);
        QCOMPARE(ownFace->font().pointSizeF(), 14.25 * scale);
        QCOMPARE(pixelFace->font().pixelSize(), 12);

        // A control made on the magnified window: with a face of its own, that face is its
        // designed one; with its parent's, it is already magnified.
        auto* madeWithOwnFace = new QLabel(QStringLiteral("late"), &window);
        setPoints(madeWithOwnFace, 9);
        auto* madeWithParentsFace = new QLabel(QStringLiteral("late too"), &window);
        FontScale::apply(&window, 2.0);
        QCOMPARE(madeWithOwnFace->font().pointSizeF(), 18.0);
        QCOMPARE(madeWithParentsFace->font().pointSizeF(), 15.0);
        QCOMPARE(ownFace->font().pointSizeF(), 28.5);
    }
};

VISTAMARE_TEST(FontScaleTest)
#include "FontScaleTest.moc"
