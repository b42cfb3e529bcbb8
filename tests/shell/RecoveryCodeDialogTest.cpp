/*
 * Shows a RecoveryCodeDialog for a sample code and checks, through object names, that a read-only
 * field holds the whole code fully visible and that the copy button puts exactly that code on the
 * clipboard.
 */
#include "shell/RecoveryCodeDialog.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class RecoveryCodeDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void showsTheCodeAndCopiesIt()
    {
        const QString code = QStringLiteral("K7QMX-3XRTA-PLW9E-HN4CZ");
        RecoveryCodeDialog dialog(code);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* field = dialog.findChild<QLineEdit*>("recoveryCode");
        QVERIFY(field && field->isReadOnly());
        QCOMPARE(field->text(), code);
        // The whole code shows, not scrolled out of its field.
        QVERIFY(field->fontMetrics().horizontalAdvance(code) < field->contentsRect().width());
        // Clearing first means the final comparison can pass only if the click itself put the code
        // there.
        QApplication::clipboard()->clear();
        auto* copy = dialog.findChild<QPushButton*>("copyRecoveryCode");
        QVERIFY(copy);
        QTest::mouseClick(copy, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), code);
    }
};

VISTAMARE_TEST(RecoveryCodeDialogTest)
#include "RecoveryCodeDialogTest.moc"
