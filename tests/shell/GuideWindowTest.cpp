#include "shell/GuideWindow.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QTest>
#include <QTextBrowser>
#include <memory>

namespace
{

// A README as the project writes it: a walk-through and the guide among other sections.
const QString kReadme =
    QStringLiteral("    make run\n\n# Vistamare\n\nIntro.\n\n"
                   "## Your first slide show with music\n\n1. Tick.\n2. Drag.\n\n"
                   "## A short guide\n\n- **Browsing.** Folders.\n\n"
                   "## Where files are kept\n\nAppDir.\n");

} // namespace

// F1's guide: the README's walk-through and its short guide, and nothing else of it; Esc puts it
// away as it does the program's other helper windows.
class GuideWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        guide_ = std::make_unique<GuideWindow>(nullptr);
        guide_->show();
        QVERIFY(QTest::qWaitForWindowActive(guide_.get()));
    }
    void cleanup() { guide_.reset(); }

    void guideTextTakesTheWalkThroughAndTheGuide_data()
    {
        QTest::addColumn<QString>("readme");
        QTest::addColumn<QString>("expected");
        const QString walkThrough =
            QStringLiteral("## Your first slide show with music\n\n1. Tick.\n2. Drag.");
        const QString guide = QStringLiteral("## A short guide\n\n- **Browsing.** Folders.");
        QTest::newRow("both, in the README's order")
            << kReadme << walkThrough + QStringLiteral("\n\n") + guide;
        QTest::newRow("the guide last in the README")
            << QStringLiteral("# Vistamare\n\n") + guide + QStringLiteral("\n") << guide;
        QTest::newRow("no walk-through")
            << QString(kReadme).replace(QStringLiteral("## Your first"),
                                        QStringLiteral("### Your first"))
            << QStringLiteral("## A short guide\n\n- **Browsing.** Folders.");
        QTest::newRow("a heading word inside a line is no heading")
            << QStringLiteral("See ## A short guide below.\n") << QString();
        QTest::newRow("neither") << QStringLiteral("# Vistamare\n\nNothing more.\n") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void guideTextTakesTheWalkThroughAndTheGuide()
    {
        QFETCH(QString, readme);
        QFETCH(QString, expected);
        QCOMPARE(GuideWindow::guideText(readme), expected);
    }

    // The guide that ships in the program: the walk-through first, every step of it, then the
    // short guide; the rest of the README stays out.
    void shippedGuideHoldsTheWalkThrough()
    {
        const QString text = guide_->text()->toPlainText();
        QVERIFY2(text.startsWith(QStringLiteral("Your first slide show with music")),
                 qPrintable(text.left(80)));
        qsizetype at = 0;
        for (const char* step :
             {"Tick the box that stands apart", "Drag six thumbnails", "Click Save", "Click Music",
              "Evenly Space Entire", "Click View Playlist", "A short guide", "Browsing.",
              "Shortcuts."}) {
            const qsizetype found = text.indexOf(QLatin1String(step), at);
            QVERIFY2(found >= 0, step);
            at = found;
        }
        QVERIFY(!text.contains(QStringLiteral("Where files are kept")));
        QVERIFY(!text.contains(QStringLiteral("Exporting a show to a video")));
    }

    // Esc closes the guide whether the text or the window itself has the key; other keys leave it
    // open.
    void escapeClosesTheGuide_data()
    {
        QTest::addColumn<bool>("focusOnText");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Esc in the text") << true << int(Qt::Key_Escape) << true;
        QTest::newRow("Esc on the window's frame") << false << int(Qt::Key_Escape) << true;
        QTest::newRow("Page Down scrolls") << true << int(Qt::Key_PageDown) << false;
        QTest::newRow("a letter") << true << int(Qt::Key_A) << false;
        QTest::newRow("Return") << true << int(Qt::Key_Return) << false;
    }
    void escapeClosesTheGuide()
    {
        QFETCH(bool, focusOnText);
        QFETCH(int, key);
        QFETCH(bool, closes);
        QWidget* target = focusOnText ? static_cast<QWidget*>(guide_->text()) : guide_.get();
        QTest::keyClick(target, Qt::Key(key));
        if (closes) {
            QTRY_VERIFY(!guide_->isVisible());
        } else {
            QTest::qWait(50);
            QVERIFY(guide_->isVisible());
        }
    }

private:
    std::unique_ptr<GuideWindow> guide_;
};
VISTAMARE_TEST(GuideWindowTest)
#include "GuideWindowTest.moc"
