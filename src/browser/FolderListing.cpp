#include "FolderListing.h"

#include <QDir>

QStringList FolderListing::list(const QString& folder, const QStringList& patterns)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList();
}

QString FolderListing::withTrailingSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
