/*
 * Checks names typed by the user and makes up numbered, free and favourite names from paths.
 */
#include "NameRules.h"

#include "common/AppPaths.h"
#include "common/FileNames.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace NameRules
{

QString refusalOf(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QCoreApplication::translate("NameRules", "The name is empty.");
    // The untrimmed name is checked here, so a slash anywhere is refused even amid spaces.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QCoreApplication::translate("NameRules", "A name may not contain \"/\" or \"\\\".");
    if (trimmed == QLatin1String(".") || trimmed == QLatin1String(".."))
        return QCoreApplication::translate("NameRules", "A name may not be \".\" or \"..\".");
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QCoreApplication::translate("NameRules",
                                               "A name may not contain control characters.");
    }
    return {};
}

QString extensionOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0, as in ".hidden", or no dot at all gives no extension.
    if (dot <= 0)
        return {};
    return fileName.mid(dot);
}

QString numberedName(const QString& base, int number, const QString& extension)
{
    // The width is a minimum: 12 gives 0012, while 12345 keeps all five digits.
    return base + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')) + extension;
}

QString freeNameIn(const QString& folder, const QString& fileName)
{
    const QString extension = extensionOf(fileName);
    QString stem = fileName.left(fileName.size() - extension.size());
    QString candidate = fileName;
    // exists() is false for a dangling link, which a move would still refuse to replace.
    auto taken = [&folder](const QString& name) {
        return FileNames::exists(AppPaths::joinPath(folder, name));
    };
    // With beach.jpg and beach0.jpg taken, this gives beach00.jpg.
    while (taken(candidate)) {
        stem += QLatin1Char('0');
        candidate = stem + extension;
    }
    return candidate;
}

QString folderFavoriteName(const QString& folderPath)
{
    QString path = folderPath;
    // "/photos/trip/" becomes "/photos/trip", giving "DIR_trip". The root "/" gives just "DIR_".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return QStringLiteral("DIR_") + path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace NameRules
