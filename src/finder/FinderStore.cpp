#include "FinderStore.h"

#include "common/AppPaths.h"
#include "common/TextFile.h"

namespace
{

// Values are stored in quotes; a line that lost its quotes (edited by hand, cut short) is taken
// as it stands rather than losing its first and last characters.
QStringList unquotedLines(const QStringList& lines)
{
    QStringList values;
    values.reserve(lines.size());
    for (const QString& line : lines)
        values.append(TextFile::unquoted(line));
    return values;
}

bool writeQuoted(const QString& path, const QStringList& values, QString* error)
{
    QStringList lines;
    lines.reserve(values.size());
    for (const QString& value : values)
        lines.append(TextFile::quoted(value));
    return TextFile::writeLines(path, lines, error);
}

} // namespace

namespace FinderStore
{

QString historyFile()
{
    return AppPaths::joinPath(AppPaths::settingsDir(), QStringLiteral("SearchStrings.txt"));
}

QString folderFile()
{
    return AppPaths::joinPath(AppPaths::settingsDir(), QStringLiteral("FolderSearch.txt"));
}

QStringList readLines(const QString& path)
{
    QStringList lines;
    TextFile::readLines(path, lines);
    return lines;
}

void reverseList(QStringList& list)
{
    const qsizetype count = list.size();
    for (qsizetype i = 0; i < count / 2; ++i)
        list.swapItemsAt(i, count - 1 - i);
}

QStringList readHistory()
{
    QStringList lines = readLines(historyFile());
    reverseList(lines);
    return unquotedLines(lines);
}

bool addSearchHistory(const QString& text, QString* error)
{
    QStringList texts = unquotedLines(readLines(historyFile()));
    // Keep the newest nine, so that with the new text there are ten.
    if (texts.size() > HistoryLength - 1)
        texts = texts.mid(texts.size() - (HistoryLength - 1));
    texts.append(text);
    return writeQuoted(historyFile(), texts, error);
}

QStringList readFolderList()
{
    QStringList entries;
    for (const QString& value : unquotedLines(readLines(folderFile()))) {
        if (!value.trimmed().isEmpty())
            entries.append(value);
    }
    return entries;
}

bool saveFolderList(const QStringList& entries, QString* error)
{
    if (entries.isEmpty())
        return true;
    return writeQuoted(folderFile(), entries, error);
}

} // namespace FinderStore
