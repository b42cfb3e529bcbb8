#include "TextFile.h"

#include "common/AtomicFile.h"

#include <QFile>

namespace TextFile {

QStringList splitLines(const QByteArray& content)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = content.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = content.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(QString::fromLocal8Bit(content.constData() + start, i - start));
        if (c == '\r' && i + 1 < n && content.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(QString::fromLocal8Bit(content.constData() + start, n - start));
    return lines;
}

bool readLines(const QString& path, QStringList& lines, QString* error)
{
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    lines = splitLines(file.readAll());
    return true;
}

bool writeLines(const QString& path, const QStringList& lines, QString* error)
{
    QByteArray content;
    for (const QString& line : lines) {
        content.append(line.toLocal8Bit());
        content.append("\r\n");
    }
    return AtomicFile::write(
        path,
        [&content](QIODevice& file) {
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
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

} // namespace TextFile
