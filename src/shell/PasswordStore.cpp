/*
 * Turns passwords into self-describing PBKDF2 lines and checks typed text against a stored line.
 * parse splits a line at '$' and refuses it for any of these: a wrong prefix, rounds outside
 * 1..MaximumIterations, bad base64, an empty salt, or a hash that is not 32 bytes. kindOf, matches
 * and isCurrent all rest on parse, so a line that starts with the prefix but fails parse is
 * Unusable and matches nothing. Every comparison goes through constantTimeEquals.
 */
#include "PasswordStore.h"

#include "shell/Pbkdf2.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace
{

const QString kPrefix = QStringLiteral("pbkdf2-sha256");
// 16 bytes fill exactly four 32-bit words for fillRange below.
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

struct ParsedHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

bool looksLikeHash(const QString& stored)
{
    return stored.startsWith(kPrefix + QLatin1Char('$'));
}

bool parse(const QString& stored, ParsedHash& parsed)
{
    // A well-formed line gives exactly four parts. One extra '$' anywhere gives five, and the line
    // is refused.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kPrefix)
        return false;
    bool ok = false;
    parsed.iterations = parts[1].toInt(&ok);
    // The upper bound stops a damaged number from making a single check run for a very long time.
    if (!ok || parsed.iterations < 1 || parsed.iterations > PasswordStore::MaximumIterations)
        return false;
    const auto decode = [](const QString& text, QByteArray& out) {
        const auto result = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                           QByteArray::AbortOnBase64DecodingErrors);
        out = result.decoded;
        // bool(result) is false on a decoding error, and an empty field is refused as well.
        return bool(result) && !out.isEmpty();
    };
    return decode(parts[2], parsed.salt) && decode(parts[3], parsed.hash) &&
           parsed.hash.size() == kHashBytes;
}

} // namespace

namespace PasswordStore
{

QString hashLine(const QString& password, int iterations)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // The salt is filled in 32-bit words: 16 / 4 gives 4 words. Because the salt is random, two
    // calls on the same password give different lines.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    const QByteArray hash = Pbkdf2::hmacSha256(password.toUtf8(), salt, iterations, kHashBytes);
    return QStringList{kPrefix, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(hash.toBase64())}
        .join(QLatin1Char('$'));
}

Kind kindOf(const QString& stored)
{
    if (!looksLikeHash(stored))
        return Kind::Plain;
    ParsedHash parsed;
    return parse(stored, parsed) ? Kind::Hash : Kind::Unusable;
}

bool matches(const QString& typed, const QString& stored)
{
    switch (kindOf(stored)) {
    case Kind::Hash: {
        ParsedHash parsed;
        // kindOf already parsed this line successfully, so parsed is filled.
        parse(stored, parsed);
        return constantTimeEquals(
            Pbkdf2::hmacSha256(typed.toUtf8(), parsed.salt, parsed.iterations, kHashBytes),
            parsed.hash);
    }
    case Kind::Plain: {
        // Digests first, so that neither the length nor the content shows in the timing.
        const auto digest = [](const QString& text) {
            return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
        };
        // Both SHA-256 digests are 32 bytes long, so the length check inside never returns early
        // here.
        return constantTimeEquals(digest(typed), digest(stored));
    }
    case Kind::Unusable:
        break;
    }
    return false;
}

QString storedForm(const QString& stored)
{
    // A damaged hash line is kept as it is rather than hashed as if it were a password.
    return kindOf(stored) == Kind::Plain ? hashLine(stored) : stored;
}

bool isCurrent(const QString& stored)
{
    ParsedHash parsed;
    // A 100,000-round line gives false; 600,000 or more gives true.
    return looksLikeHash(stored) && parse(stored, parsed) && parsed.iterations >= DefaultIterations;
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    // An empty derivation from Pbkdf2 has size 0 against 32, so it fails here.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // Every byte is visited with no early exit; any differing bit leaves difference non-zero.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace PasswordStore
