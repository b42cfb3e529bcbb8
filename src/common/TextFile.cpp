/*
 * Reads and writes the program's one-value-a-line text files. readLines opens without blocking and
 * checks that the path is a regular file. It then rejects oversized files or lines before
 * splitLines decodes each line. writeLines joins encoded lines with CR LF and hands the bytes to
 * AtomicFile.
 */
#include "TextFile.h"

#include "common/AtomicFile.h"
#include "common/FileNames.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString trTextFile(const char* text)
{
    return QCoreApplication::translate("TextFile", text);
}

// Counts bytes since the last CR or LF; with limit 3, "ab\ncdef" fails at "f", the fourth byte of
// its line.
bool hasLineLongerThan(const QByteArray& content, qsizetype limit)
{
    qsizetype length = 0;
    for (const char c : content) {
        length = (c == '\r' || c == '\n') ? 0 : length + 1;
        if (length > limit)
            return true;
    }
    return false;
}

} // namespace

namespace TextFile
{

// Example: "a\r\nb\rc\n" gives "a", "b", "c", and "\n\n" gives two empty lines.
QStringList splitLines(const QByteArray& content)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = content.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = content.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(FileNames::decode(content.mid(start, i - start)));
        // CR followed by LF is one ending, not two.
        if (c == '\r' && i + 1 < n && content.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(FileNames::decode(content.mid(start, n - start)));
    return lines;
}

bool readLines(const QString& path, QStringList& lines, QString* error)
{
    lines.clear();
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Opened without waiting, so that a named pipe or a device in the file's place is seen for
    // what it is instead of hanging the open.
    const int fd = ::open(FileNames::encode(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat status {
    };
    // fstat on the opened descriptor checks the very file that will be read, with any link already
    // followed.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(trTextFile("It is not a regular file, so it was not read."));
    }
    QFile file;
    // Once open succeeds the QFile owns fd and closes it, so the later returns do not close it
    // themselves.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    // With MaxFileBytes at 64 MiB the message says 64 MB.
    const QString tooLarge = trTextFile("It is larger than %1 MB, so it was not read.")
                                 .arg(MaxFileBytes / (1024 * 1024));
    // The size is checked before reading, so an oversized file is never loaded.
    if (status.st_size > MaxFileBytes)
        return fail(tooLarge);
    // One more byte than allowed shows a file that grew while it was read.
    const QByteArray content = file.read(MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (content.size() > MaxFileBytes)
        return fail(tooLarge);
    if (hasLineLongerThan(content, MaxLineBytes))
        return fail(trTextFile("It holds a line longer than %1 characters, so it was not read.")
                        .arg(MaxLineBytes));
    lines = splitLines(content);
    return true;
}

bool writeLines(const QString& path, const QStringList& lines, QString* error)
{
    // An empty list gives an empty file; each line, the last included, ends in CR LF.
    QByteArray content;
    for (const QString& line : lines) {
        content.append(FileNames::encode(line));
        content.append("\r\n");
    }
    return AtomicFile::write(
        path,
        [&content](QIODevice& file) {
            // Empty string when every byte was written, otherwise the device's reason.
            return file.write(content) == content.size() ? QString() : file.errorString();
        },
        error);
}

bool breaksLine(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString unquoted(const QString& text)
{
    // The size check keeps a lone quote character as it is.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

} // namespace TextFile
