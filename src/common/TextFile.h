#pragma once

#include <QString>
#include <QStringList>

// The program's own text files: 8-bit text in the local encoding, one value a line.
namespace TextFile
{

// Splits raw file content into lines. CR LF, LF alone and CR alone all end a line; a last line
// without an ending still counts, an ending at the very end adds no empty line.
QStringList splitLines(const QByteArray& content);

// Far beyond any file the program writes (a path is at most 4,096 bytes), these keep a damaged
// or hostile file from stalling the window or exhausting memory.
inline constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
inline constexpr qsizetype MaxLineBytes = 32 * 1024;

// Reads a whole file into lines. Returns false (and no lines), with the reason in error, when
// the file cannot be opened, is not a regular file (a named pipe or device in its place, or a
// link to one), is larger than MaxFileBytes or holds a line longer than MaxLineBytes.
bool readLines(const QString& path, QStringList& lines, QString* error = nullptr);

// Rewrites a whole file atomically, every line ended by CR LF: either the new content is in place
// or the previous file is left whole. On failure returns false with the system's reason in error.
bool writeLines(const QString& path, const QStringList& lines, QString* error = nullptr);

// True when text holds a line ending (CR or LF): such a value cannot be stored in a file of one
// value a line, as it would read back as two.
bool breaksLine(const QString& text);

// A string in the quoted form: enclosed in double quotes.
QString quoted(const QString& text);
// Removes one pair of enclosing double quotes when both are there; otherwise the text as it is.
QString unquoted(const QString& text);

} // namespace TextFile
