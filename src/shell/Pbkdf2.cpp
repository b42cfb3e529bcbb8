/*
 * Wraps PKCS5_PBKDF2_HMAC with SHA-256. It returns exactly length derived bytes, or an empty array
 * when the call does not report success.
 */
#include "Pbkdf2.h"

#include <openssl/evp.h>

namespace Pbkdf2
{

QByteArray hmacSha256(const QByteArray& password, const QByteArray& salt, int iterations,
                      int length)
{
    QByteArray derived(length, Qt::Uninitialized);
    // Lengths are narrowed to int because the OpenSSL call takes int sizes.
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), length,
                          reinterpret_cast<unsigned char*>(derived.data())) != 1)
        return {};
    return derived;
}

} // namespace Pbkdf2
