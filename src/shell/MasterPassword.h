#pragma once

#include <QString>

// The recovery code, accepted at the start-up prompt in place of the user's own password. Only
// its hash exists, in a file under "Settings" (one line in the form PasswordStore writes). The
// program makes a random code when password protection is first turned on and shows it once.
namespace MasterPassword
{

QString path();
bool matches(const QString& typed);
// True when the file holds a recovery hash of the user's own: one the program made and showed,
// or one put there by hand. The hash of the recovery password that earlier versions published
// does not count: that password is known to everyone.
bool hasOwnCode();
// Stores the hash of a code that matches() just accepted again, in today's form, when the file
// holds it in an older one. The published recovery password stays as it is, so that it never
// passes for a code of the user's own; a file that cannot be written keeps the older form, which
// still opens.
void renew(const QString& accepted);
// Makes a new random code and stores its hash in place of whatever the file held. Returns the
// code, or an empty string with the reason in error when it could not be stored.
QString makeCode(QString* error = nullptr);

} // namespace MasterPassword
