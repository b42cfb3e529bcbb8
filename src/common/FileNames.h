#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QFile;

// File names as the system stores them: bytes, nearly always UTF-8 text. Qt lists and opens only
// names that are valid UTF-8, so a picture whose name an old archive wrote in Latin-1 would be
// invisible. Here each byte that is not part of valid UTF-8 is kept as the character
// U+DC00 + byte (a lone low surrogate, which no valid text holds), so that the name can be shown
// and goes back to exactly its bytes. Paths of valid UTF-8 are Qt's own, unchanged.
namespace FileNames
{

QString decode(const QByteArray& bytes);
QByteArray encode(const QString& path);
// True when path keeps bytes that are no text: Qt's own file functions would name another file.
bool holdsRawBytes(const QString& path);

// Opens the file at path (raw bytes and all) for reading; false when it cannot be opened.
bool openForReading(QFile& file, const QString& path);
// Whether path, followed through links, is a regular file, and whether anything is there at all.
bool isRegularFile(const QString& path);
bool exists(const QString& path);
// When the file at path (followed through links) last changed; invalid when it is not there.
QDateTime lastModified(const QString& path);

} // namespace FileNames
