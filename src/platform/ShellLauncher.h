#pragma once

#include <QString>

// Opens addresses with the desktop's default programs; never through a command shell.
namespace ShellLauncher
{

// Opens http://host in the default browser; host is the address without its scheme.
bool openWebAddress(const QString& hostWithoutScheme);
// Starts a new e-mail message to the recipient in the default mail program.
bool startEmail(const QString& recipient);

} // namespace ShellLauncher
