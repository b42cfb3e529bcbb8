#include "PlaylistFile.h"

#include "common/Numbers.h"
#include "common/TextFile.h"

#include <algorithm>
#include <climits>

namespace
{

class LineCursor
{
public:
    explicit LineCursor(const QStringList& lines) : lines_(lines) {}
    bool atEnd() const { return i_ >= lines_.size(); }
    qsizetype remaining() const { return lines_.size() - i_; }
    const QString& peek() const { return lines_.at(i_); }
    QString next() { return atEnd() ? QString() : lines_.at(i_++); }
    qint64 nextWhole() { return Numbers::RoundHalfEven(Numbers::Val(next())); }

private:
    const QStringList& lines_;
    qsizetype i_ = 0;
};

bool isFadeFlagLine(const QString& line)
{
    const QString trimmed = line.trimmed();
    return trimmed == QLatin1String("0") || trimmed == QLatin1String("1");
}

} // namespace

namespace PlaylistFile
{

PlaylistDocument parse(const QStringList& lines)
{
    PlaylistDocument doc;
    if (lines.isEmpty())
        return doc;
    if (lines.first() != QLatin1String("Yes")) {
        // Every line is an entry, a blank one too: it keeps its turn in the show as an empty
        // box, and saving the list again gives the same lines.
        doc.PicturePaths = lines;
        return doc;
    }

    doc.HasMusic = true;
    LineCursor in(lines);
    in.next(); // "Yes"
    const qint64 songCount = in.nextWhole();
    for (qint64 k = 0; k < songCount && !in.atEnd(); ++k) {
        SongRecord song;
        song.Path = in.next();
        song.StartTime = Numbers::ToInt16(Numbers::Val(in.next()));
        song.EndTime = Numbers::ToInt16(Numbers::Val(in.next()));
        doc.Songs.append(song);
    }

    const qint64 pictureCount = in.nextWhole();
    if (pictureCount > 0 && !in.atEnd()) {
        if (in.peek() == QLatin1String("EVEN")) {
            doc.EvenForm = true;
            in.next();
            // The fade flag and the delay close every music file: a count larger than the lines
            // present stops before them instead of taking them as pictures.
            for (qint64 k = 0; k < pictureCount && !in.atEnd(); ++k) {
                if (in.remaining() == 2 && isFadeFlagLine(in.peek()))
                    break;
                doc.PicturePaths.append(in.next());
            }
        } else {
            // Records run up to the fade flag, whatever the count says.
            while (!in.atEnd() && !isFadeFlagLine(in.peek())) {
                PictureTimeRecord record;
                record.PicturePath = in.next();
                record.SongIndex = Numbers::ToInt16(Numbers::Val(in.next()));
                record.Time = Numbers::Val(in.next());
                if (record.SongIndex >= 0 && record.SongIndex < doc.Songs.size())
                    record.SongPath = doc.Songs.at(record.SongIndex).Path;
                doc.PicturePaths.append(record.PicturePath);
                doc.PictureTimes.append(record);
            }
        }
    }

    doc.Fade = in.next().trimmed() == QLatin1String("1");
    doc.Delay = int(std::clamp<qint64>(in.nextWhole(), INT_MIN, INT_MAX));
    return doc;
}

bool read(const QString& path, PlaylistDocument& document, QString* error)
{
    QStringList lines;
    if (!TextFile::readLines(path, lines, error))
        return false;
    document = parse(lines);
    return true;
}

QStringList plainLines(const QStringList& picturePaths)
{
    return picturePaths;
}

QStringList musicLines(const PlaylistDocument& doc)
{
    QStringList out{QStringLiteral("Yes"), Numbers::Str(int(doc.Songs.size()))};
    for (const SongRecord& song : doc.Songs)
        out << song.Path << Numbers::Str(int(song.StartTime)) << Numbers::Str(int(song.EndTime));
    out << Numbers::Str(int(doc.PicturePaths.size()));
    const bool timed = !doc.EvenForm && doc.PictureTimes.size() == doc.PicturePaths.size();
    if (!doc.PicturePaths.isEmpty()) {
        if (timed) {
            for (const PictureTimeRecord& r : doc.PictureTimes)
                out << r.PicturePath << Numbers::Str(int(r.SongIndex)) << Numbers::Str(r.Time);
        } else {
            out << QStringLiteral("EVEN") << doc.PicturePaths;
        }
    }
    out << Numbers::Str(doc.Fade ? 1 : 0) << Numbers::Str(doc.Delay);
    return out;
}

bool writePlain(const QString& path, const QStringList& picturePaths, QString* error)
{
    return TextFile::writeLines(path, plainLines(picturePaths), error);
}

bool writeMusic(const QString& path, const PlaylistDocument& document, QString* error)
{
    return TextFile::writeLines(path, musicLines(document), error);
}

} // namespace PlaylistFile
