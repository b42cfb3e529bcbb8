/*
 * Converts file names between the bytes the system stores and QString, so that names which are not
 * valid UTF-8 still round-trip exactly. Each byte outside a valid sequence becomes the lone low
 * surrogate rawByteBase + byte. decode uses Qt's strict decoder and walks byte by byte only when
 * that reports an error. encode writes runs of ordinary text as UTF-8 and each kept byte back as
 * itself. The file helpers call the system directly with the encoded bytes, because Qt's own
 * functions would name another file.
 */
#include "FileNames.h"

#include <QFile>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// A kept byte b is stored as rawByteBase + b; only bytes 0x80 to 0xFF are ever stored, since
// sequenceAt always accepts a byte below 0x80 on its own.
constexpr char16_t rawByteBase = 0xDC00;

bool isContinuation(uchar byte, uchar low = 0x80, uchar high = 0xBF)
{
    return byte >= low && byte <= high;
}

// The length of the valid UTF-8 sequence at bytes[i], or 0 when none starts there (overlong
// forms, surrogates and code points beyond U+10FFFF are no valid text either).
qsizetype sequenceAt(const QByteArray& bytes, qsizetype i)
{
    // Reading past the end gives 0, which is no continuation byte, so a sequence cut short at the
    // end returns 0 instead of reading beyond the array.
    const auto at = [&](qsizetype k) { return k < bytes.size() ? uchar(bytes.at(k)) : uchar(0); };
    const uchar lead = at(i);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return isContinuation(at(i + 1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0 the second byte must be A0 or more, which rules out overlong forms; after ED it
        // must be 9F or less, which rules out surrogates, so ED A0 80 (U+D800) returns 0.
        const uchar low = lead == 0xE0 ? 0xA0 : 0x80;
        const uchar high = lead == 0xED ? 0x9F : 0xBF;
        return isContinuation(at(i + 1), low, high) && isContinuation(at(i + 2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After F0 the second byte must be 90 or more, which rules out overlong forms; after F4 it
        // must be 8F or less, which keeps the code point at or below U+10FFFF.
        const uchar low = lead == 0xF0 ? 0x90 : 0x80;
        const uchar high = lead == 0xF4 ? 0x8F : 0xBF;
        return isContinuation(at(i + 1), low, high) && isContinuation(at(i + 2)) &&
                       isContinuation(at(i + 3))
                   ? 4
                   : 0;
    }
    return 0;
}

// A kept byte: a low surrogate for a byte of 0x80 or more that no high surrogate comes before.
bool isRawByteAt(const QString& path, qsizetype i)
{
    // A low surrogate that follows a high one is half of a real character beyond U+FFFF, not a
    // kept byte.
    const char16_t c = path.at(i).unicode();
    return c >= rawByteBase + 0x80 && c <= rawByteBase + 0xFF &&
           (i == 0 || !path.at(i - 1).isHighSurrogate());
}

} // namespace

namespace FileNames
{

QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    text.clear();
    // For example, "caf" followed by a lone E9 decodes as "caf" and U+DCE9, because the E9 has no
    // continuation bytes after it.
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = sequenceAt(bytes, i);
        if (length == 0) {
            text.append(QChar(char16_t(rawByteBase + uchar(bytes.at(i)))));
            ++i;
        } else {
            text.append(QString::fromUtf8(bytes.constData() + i, length));
            i += length;
        }
    }
    return text;
}

bool holdsRawBytes(const QString& path)
{
    for (qsizetype i = 0; i < path.size(); ++i)
        if (isRawByteAt(path, i))
            return true;
    return false;
}

QByteArray encode(const QString& path)
{
    if (!holdsRawBytes(path))
        return QFile::encodeName(path);
    QByteArray bytes;
    qsizetype runStart = 0;
    // The loop runs one step past the end so that the last run of text is flushed; each kept byte
    // first flushes the run before it.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isRawByteAt(path, i))
            continue;
        bytes.append(path.mid(runStart, i - runStart).toUtf8());
        if (i < path.size())
            bytes.append(char(path.at(i).unicode() - rawByteBase));
        runStart = i + 1;
    }
    return bytes;
}

bool openForReading(QFile& file, const QString& path)
{
    if (!holdsRawBytes(path)) {
        file.setFileName(path);
        return file.open(QIODevice::ReadOnly);
    }
    // The descriptor is handed to file with AutoCloseHandle, so it is closed here only when that
    // hand-over fails.
    const int fd = ::open(encode(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

bool isRegularFile(const QString& path)
{
    struct stat info {
    };
    // stat follows links, while exists uses lstat, so a dangling link counts as existing but is no
    // regular file.
    return ::stat(encode(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool exists(const QString& path)
{
    struct stat info {
    };
    return ::lstat(encode(path).constData(), &info) == 0;
}

QDateTime lastModified(const QString& path)
{
    struct stat info {
    };
    if (::stat(encode(path).constData(), &info) != 0)
        return {};
    // Nanoseconds are truncated to whole milliseconds.
    return QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 +
                                          info.st_mtim.tv_nsec / 1000000);
}

} // namespace FileNames
