#pragma once

#include <QString>

// The recovery password, accepted at the start-up prompt in place of the user's own. Only its
// hash exists: in a file under "Settings" (one line in the form PasswordStore writes), created
// at the first start from the program's default and replaceable by another hash line.
namespace MasterPassword {

QString path();
// Writes the default when the file does not exist. A file that exists is never overwritten,
// even when damaged: a damaged file must not bring back the publicly known default.
bool ensureExists(QString* error = nullptr);
bool matches(const QString& typed);

} // namespace MasterPassword
