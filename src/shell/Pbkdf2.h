#pragma once

#include <QByteArray>

// PBKDF2 with HMAC-SHA256 as its pseudo-random function (RFC 8018).
namespace Pbkdf2
{

QByteArray hmacSha256(const QByteArray& password, const QByteArray& salt, int iterations,
                      int length);

} // namespace Pbkdf2
