#pragma once

#include "finder/SearchWords.h"

#include <QString>
#include <atomic>
#include <functional>
#include <set>
#include <utility>

// Walks a folder for music files whose names match the search words, reporting each match as a
// full path. Sub-folders are searched first, one after the other in the order the file system
// lists them, then the folder's own files; hidden entries (names starting with ".") are left out.
// A folder already walked (reached again through a symbolic link) is not walked twice, and a
// folder that cannot be read is skipped.
class FolderSearch
{
public:
    using Report = std::function<void(const QString& path)>;

    FolderSearch(SearchWords words, Report report, const std::atomic<bool>* cancel = nullptr);

    // Returns false when the walk was cancelled before its end.
    bool searchFolder(const QString& folder, bool deep);

    // The text a match is listed as: the folder, a separator unless it ends in one, the name.
    static QString resultPath(const QString& folder, const QString& name);

private:
    bool cancelled() const;
    void walk(const QByteArray& folder, const QString& shownFolder, bool deep);

    SearchWords words_;
    Report report_;
    const std::atomic<bool>* cancel_;
    std::set<std::pair<unsigned long long, unsigned long long>> visited_;
};
