#include "Pbkdf2.h"

#include <QMessageAuthenticationCode>
#include <QtEndian>

namespace Pbkdf2
{

QByteArray hmacSha256(const QByteArray& password, const QByteArray& salt, int iterations,
                      int length)
{
    // One HMAC object keyed once: a long password is hashed down a single time, not per round.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray derived;
    derived.reserve(length);
    for (quint32 block = 1; derived.size() < length; ++block) {
        char counter[4];
        qToBigEndian(block, counter);
        mac.reset();
        mac.addData(salt);
        mac.addData(counter, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        derived.append(t);
    }
    derived.truncate(length);
    return derived;
}

} // namespace Pbkdf2
