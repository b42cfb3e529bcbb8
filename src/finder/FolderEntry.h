#pragma once

#include <QString>

// One line of the list of folders to search: a folder path, followed by the sub-folder marker
// when the folder is to be searched with its sub-folders.
struct FolderEntry {
    static inline const QString SubFolderMarker = QStringLiteral("->SubFolders");

    QString path;
    bool withSubFolders = false;

    static FolderEntry parse(const QString& line);
    QString text() const;
};
