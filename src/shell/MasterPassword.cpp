#include "MasterPassword.h"

#include "common/AppPaths.h"
#include "common/TextFile.h"
#include "shell/PasswordStore.h"

#include <QRandomGenerator>
#include <QStringList>

namespace
{

// The hash that earlier versions wrote at the first start, of a password printed in their
// README: still accepted where it stands, never taken for a code of the user's own.
const QString kPublishedHash = QStringLiteral(
    "pbkdf2-sha256$100000$kyrUvtNgEGpFcGhnUjxT5g==$TZiK8jxZBxeWqDTAiypiUMgBvz+ZcUWVC7SBZrabycQ=");

// Letters and digits that cannot be mistaken for one another when copied by hand (no 0/O, 1/I).
const QString kCodeAlphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
constexpr int kCodeGroups = 4;
constexpr int kGroupLength = 5; // 20 symbols of 32: 100 random bits

QString storedLine()
{
    QStringList lines;
    if (!TextFile::readLines(MasterPassword::path(), lines) || lines.isEmpty())
        return {};
    return lines.first();
}

} // namespace

namespace MasterPassword
{

QString path()
{
    return AppPaths::joinPath(AppPaths::settingsDir(), QStringLiteral("MasterPassword.dat"));
}

bool matches(const QString& typed)
{
    const QString stored = storedLine();
    // Only a hash counts: a plain line here would be a password anyone could read.
    return PasswordStore::kindOf(stored) == PasswordStore::Kind::Hash &&
           PasswordStore::matches(typed, stored);
}

bool hasOwnCode()
{
    const QString stored = storedLine();
    return PasswordStore::kindOf(stored) == PasswordStore::Kind::Hash && stored != kPublishedHash;
}

void renew(const QString& accepted)
{
    const QString stored = storedLine();
    if (stored == kPublishedHash || PasswordStore::isCurrent(stored))
        return;
    TextFile::writeLines(path(), {PasswordStore::hashLine(accepted)});
}

QString makeCode(QString* error)
{
    QStringList groups;
    auto* random = QRandomGenerator::system();
    for (int g = 0; g < kCodeGroups; ++g) {
        QString group;
        for (int i = 0; i < kGroupLength; ++i)
            group += kCodeAlphabet.at(int(random->bounded(quint32(kCodeAlphabet.size()))));
        groups << group;
    }
    const QString code = groups.join(QLatin1Char('-'));
    if (!TextFile::writeLines(path(), {PasswordStore::hashLine(code)}, error))
        return {};
    return code;
}

} // namespace MasterPassword
