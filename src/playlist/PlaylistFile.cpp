/*
 * Turns the lines of a play-list file into a PlaylistDocument and back again. parse picks the
 * variant from the first line. Anything but "Yes" makes every line a picture path. "Yes" starts
 * the music layout: a song count, three lines a song, a picture count, then either "EVEN" and bare
 * paths or three-line picture records, and finally the fade flag and the delay. LineCursor yields
 * empty text past the last line, so a short file never reads out of range. read and the two
 * writers wrap parse and the line builders around TextFile.
 */
#include "PlaylistFile.h"

#include "common/Numbers.h"
#include "common/TextFile.h"

#include <algorithm>
#include <climits>

namespace
{

// Reads the lines front to back; i_ only grows, so peek may be called only while atEnd is false.
class LineCursor
{
public:
    explicit LineCursor(const QStringList& lines) : lines_(lines) {}
    bool atEnd() const { return i_ >= lines_.size(); }
    qsizetype remaining() const { return lines_.size() - i_; }
    const QString& peek() const { return lines_.at(i_); }
    QString next() { return atEnd() ? QString() : lines_.at(i_++); }
    // Song count, picture count and delay are read through this: the next line's leading number,
    // made whole.
    qint64 nextWhole() { return Numbers::roundHalfEven(Numbers::leadingNumber(next())); }

private:
    const QStringList& lines_;
    qsizetype i_ = 0;
};

// Only "0" or "1", spaces aside, count as the flag; a picture line holding just one of these is
// taken for it too.
bool isFadeFlagLine(const QString& line)
{
    const QString trimmed = line.trimmed();
    return trimmed == QLatin1String("0") || trimmed == QLatin1String("1");
}

} // namespace

namespace PlaylistFile
{

// An empty list gives the default document: plain, no pictures, no fade, delay 0.
PlaylistDocument parse(const QStringList& lines)
{
    PlaylistDocument doc;
    if (lines.isEmpty())
        return doc;
    // The test is exact and untrimmed, so "Yes " with a trailing space makes a plain list.
    if (lines.first() != QLatin1String("Yes")) {
        // Every line is an entry, a blank one too: it keeps its turn in the show as an empty
        // box, and saving the list again gives the same lines.
        doc.picturePaths = lines;
        return doc;
    }

    doc.hasMusic = true;
    LineCursor in(lines);
    in.next(); // "Yes"
    // A negative count reads no songs and a huge one stops at the last line; a song cut short gets
    // empty text for its missing lines.
    const qint64 songCount = in.nextWhole();
    for (qint64 k = 0; k < songCount && !in.atEnd(); ++k) {
        SongRecord song;
        song.path = in.next();
        song.startTime = Numbers::toInt16(Numbers::leadingNumber(in.next()));
        song.endTime = Numbers::toInt16(Numbers::leadingNumber(in.next()));
        doc.songs.append(song);
    }

    // A count of zero or less skips the pictures, so the next two lines are read as fade and
    // delay.
    const qint64 pictureCount = in.nextWhole();
    if (pictureCount > 0 && !in.atEnd()) {
        if (in.peek() == QLatin1String("EVEN")) {
            doc.evenForm = true;
            in.next();
            // The fade flag and the delay close every music file: a count larger than the lines
            // present stops before them instead of taking them as pictures.
            for (qint64 k = 0; k < pictureCount && !in.atEnd(); ++k) {
                // Stops once only the closing pair is left. For example, count 5 with "a", "b",
                // "1", "0" left reads a and b, leaving "1" and "0" for fade and delay.
                if (in.remaining() == 2 && isFadeFlagLine(in.peek()))
                    break;
                doc.picturePaths.append(in.next());
            }
        } else {
            // Records run up to the fade flag, whatever the count says.
            while (!in.atEnd() && !isFadeFlagLine(in.peek())) {
                // Each record takes three lines: path, song index, time.
                PictureTimeRecord record;
                record.picturePath = in.next();
                record.songIndex = Numbers::toInt16(Numbers::leadingNumber(in.next()));
                record.time = Numbers::leadingNumber(in.next());
                // An index outside the songs leaves songPath empty; for example, index 2 with two
                // songs.
                if (record.songIndex >= 0 && record.songIndex < doc.songs.size())
                    record.songPath = doc.songs.at(record.songIndex).path;
                doc.picturePaths.append(record.picturePath);
                doc.pictureTimes.append(record);
            }
        }
    }

    // Only "1" turns fade on; a missing line gives false.
    doc.fade = in.next().trimmed() == QLatin1String("1");
    // The whole number is clamped into int range before it is stored.
    doc.delay = int(std::clamp<qint64>(in.nextWhole(), INT_MIN, INT_MAX));
    return doc;
}

// On failure document is left as it was.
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

// The lines come in the order parse reads them: "Yes", the song count, the songs, the picture
// count, the pictures, then fade and delay.
QStringList musicLines(const PlaylistDocument& doc)
{
    QStringList out{QStringLiteral("Yes"), Numbers::numberText(int(doc.songs.size()))};
    for (const SongRecord& song : doc.songs)
        out << song.path << Numbers::numberText(int(song.startTime))
            << Numbers::numberText(int(song.endTime));
    out << Numbers::numberText(int(doc.picturePaths.size()));
    // The timed form is written only when every picture has a record. For example, three paths
    // with two records falls back to "EVEN" and the three paths.
    const bool timed = !doc.evenForm && doc.pictureTimes.size() == doc.picturePaths.size();
    // With no pictures the count 0 is followed directly by fade and delay, which parse reads back
    // the same way.
    if (!doc.picturePaths.isEmpty()) {
        if (timed) {
            for (const PictureTimeRecord& r : doc.pictureTimes)
                out << r.picturePath << Numbers::numberText(int(r.songIndex))
                    << Numbers::numberText(r.time);
        } else {
            out << QStringLiteral("EVEN") << doc.picturePaths;
        }
    }
    out << Numbers::numberText(doc.fade ? 1 : 0) << Numbers::numberText(doc.delay);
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
