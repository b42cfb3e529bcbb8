/*
 * Stores favourites as text files: a list file of names, and one .fvs file per favourite under
 * FavoritesCategories with one picture path per line. No state is cached beyond the folder, so
 * every call reads the files again. Names that NameRules::refusalOf rejects are refused before any
 * write and are never used to remove a category file. Failures fill an optional error string, and
 * a missing file reads as empty.
 */
#include "FavoritesStore.h"

#include "common/AppPaths.h"
#include "common/TextFile.h"
#include "common/UserMessage.h"
#include "organise/NameRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace
{

QString trFavorites(const char* text)
{
    return QCoreApplication::translate("FavoritesStore", text);
}

// Only trailing plain spaces go, so "Cats  " and "Cats" map to the same file, while tabs and
// leading spaces are kept.
QString withoutTrailingSpaces(const QString& name)
{
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1) == QLatin1Char(' '))
        --end;
    return name.left(end);
}

// Drops whitespace-only lines but keeps the others untrimmed.
QStringList nonBlank(const QStringList& lines)
{
    QStringList kept;
    kept.reserve(lines.size());
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty())
            kept.append(line);
    }
    return kept;
}

// error may be null, and then the failure is only signalled by the return value.
void setError(QString* error, const QString& what, const QString& path, const QString& reason)
{
    if (error)
        *error = UserMessage::failureText(what, path, reason);
}

// Reads a file that may not exist yet: a missing file is an empty one.
bool readIfPresent(const QString& path, QStringList& lines, QString* error)
{
    lines.clear();
    if (!QFileInfo::exists(path))
        return true;
    QString reason;
    if (TextFile::readLines(path, lines, &reason))
        return true;
    setError(error, trFavorites("A favourites file could not be read."), path, reason);
    return false;
}

bool write(const QString& path, const QStringList& lines, QString* error)
{
    QString reason;
    if (TextFile::writeLines(path, lines, &reason))
        return true;
    setError(error, trFavorites("A favourites file could not be written."), path, reason);
    return false;
}

} // namespace

FavoritesStore::FavoritesStore(QString folder) : folder_(std::move(folder)) {}

QString FavoritesStore::folder() const
{
    // An empty folder given to the constructor means AppPaths::favoritesDir().
    return folder_.isEmpty() ? AppPaths::favoritesDir() : folder_;
}

QString FavoritesStore::categoriesFolder() const
{
    return AppPaths::joinPath(folder(), QStringLiteral("FavoritesCategories"));
}

QString FavoritesStore::listFile() const
{
    return AppPaths::joinPath(folder(), QStringLiteral("FavoritesList.fvs"));
}

QString FavoritesStore::categoryFile(const QString& name) const
{
    return AppPaths::joinPath(categoriesFolder(), withoutTrailingSpaces(name) + ".fvs");
}

bool FavoritesStore::ensureFolders(QString* error) const
{
    // mkpath also creates the missing parents, folder() among them, and succeeds when the path
    // already exists.
    if (QDir().mkpath(categoriesFolder()))
        return true;
    setError(error, trFavorites("The favourites folder could not be created."), categoriesFolder(),
             trFavorites("The folder or one of its parents cannot be written."));
    return false;
}

bool FavoritesStore::refuseUnsafe(const QString& name, QString* error) const
{
    // Returns true when the name is refused, that is, when refusalOf gives a non-empty reason.
    const QString refusal = NameRules::refusalOf(name);
    if (refusal.isEmpty())
        return false;
    if (error)
        *error = trFavorites("\"%1\" cannot be the name of a favorite.").arg(name) + '\n' + refusal;
    return true;
}

bool FavoritesStore::createFavorite(const QString& name, QString* error) const
{
    if (refuseUnsafe(name, error) || !ensureFolders(error))
        return false;
    QStringList names;
    if (!readIfPresent(listFile(), names, error))
        return false;
    const QString file = categoryFile(name);
    for (const QString& listed : names) {
        // Files are compared rather than names, so "Cats " clashes with a listed "Cats". The error
        // quotes the listed name.
        if (categoryFile(listed) == file) {
            if (error)
                *error = trFavorites("A favorite called \"%1\" already exists.").arg(listed);
            return false;
        }
    }
    // The category file first: a crash in between leaves an unlisted file, never a listed
    // favourite without one.
    if (!write(file, {}, error))
        return false;
    // The name is listed exactly as typed, trailing spaces included.
    names.append(name);
    return write(listFile(), names, error);
}

bool FavoritesStore::deleteFavorite(const QString& name, QString* error) const
{
    // A name edited into the list by hand may name no file we would touch: it is only unlisted.
    if (!NameRules::refusalOf(name).isEmpty())
        return removeFavoriteName(name, error);
    const QString file = categoryFile(name);
    QFile category(file);
    // A missing file is simply unlisted. If removal fails, the name stays listed.
    if (category.exists() && !category.remove()) {
        setError(error, trFavorites("The favorite could not be deleted."), file,
                 category.errorString());
        return false;
    }
    return removeFavoriteName(name, error);
}

