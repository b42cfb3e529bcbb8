#pragma once

#include <QByteArray>
#include <QString>

// How a password is kept on disk: never in the clear, as a salted PBKDF2-HMAC-SHA256 hash with
// its parameters in the same line: "pbkdf2-sha256$<iterations>$<salt>$<hash>" (base64).
// A line in the older plain form is still understood, so that existing settings keep working
// until they are next written; so is a hash of fewer rounds, made by earlier versions.
namespace PasswordStore
{

// The rounds recommended today for PBKDF2-HMAC-SHA256; earlier versions made 100,000.
inline constexpr int DefaultIterations = 600000;
// Above this a stored line is refused rather than let a damaged file stall the start-up.
inline constexpr int MaximumIterations = 5000000;

enum class Kind {
    Hash,     // a well-formed hash line
    Plain,    // any other text: an old line holding the password itself
    Unusable, // a hash line that is damaged; no typed password can match it
};

QString hashLine(const QString& password, int iterations = DefaultIterations);
Kind kindOf(const QString& stored);
// Exact comparison (case and spaces count), in time that does not depend on where the texts
// differ.
bool matches(const QString& typed, const QString& stored);
// What the settings file should hold for stored: a plain password becomes its hash, anything
// else is kept as it is.
QString storedForm(const QString& stored);
// True for a well-formed hash of today's rounds or more; a plain line or a hash of fewer rounds
// is worth making again once the password it stands for is typed.
bool isCurrent(const QString& stored);

bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

} // namespace PasswordStore
