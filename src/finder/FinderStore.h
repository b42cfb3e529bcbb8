#pragma once

#include <QString>
#include <QStringList>

// The finder's two files under the settings folder: the last ten search texts
// (SearchStrings.txt, oldest first) and the folders to search (FolderSearch.txt, in list order),
// one quoted value a line.
namespace FinderStore
{

inline constexpr int HistoryLength = 10;

QString historyFile();
QString folderFile();

// The file's lines in order; an empty list when the file cannot be read.
QStringList readLines(const QString& path);
void reverseList(QStringList& list);

// The remembered search texts, newest first.
QStringList readHistory();
// Appends a search text to the history, keeping the ten newest. The same text searched twice is
// kept twice. False, with the reason, when the file could not be written (it is then unchanged).
bool addSearchHistory(const QString& text, QString* error = nullptr);

// The remembered folder entries, in list order; blank lines are left out.
QStringList readFolderList();
// Replaces the folder file with the entries. An empty list leaves the file as it is.
bool saveFolderList(const QStringList& entries, QString* error = nullptr);

} // namespace FinderStore
