/*
 * Exports a show to a video file: render checks the settings, the show's content, a clash between
 * the output and the show's own files and the target folder, then drops undecodable songs, builds
 * a ShowTimeline and opens a VideoFileWriter. Its loop encodes each frame's picture and the sound
 * mixed up to that frame's end, while the next frame is painted on one worker thread. Every
 * refusal or failure returns early with a Result whose error says why, and warnings gather along
 * the way. run wraps render so that FFmpeg's logged complaints from this export join the warnings.
 */
#include "VideoExport.h"

#include "audio/FfmpegError.h"
#include "audio/SongDecoder.h"
#include "export/AudioMixer.h"
#include "export/ExportFrames.h"
#include "export/ShowTimeline.h"
#include "export/VideoFileWriter.h"
#include "playlist/PlaylistDocument.h"
#include "playlist/PlaylistFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <sys/stat.h>
#include <vector>

namespace
{

// Only entries below both pictureCount and the list's size count, and the first with a non-empty
// path answers true.
bool hasPictures(const ViewerState& show)
{
    for (int k = 0; k < show.pictureCount && k < show.showPictures.size(); ++k)
        if (!show.showPictures.at(k).picturePath.isEmpty())
            return true;
    return false;
}

// The file a name stands for, wherever links lead: two names of one file meet here.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool exists = false;

    // stat follows links, so a link to a picture yields the picture's own device and inode. An
    // empty path or a failed stat gives exists false, and sameAs is then false against anything.
    static FileIdentity of(const QString& path)
    {
        struct stat status = {};
        if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
            return {};
        return {status.st_dev, status.st_ino, true};
    }
    bool sameAs(const FileIdentity& other) const
    {
        return exists && other.exists && device == other.device && inode == other.inode;
    }
};

} // namespace

QString VideoExport::ownFileAt(const QString& target, const QString& playlist,
                               const ViewerState& show)
{
    const FileIdentity video = FileIdentity::of(target);
    // A target that does not exist yet cannot be any of the show's files.
    if (!video.exists)
        return {};
    // %2 stays open here and is filled by whichever clash is found below.
    const QString refusal = QStringLiteral("The video cannot be saved as %1: that file is %2.")
                                .arg(QDir::toNativeSeparators(target));
    if (video.sameAs(FileIdentity::of(playlist)))
        return refusal.arg(QStringLiteral("the play list being exported"));
    // Every entry is checked, even past pictureCount; one with an empty path has no identity and
    // never matches.
    for (const PictureTimeRecord& picture : show.showPictures)
        if (video.sameAs(FileIdentity::of(picture.picturePath)))
            return refusal.arg(QStringLiteral("one of the show's pictures"));
    for (int k = 0; k < show.songCount && k < show.showSongs.size(); ++k)
        if (video.sameAs(FileIdentity::of(show.showSongs.at(k).path)))
            return refusal.arg(QStringLiteral("one of the show's songs"));
    return {};
}

VideoExport::VideoExport(const ViewerState& show, const ExportSettings& settings)
    : show_(show), settings_(settings)
{
}

bool VideoExport::loadPlaylist(const QString& path, ViewerState& show, QString* error)
{
    PlaylistDocument document;
    QString reason;
    if (!PlaylistFile::read(path, document, &reason)) {
        if (error)
            *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
        return false;
    }
    // The show is cleared only after the file has been read, so a failed read leaves it as it was.
    show.clearPlaylist();
    show.loadPlaylist(document);
    return true;
}

ViewerState VideoExport::playableShow(QHash<QString, double>& songLengths,
                                      QStringList& warnings) const
{
    // A song that cannot be decoded is left out with the pictures timed on it: on screen it
    // would cut the song before it short and hold back every picture after its own.
    ViewerState show = show_;
    if (!show_.hasMusic())
        return show;
    QList<SongRecord> songs;
    QSet<QString> skipped;
    // Each distinct path is decoded at most once: afterwards it is either in songLengths or in
    // skipped. A song reporting a length of zero or less counts as unplayable.
    for (int k = 0; k < show_.songCount; ++k) {
        const SongRecord& song = show_.showSongs.at(k);
        if (!songLengths.contains(song.path) && !skipped.contains(song.path)) {
            SongDecoder decoder;
            QString reason;
            if (decoder.open(song.path, &reason) && decoder.duration() > 0) {
                songLengths.insert(song.path, decoder.duration());
            } else {
                skipped.insert(song.path);
                warnings.append(
                    QStringLiteral("Song skipped, it cannot be played: %1 (%2)")
                        .arg(QDir::toNativeSeparators(song.path),
                             reason.isEmpty() ? QStringLiteral("its length is unknown") : reason));
            }
        }
        if (!skipped.contains(song.path))
            songs.append(song);
    }
    QList<PictureTimeRecord> pictures;
    for (int k = 0; k < show_.pictureCount; ++k) {
        const PictureTimeRecord& picture = show_.showPictures.at(k);
        // Pictures are kept or dropped by whether their song was skipped, so each kept picture
        // still belongs to a kept song.
        if (!skipped.contains(picture.songPath))
            pictures.append(picture);
    }
    show.showSongs = songs;
    // Both lists end with one empty record beyond their counts, and the counts are set so that
    // they leave it out.
    show.showSongs.append(SongRecord{});
    show.songCount = qint16(songs.size());
    show.showPictures = pictures;
    show.pictureCount = qint16(pictures.size());
    show.showPictures.append(PictureTimeRecord{});
    return show;
}

