#pragma once

#include <QByteArray>

// PBKDF2 with HMAC-SHA256 as its pseudo-random function (RFC 8018), computed by OpenSSL.
namespace Pbkdf2
{

// Empty when the library cannot derive the key (no memory): no password can match then.
QByteArray hmacSha256(const QByteArray& password, const QByteArray& salt, int iterations,
                      int length);

} // namespace Pbkdf2
