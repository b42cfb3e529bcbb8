#include "TestRegistry.h"
#include "browser/BrowserController.h"
#include "common/AppPaths.h"
#include "shell/MainBubbleTexts.h"
#include "shell/MainWindow.h"
#include "widgets/BubbleHelp.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace
{

QString wordsOf(const BubbleText& text)
{
    QStringList words;
    for (const auto& line : {text.line1, text.line2, text.line3})
        words << line.value_or(QString());
    return words.join(QLatin1Char(' ')).simplified();
}

} // namespace

// What the main window tells about its controls: the bubble-help lines, the tooltips.
class MainWindowHelpTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir app_;
    std::unique_ptr<MainWindow> mainWindow_;

private slots:
    void initTestCase()
    {
        AppPaths::setAppDirForTesting(app_.path());
        AppPaths::ensureFolders();
        mainWindow_ = std::make_unique<MainWindow>();
        QVERIFY(mainWindow_->startUp({0, false}));
        mainWindow_->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow_.get()));
        // Every row shown, so that every grid cell has its help.
        auto* all = mainWindow_->canvas()->findChild<QAbstractButton*>(QStringLiteral("Check6"));
        QTest::mouseClick(all, Qt::LeftButton, {}, all->rect().center());
    }
    void cleanupTestCase()
    {
        mainWindow_.reset();
        AppPaths::setAppDirForTesting(QString());
    }

    // Every line is whole in its box, however long the text (the words run on into the lines the
    // control leaves empty), and the control's tooltip says the same words.
    void helpLinesAreWholeAndAreTheTooltip_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& name : MainBubbleTexts::controlNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void helpLinesAreWholeAndAreTheTooltip()
    {
        QFETCH(QString, name);
        QWidget* control = mainWindow_->canvas()->findChild<QWidget*>(name);
        QVERIFY(control);
        const int row = MainBubbleTexts::rowBoxOfGridCell(name);
        const auto* box = mainWindow_->canvas()->findChild<QAbstractButton*>(
            row ? QStringLiteral("Check%1").arg(row) : name);
        const BrowsingState& browsing = mainWindow_->browser().state();
        const QString picture =
            row ? browsing.cellPicture(name.mid(5).toInt() - 1).path : browsing.previewPicture();
        const auto text = MainBubbleTexts::textFor(name, {box && box->isChecked(), picture});
        QVERIFY(text);
        for (int i = 1; i <= 3; ++i)
            mainWindow_->bubbleHelp().line(i)->setText(QStringLiteral("before"));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(control, &enter);

        BubbleText shown;
        std::optional<QString>* shownLines[3] = {&shown.line1, &shown.line2, &shown.line3};
        const std::optional<QString>* lines[3] = {&text->line1, &text->line2, &text->line3};
        for (int i = 0; i < 3; ++i) {
            const QLineEdit* line = mainWindow_->bubbleHelp().line(i + 1);
            const int room = line->contentsRect().width() - 4;
            QVERIFY2(QFontMetrics(line->font()).horizontalAdvance(line->text()) <= room,
                     qPrintable(line->text()));
            if (lines[i]->has_value()) {
                QCOMPARE(line->cursorPosition(), 0);
                *shownLines[i] = line->text();
            } else {
                QCOMPARE(line->text(), QStringLiteral("before"));
            }
        }
        QCOMPARE(wordsOf(shown), wordsOf(*text));
        QCOMPARE(control->toolTip().simplified(), wordsOf(*text));
    }
};

VISTAMARE_TEST(MainWindowHelpTest)
#include "MainWindowHelpTest.moc"
