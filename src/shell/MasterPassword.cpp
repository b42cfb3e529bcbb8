#include "MasterPassword.h"

#include "common/AppPaths.h"
#include "common/TextFile.h"
#include "shell/PasswordStore.h"

#include <QFileInfo>
#include <QStringList>

namespace {
// The hash of the default recovery password (given in the README); the password itself is not
// part of the program.
const QString kDefaultHash = QStringLiteral(
    "pbkdf2-sha256$100000$kyrUvtNgEGpFcGhnUjxT5g==$TZiK8jxZBxeWqDTAiypiUMgBvz+ZcUWVC7SBZrabycQ=");
} // namespace

namespace MasterPassword {

QString path()
{
    return AppPaths::joinPath(AppPaths::settingsDir(), QStringLiteral("MasterPassword.dat"));
}

bool ensureExists(QString* error)
{
    if (QFileInfo::exists(path()))
        return true;
    return TextFile::writeLines(path(), {kDefaultHash}, error);
}

bool matches(const QString& typed)
{
    QStringList lines;
    if (!TextFile::readLines(path(), lines) || lines.isEmpty())
        return false;
    // Only a hash counts: a plain line here would be a password anyone could read.
    return PasswordStore::kindOf(lines.first()) == PasswordStore::Kind::Hash &&
           PasswordStore::matches(typed, lines.first());
}

} // namespace MasterPassword
