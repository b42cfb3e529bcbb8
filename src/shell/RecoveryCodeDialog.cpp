/*
 * Builds a modal dialog that shows a recovery code: the advice text, the code in a read-only field
 * beside a Copy button, and an OK button. showOnce creates the dialog on the stack and blocks in
 * exec() until it closes.
 */
#include "RecoveryCodeDialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

RecoveryCodeDialog::RecoveryCodeDialog(const QString& code, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RecoveryCodeDialog"));
    setWindowTitle(tr("Recovery Code"));
    auto* advice = new QLabel(
        tr("Password protection is on. If you ever forget your password, this recovery code "
           "opens Vistamare in its place.\n\nKeep it somewhere safe, away from this computer: "
           "it is shown only this once."),
        this);
    advice->setWordWrap(true);

    auto* codeField = new QLineEdit(code, this);
    codeField->setObjectName(QStringLiteral("recoveryCode"));
    // Read-only, so the code can be selected and copied by hand but not changed.
    codeField->setReadOnly(true);
    QFont large = codeField->font();
    large.setFamily(QStringLiteral("monospace"));
    // The font is enlarged by 1.4 times.
    large.setPointSizeF(large.pointSizeF() * 1.4);
    codeField->setFont(large);
    // The width is the code's text advance in that font plus a 24-pixel margin, so the whole code
    // shows without scrolling.
    codeField->setMinimumWidth(codeField->fontMetrics().horizontalAdvance(code) + 24);

    auto* copy = new QPushButton(tr("Copy"), this);
    copy->setObjectName(QStringLiteral("copyRecoveryCode"));
    // The code is captured by value. The button's new label confirms the copy.
    connect(copy, &QPushButton::clicked, this, [code, copy] {
        QGuiApplication::clipboard()->setText(code);
        copy->setText(tr("Copied"));
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // OK is the only button, and it accepts the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(codeField, 1);
    codeRow->addWidget(copy);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(advice);
    layout->addLayout(codeRow);
    layout->addWidget(buttons);
}

void RecoveryCodeDialog::showOnce(QWidget* parent, const QString& code)
{
    // Destroyed when exec() returns.
    RecoveryCodeDialog dialog(code, parent);
    dialog.exec();
}
