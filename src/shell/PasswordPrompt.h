#pragma once

#include <QString>

class QWidget;

// The start-up password question.
namespace PasswordPrompt {

// True when the user proves to know the password stored in the settings.
bool ask(QWidget* parent, const QString& stored);

} // namespace PasswordPrompt
