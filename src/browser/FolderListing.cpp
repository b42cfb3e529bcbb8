#include "FolderListing.h"

#include "common/FileNames.h"

#include <QDir>

#include <dirent.h>
#include <sys/stat.h>

namespace
{

// The names in folder that are no UTF-8 text and match the patterns, as FileNames keeps them.
// Qt's own listing leaves such names out, as it could not open them again.
QStringList namesThatAreNoText(const QString& folder, const QStringList& patterns)
{
    QStringList names;
    const QByteArray path = FileNames::encode(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        const QString name = FileNames::decode(bytes);
        // The patterns are matched against the name read as text, since a pattern match needs
        // valid text; the kept bytes stand for no letter of a pattern.
        if (!FileNames::holdsRawBytes(name) || !QDir::match(patterns, QString::fromUtf8(bytes)))
            continue;
        // Files, hidden and system ones included, as the listing of text names has them: no
        // folder, and a link only when it leads to no folder.
        struct stat info {
        };
        const QByteArray full = path + '/' + bytes;
        if (::stat(full.constData(), &info) == 0 ? !S_ISDIR(info.st_mode)
                                                 : ::lstat(full.constData(), &info) == 0)
            names << name;
    }
    ::closedir(dir);
    return names;
}

} // namespace

QStringList FolderListing::list(const QString& folder, const QStringList& patterns)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList names = dir.entryList();
    const QStringList others = namesThatAreNoText(folder, patterns);
    if (others.isEmpty())
        return names;
    names << others;
    // The order of the listing above: by name ignoring case, then by case.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int ignoringCase = a.compare(b, Qt::CaseInsensitive);
        return ignoringCase != 0 ? ignoringCase < 0 : a < b;
    });
    return names;
}

QString FolderListing::withTrailingSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