VideoExport::Result VideoExport::run(const Progress& progress, const std::atomic<bool>& cancel)
{
    // Taking the logged errors here empties what earlier FFmpeg work left, so only this export's
    // messages are appended after render.
    FfmpegError::installLogFilter();
    FfmpegError::takeLoggedErrors();
    Result result = render(progress, cancel);
    // What FFmpeg said of the files beside the codes it answered with.
    result.warnings.append(FfmpegError::takeLoggedErrors());
    return result;
}

VideoExport::Result VideoExport::render(const Progress& progress, const std::atomic<bool>& cancel)
{
    Result result;
    if (const QString problem = settings_.problem(); !problem.isEmpty()) {
        result.error = problem;
        return result;
    }
    if (!show_.hasMusic() && !hasPictures(show_)) {
        result.error = QStringLiteral("The play list has neither pictures nor music.");
        return result;
    }
    if (const QString clash = ownFileAt(settings_.outputPath, settings_.playlistPath, show_);
        !clash.isEmpty()) {
        result.error = clash;
        return result;
    }
    const QFileInfo target(settings_.outputPath);
    if (!target.absoluteDir().exists()) {
        result.error = QStringLiteral("The folder %1 does not exist.")
                           .arg(QDir::toNativeSeparators(target.absolutePath()));
        return result;
    }

    QHash<QString, double> songLengths;
    const ViewerState show = playableShow(songLengths, result.warnings);
    // The show had music, but every song was skipped; the warnings already name each song and why
    // it failed.
    if (show_.hasMusic() && !show.hasMusic()) {
        result.error = QStringLiteral("No song of the play list can be played.\n") +
                       result.warnings.join(QLatin1Char('\n'));
        return result;
    }

    const ShowTimeline timeline = ShowTimeline::build(show, settings_, songLengths);
    result.warnings.append(timeline.messages());
    const double length = timeline.length();
    if (length <= 0) {
        result.error = QStringLiteral("The show has no length to export.");
        return result;
    }

    VideoFileWriter writer;
    if (!writer.open(settings_, show.hasMusic(), &result.error))
        return result;
    if (!writer.note().isEmpty())
        result.warnings.append(writer.note());

    ExportFrames painted(timeline, settings_);
    const qint64 frames = painted.count();
    AudioMixer mixer(timeline.spans());
    // The mixer is given the show's length and the decoded song lengths before any sound is mixed.
    mixer.endAt(length, songLengths);
    // Each frame is painted on a thread of its own while the frame before it is encoded: a
    // moving stage costs a paint every frame, which would otherwise add to the encoder's time.
    // The painter serves one frame at a time: the next is planned only once the last is done.
    QThreadPool paintThread;
    paintThread.setMaxThreadCount(1);
    QFuture<QImage> ahead;
    // Any early return may leave a paint running. The paint's lambda holds painted by reference,
    // so the guard waits for it before painted is destroyed.
    const auto settle = qScopeGuard([&ahead] {
        if (ahead.isValid())
            ahead.waitForFinished();
    });
    QImage picture = painted.paint(*painted.plan(0));
    std::vector<float> sound;
    qint64 samplesDone = 0;
    for (qint64 frame = 0; frame < frames; ++frame) {
        if (cancel.load()) {
            // Cancelling is checked before each frame; discard removes the partial file.
            writer.discard();
            result.cancelled = true;
            result.error = QStringLiteral("The export was cancelled.");
            return result;
        }
        if (frame + 1 < frames) {
            // When plan gives nothing, no paint is started, ahead stays invalid and the same
            // picture is sent again. Its unchanged cacheKey lets the writer skip converting it.
            if (const auto layers = painted.plan(frame + 1))
                ahead = QtConcurrent::run(
                    &paintThread, [&painted, layers = *layers] { return painted.paint(layers); });
        }
        if (!writer.writeFrame(picture, &result.error))
            return result;
        if (show.hasMusic()) {
            // samplesBefore is cumulative, so each frame takes the samples between two running
            // boundaries and per-frame rounding never adds up; the max guards against a boundary
            // that does not advance. The buffer holds two interleaved floats a sample.
            const qint64 soundEnd = settings_.fps.samplesBefore(frame + 1, SongDecoder::SampleRate);
            const int count = int(std::max<qint64>(0, soundEnd - samplesDone));
            sound.resize(size_t(count) * 2);
            mixer.mix(samplesDone, count, sound.data());
            samplesDone = soundEnd;
            if (!writer.writeSound(sound.data(), count, &result.error))
                return result;
        }
        // The result is awaited only after this frame is encoded, so painting overlaps encoding.
        // Resetting ahead lets the next pass see whether a new paint was started.
        if (ahead.isValid()) {
            picture = ahead.result();
            ahead = {};
        }
        if (progress)
            progress(settings_.fps.timeOf(frame + 1), settings_.fps.timeOf(frames));
    }
    // finish renames the partial file into place. The mixer's problems are added only once the
    // video exists.
    if (!writer.finish(&result.error))
        return result;
    result.warnings.append(mixer.problems());
    result.ok = true;
    return result;
}