// Removes only the first exact match, so a picture added twice keeps one copy. A missing file
// counts as success.
bool FavoritesStore::removeFirstLine(const QString& path, const QString& line, QString* error) const
{
    if (!QFileInfo::exists(path))
        return true;
    QStringList lines;
    if (!readIfPresent(path, lines, error))
        return false;
    const qsizetype at = lines.indexOf(line);
    if (at < 0)
        return true;
    lines.removeAt(at);
    return write(path, lines, error);
}

bool FavoritesStore::removeFavoriteName(const QString& name, QString* error) const
{
    return removeFirstLine(listFile(), name, error);
}

bool FavoritesStore::addPictureToFavorite(const QString& picture, const QString& name,
                                          QString* error) const
{
    return addPicturesToFavorite({picture}, name, error);
}

bool FavoritesStore::addPicturesToFavorite(const QStringList& pictures, const QString& name,
                                           QString* error) const
{
    if (refuseUnsafe(name, error))
        return false;
    for (const QString& picture : pictures) {
        // One bad path rejects the whole batch before anything is written.
        if (TextFile::breaksLine(picture)) {
            if (error)
                *error =
                    trFavorites("This picture's path holds a line break, which a favourite cannot "
                                "store, so it was not added:") +
                    '\n' + picture;
            return false;
        }
    }
    if (!ensureFolders(error))
        return false;
    const QString file = categoryFile(name);
    QStringList lines;
    if (!readIfPresent(file, lines, error))
        return false;
    // No duplicate check: adding a listed picture again adds a second line.
    lines.append(pictures);
    return write(file, lines, error);
}

bool FavoritesStore::addFolderToFavorite(const QString& folder, const QStringList& fileNames,
                                         const QString& name, QString* error) const
{
    QStringList pictures;
    pictures.reserve(fileNames.size());
    for (const QString& fileName : fileNames)
        pictures.append(AppPaths::joinPath(folder, fileName));
    return addPicturesToFavorite(pictures, name, error);
}

bool FavoritesStore::removePictureFromFavorite(const QString& picture, const QString& name,
                                               QString* error) const
{
    if (refuseUnsafe(name, error))
        return false;
    // Removes only the first line equal to picture in that favourite's file.
    return removeFirstLine(categoryFile(name), picture, error);
}

bool FavoritesStore::rewriteEveryFavorite(const std::function<QString(const QString&)>& newPathOf,
                                          QString* error) const
{
    // Two listed names may share a file (a list edited by hand); it is rewritten once.
    QSet<QString> done;
    for (const QString& name : readFavoritesList()) {
        const QString file = categoryFile(name);
        // Refused names are never opened, and each file is handled once however many names lead to
        // it.
        if (!NameRules::refusalOf(name).isEmpty() || done.contains(file))
            continue;
        done.insert(file);
        QStringList lines;
        if (!readIfPresent(file, lines, error))
            return false;
        bool changed = false;
        for (QString& line : lines) {
            // An empty result means the line stays as it is.
            const QString renamed = newPathOf(line);
            if (!renamed.isEmpty() && renamed != line && !TextFile::breaksLine(renamed)) {
                line = renamed;
                changed = true;
            }
        }
        // A file is written only if a line changed. A failure stops the loop, but favourites
        // already rewritten keep their changes.
        if (changed && !write(file, lines, error))
            return false;
    }
    return true;
}

bool FavoritesStore::renamePictures(const QList<std::pair<QString, QString>>& moves,
                                    QString* error) const
{
    QHash<QString, QString> newPathOf;
    for (const auto& [from, to] : moves)
        newPathOf.insert(from, to);
    if (newPathOf.isEmpty())
        return true;
    return rewriteEveryFavorite([&newPathOf](const QString& line) { return newPathOf.value(line); },
                                error);
}

bool FavoritesStore::renameFolder(const QString& from, const QString& to, QString* error) const
{
    const QString oldPrefix = AppPaths::joinPath(QDir::cleanPath(from), QString());
    const QString newPrefix = AppPaths::joinPath(QDir::cleanPath(to), QString());
    // Empty or equal folders change nothing.
    if (from.isEmpty() || to.isEmpty() || oldPrefix == newPrefix)
        return true;
    return rewriteEveryFavorite(
        [&](const QString& line) {
            // A line made of oldPrefix followed by a file name becomes newPrefix followed by the
            // same name. Other lines return empty and stay unchanged.
            return line.startsWith(oldPrefix) ? newPrefix + line.mid(oldPrefix.size()) : QString();
        },
        error);
}

int FavoritesStore::countFavoritePictures(const QString& name) const
{
    // Counts non-blank lines by loading the whole file.
    return int(loadFavorite(name).size());
}

QStringList FavoritesStore::readFavoritesList() const
{
    QStringList lines;
    // Read errors are not reported here, and a missing list reads as no favourites.
    readIfPresent(listFile(), lines, nullptr);
    return nonBlank(lines);
}

QStringList FavoritesStore::loadFavorite(const QString& name) const
{
    // A refused name yields an empty list without reading any file.
    if (!NameRules::refusalOf(name).isEmpty())
        return {};
    QStringList lines;
    readIfPresent(categoryFile(name), lines, nullptr);
    return nonBlank(lines);
}
