#include "SettingsFile.h"

#include "common/Numbers.h"
#include "common/TextFile.h"
#include "shell/PasswordStore.h"

#include <QFileInfo>

namespace SettingsFile
{

AppSettings fromLines(const QStringList* lines)
{
    AppSettings s;
    if (!lines)
        return s;
    auto line = [&](int i) { return i < lines->size() ? lines->at(i) : QString(); };
    s.top = Numbers::leadingNumber(line(0));
    s.left = Numbers::leadingNumber(line(1));
    s.width = Numbers::leadingNumber(line(2));
    s.height = Numbers::leadingNumber(line(3));
    s.thumbnailLoading = Numbers::leadingNumber(line(4)) == 1;
    s.thumbnailSaving = Numbers::leadingNumber(line(5)) == 1;
    s.passwordProtection = false;
    if (lines->size() > 6 && Numbers::leadingNumber(lines->at(6)) == 1) {
        s.passwordProtection = true;
        // A missing line 8 leaves the password holding the text of line 7, as the reader did.
        s.password = lines->size() > 7 ? lines->at(7) : lines->at(6);
    }
    return s;
}

AppSettings read(const QString& path, QString* error)
{
    if (!QFileInfo::exists(path))
        return fromLines(nullptr);
    QStringList lines;
    TextFile::readLines(path, lines, error); // unreadable: no lines, as an empty file
    return fromLines(&lines);
}

QStringList toLines(const AppSettings& s)
{
    QStringList lines{Numbers::numberText(s.top),
                      Numbers::numberText(s.left),
                      Numbers::numberText(s.width),
                      Numbers::numberText(s.height),
                      Numbers::numberText(s.thumbnailLoading ? 1 : 0),
                      Numbers::numberText(s.thumbnailSaving ? 1 : 0),
                      Numbers::numberText(s.passwordProtection ? 1 : 0)};
    // The password never reaches the disk in the clear: an old plain one is hashed here.
    if (s.passwordProtection)
        lines.append(PasswordStore::storedForm(s.password));
    return lines;
}

bool write(const QString& path, const AppSettings& settings, QString* error)
{
    return TextFile::writeLines(path, toLines(settings), error);
}

} // namespace SettingsFile
