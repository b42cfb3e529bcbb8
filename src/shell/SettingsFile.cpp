#include "SettingsFile.h"

#include "common/Numbers.h"
#include "common/TextFile.h"
#include "shell/PasswordStore.h"

#include <QFileInfo>

namespace SettingsFile {

AppSettings fromLines(const QStringList* lines)
{
    AppSettings s;
    if (!lines)
        return s;
    auto line = [&](int i) { return i < lines->size() ? lines->at(i) : QString(); };
    s.Top = Numbers::Val(line(0));
    s.Left = Numbers::Val(line(1));
    s.Width = Numbers::Val(line(2));
    s.Height = Numbers::Val(line(3));
    s.ThumbnailLoading = Numbers::Val(line(4)) == 1;
    s.ThumbnailSaving = Numbers::Val(line(5)) == 1;
    s.PasswordProtection = false;
    if (lines->size() > 6 && Numbers::Val(lines->at(6)) == 1) {
        s.PasswordProtection = true;
        // A missing line 8 leaves the password holding the text of line 7, as the reader did.
        s.Password = lines->size() > 7 ? lines->at(7) : lines->at(6);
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
    QStringList lines{Numbers::Str(s.Top),
                      Numbers::Str(s.Left),
                      Numbers::Str(s.Width),
                      Numbers::Str(s.Height),
                      Numbers::Str(s.ThumbnailLoading ? 1 : 0),
                      Numbers::Str(s.ThumbnailSaving ? 1 : 0),
                      Numbers::Str(s.PasswordProtection ? 1 : 0)};
    // The password never reaches the disk in the clear: an old plain one is hashed here.
    if (s.PasswordProtection)
        lines.append(PasswordStore::storedForm(s.Password));
    return lines;
}

bool write(const QString& path, const AppSettings& settings, QString* error)
{
    return TextFile::writeLines(path, toLines(settings), error);
}

} // namespace SettingsFile
