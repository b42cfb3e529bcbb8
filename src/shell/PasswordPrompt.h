#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// How the password questions reach the user. Tests script the answers.
struct PasswordDialogs {
    // The text entered, or std::nullopt when the box is cancelled.
    std::function<std::optional<QString>(const QString& prompt, const QString& title)> ask;
    std::function<void(const QString& text)> tell;
    // Shows a new recovery code once, for the user to keep.
    std::function<void(const QString& code)> showRecoveryCode;

    // Input boxes that do not echo what is typed; messages with the program's title.
    static PasswordDialogs standard(QWidget* parent);
};

// The start-up password question and the Password Protection command.
namespace PasswordPrompt
{

inline constexpr int Tries = 3;

// True when, within three tries, the answer is the stored password (any form PasswordStore
// understands) or the recovery password. Cancelling counts as an empty answer. A password or
// recovery code kept in an older form is hashed again in today's: renewed receives the new line
// for the stored password (empty when it is current), and the recovery file is rewritten.
bool ask(QWidget* parent, const QString& stored, QString* renewed = nullptr);
bool ask(const PasswordDialogs& dialogs, const QString& stored, QString* renewed = nullptr);

struct Protection {
    bool on = false;
    QString password; // as kept in the settings: a hash once set here
};
// The Password Protection command: turns protection off, or asks for a new password twice and
// turns it on when both answers agree. Turned on with no recovery code of the user's own, it
// makes one and shows it; protection stays off when the code cannot be stored.
Protection change(const PasswordDialogs& dialogs, const Protection& current);

} // namespace PasswordPrompt
