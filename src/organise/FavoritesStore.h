#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The favourites: a list file with one favourite name a line, in the order of creation, and one
// category file per favourite with one picture path a line, in the order of adding. The category
// file is named after the name without its trailing spaces; the list keeps the name as typed.
// Every change rewrites its file atomically, so a crash never loses a favourite. The folders and
// the list file are created when first written. Comparisons are exact and case-sensitive.
//
// Failing operations return false with a message naming the path and the system's reason.
class FavoritesStore
{
public:
    // The favourites folder; empty means AppPaths::favoritesDir() at the time of each call.
    explicit FavoritesStore(QString folder = {});

    QString listFile() const;
    QString categoryFile(const QString& name) const;

    // Refuses a name that cannot be a file name (NameRules) and a name whose category file is
    // already a listed favourite's, so that an existing favourite keeps its pictures.
    bool createFavorite(const QString& name, QString* error = nullptr) const;
    // Deletes the category file (a missing one is no error), then the first equal list line.
    bool deleteFavorite(const QString& name, QString* error = nullptr) const;
    bool removeFavoriteName(const QString& name, QString* error = nullptr) const;

    bool addPictureToFavorite(const QString& picture, const QString& name,
                              QString* error = nullptr) const;
    // Appends the pictures in order with one rewrite (the category file is created when missing).
    bool addPicturesToFavorite(const QStringList& pictures, const QString& name,
                               QString* error = nullptr) const;
    // Appends folder + "/" + each file name, in order.
    bool addFolderToFavorite(const QString& folder, const QStringList& fileNames,
                             const QString& name, QString* error = nullptr) const;
    // Removes the first line equal to picture; a missing picture or file leaves things as they are.
    bool removePictureFromFavorite(const QString& picture, const QString& name,
                                   QString* error = nullptr) const;

    // Pictures renamed or moved, each (old path, new path): every line naming an old path, in
    // every favourite, names its new path. Each line follows its own picture once, so names
    // passed along (a to b, b to c) stay apart. Each category file touched is rewritten once,
    // atomically; the others are left as they are. Stops at the first file that fails.
    bool renamePictures(const QList<std::pair<QString, QString>>& moves,
                        QString* error = nullptr) const;
    // A folder renamed or moved: every picture inside it, at any depth, follows it in every
    // favourite, in the same way.
    bool renameFolder(const QString& from, const QString& to, QString* error = nullptr) const;

    // Blank lines are no pictures and no names: readers skip them.
    int countFavoritePictures(const QString& name) const;
    QStringList readFavoritesList() const;
    QStringList loadFavorite(const QString& name) const;

private:
    QString folder() const;
    QString categoriesFolder() const;
    bool ensureFolders(QString* error) const;
    bool refuseUnsafe(const QString& name, QString* error) const;
    bool removeFirstLine(const QString& path, const QString& line, QString* error) const;
    // Rewrites each category file in which newPathOf names another path for a line (an empty
    // answer keeps the line).
    bool rewriteEveryFavorite(const std::function<QString(const QString&)>& newPathOf,
                              QString* error) const;

    QString folder_;
};
