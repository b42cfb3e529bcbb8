/*
 * Asks the start-up password and runs the Password Protection command through a PasswordDialogs
 * set, so the same logic runs with real input boxes or with scripted answers. standard() builds
 * the real set. ask() checks each answer against both the stored line and the recovery code, and
 * renews whichever was kept in an older form. change() asks twice and, before turning protection
 * on, makes sure the user has a recovery code of their own.
 */
#include "PasswordPrompt.h"

#include "common/UserMessage.h"
#include "shell/MasterPassword.h"
#include "shell/PasswordStore.h"
#include "shell/RecoveryCodeDialog.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

PasswordDialogs PasswordDialogs::standard(QWidget* parent)
{
    // The lambdas outlive this call; through QPointer they see a null parent, not a dangling one,
    // if the widget is deleted.
    QPointer<QWidget> owner(parent);
    PasswordDialogs dialogs;
    dialogs.ask = [owner](const QString& prompt, const QString& title) -> std::optional<QString> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(owner, title, prompt, QLineEdit::Password, QString(), &ok);
        if (!ok)
            return std::nullopt;
        return text;
    };
    dialogs.tell = [owner](const QString& text) { UserMessage::info(owner, text); };
    dialogs.showRecoveryCode = [owner](const QString& code) {
        RecoveryCodeDialog::showOnce(owner, code);
    };
    return dialogs;
}

namespace PasswordPrompt
{

bool ask(QWidget* parent, const QString& stored, QString* renewed)
{
    return ask(PasswordDialogs::standard(parent), stored, renewed);
}

bool ask(const PasswordDialogs& dialogs, const QString& stored, QString* renewed)
{
    // Cleared first, so the caller finds it empty on failure and when nothing needed renewing.
    if (renewed)
        renewed->clear();
    for (int attempt = 0; attempt < Tries; ++attempt) {
        const QString answer =
            dialogs.ask(QObject::tr("Enter Password To Continue:"), QObject::tr("PassWord"))
                .value_or(QString());
        // Each check takes a deliberate fraction of a second: the two run side by side, so that
        // a wrong answer costs the user no more than one.
        QFuture<bool> recovery =
            QtConcurrent::run([answer] { return MasterPassword::matches(answer); });
        // Runs on this thread while the recovery check runs on the pool; result() then waits for
        // that check to finish.
        const bool own = PasswordStore::matches(answer, stored);
        const bool recovered = recovery.result();
        // Only the own password is renewed here, through the caller. For example, a line of
        // 100,000 rounds is not current, so a new 600,000-round line is handed back.
        if (own && renewed && !PasswordStore::isCurrent(stored))
            *renewed = PasswordStore::hashLine(answer);
        // Runs whenever the recovery code matched, even if the own password matched as well.
        if (recovered)
            MasterPassword::renew(answer);
        if (own || recovered)
            return true;
    }
    return false;
}

Protection change(const PasswordDialogs& dialogs, const Protection& current)
{
    // When protection is on, the command turns it off and keeps the password line unchanged.
    if (current.on)
        return {false, current.password};
    const QString first =
        dialogs.ask(QObject::tr("Enter Password"), QObject::tr("Password Setting"))
            .value_or(QString());
    // A cancelled box gives an empty answer, so cancelling aborts here too. A cancelled second box
    // gives empty, which cannot equal a non-empty first answer.
    if (first.isEmpty()) {
        dialogs.tell(QObject::tr("Password Protection Aborted"));
        return current;
    }
    const QString second =
        dialogs.ask(QObject::tr("ReEnter Password:"), QObject::tr("Password Reconfirm"))
            .value_or(QString());
    if (second != first) {
        dialogs.tell(QObject::tr("Password's Don't Match, Password Protection Aborted"));
        return current;
    }
    // Protection is only turned on once a recovery code of the user's own is stored.
    if (!MasterPassword::hasOwnCode()) {
        QString error;
        const QString code = MasterPassword::makeCode(&error);
        if (code.isEmpty()) {
            dialogs.tell(UserMessage::failureText(
                QObject::tr("The recovery code could not be stored, so Password Protection "
                            "stays off."),
                MasterPassword::path(), error));
            return current;
        }
        dialogs.showRecoveryCode(code);
    }
    // Only the hash of the new password is kept, never the text.
    return {true, PasswordStore::hashLine(first)};
}

} // namespace PasswordPrompt
