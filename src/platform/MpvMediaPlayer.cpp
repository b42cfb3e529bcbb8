#include "MpvMediaPlayer.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QtGlobal>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <mpv/client.h>

namespace
{

std::atomic<MpvMediaPlayer::AudioOutput> defaultOutput{MpvMediaPlayer::AudioOutput::Device};

// A file on a stalled disk must not keep a player loading for good: a load that takes longer
// than this counts as unreadable.
constexpr int loadTimeLimitMs = 10000;

// Volume changes are asked for without waiting for mpv's answer: a core busy opening a file must
// not hold a cross-fade's tick.
// The pause flag is not observed: the play state follows this player's own calls, and mpv's
// pausing itself at the end of a file is reported through eof-reached.
enum PropertyId : uint64_t { TimePos = 1, DurationProp, EofReached };
// The answer to a volume change asked for without waiting.
constexpr uint64_t VolumeReply = 100;

double readDouble(mpv_handle* handle, const char* name, double fallback)
{
    double value = 0.0;
    return mpv_get_property(handle, name, MPV_FORMAT_DOUBLE, &value) >= 0 ? value : fallback;
}

} // namespace

void MpvMediaPlayer::HandleDeleter::operator()(mpv_handle* handle) const
{
    mpv_set_wakeup_callback(handle, nullptr, nullptr);
    mpv_terminate_destroy(handle);
}

MpvMediaPlayer::AudioOutput MpvMediaPlayer::defaultAudioOutput()
{
    return defaultOutput.load();
}

void MpvMediaPlayer::setDefaultAudioOutput(AudioOutput output)
{
    defaultOutput.store(output);
}

double MpvMediaPlayer::mpvVolumeFor(int hundredthsOfDecibel)
{
    return 100.0 * std::pow(10.0, std::min(hundredthsOfDecibel, 0) / 6000.0);
}

MpvMediaPlayer::MpvMediaPlayer(QObject* parent, AudioOutput output) : MediaPlayer(parent)
{
    loadTimer_.setSingleShot(true);
    connect(&loadTimer_, &QTimer::timeout, this, [this] {
        if (!loading_)
            return;
        // Given up: mpv may still be stuck on the file, so it is told to let it go.
        const char* stop[] = {"stop", nullptr};
        mpv_command(mpv_.get(), stop);
        loadFailed();
    });
    // mpv_create refuses any numeric locale but "C"; the program sets it at start-up, and
    // setting it again here keeps a player made elsewhere (a tool, a test) working.
    std::setlocale(LC_NUMERIC, "C");
    mpv_.reset(mpv_create());
    if (!mpv_)
        return;
    mpv_handle* h = mpv_.get();
    const auto set = [h](const char* name, const char* value) {
        mpv_set_option_string(h, name, value);
    };
    set("config", "no");
    set("load-scripts", "no");
    set("input-default-bindings", "no");
    set("terminal", "no");
    set("idle", "yes");
    set("vid", "no");
    set("audio-display", "no");
    // Otherwise a picture beside a song is loaded as its cover art.
    set("cover-art-auto", "no");
    // At the end the file stays loaded, so the position can still be read and set.
    set("keep-open", "yes");
    set("pause", "yes");
    if (output == AudioOutput::Null) {
        set("ao", "null");
        // The null output's buffer delays the reported position; keep it short. Its bursts
        // must fit that buffer at low sample rates too, or the output refuses to open.
        set("ao-null-buffer", "0.02");
        set("ao-null-outburst", "32");
    } else {
        // mpv's default output hangs on a machine without a sound device.
        set("ao", "pulse,alsa,null");
    }
    if (mpv_initialize(h) < 0) {
        mpv_.reset();
        return;
    }
    mpv_observe_property(h, TimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, DurationProp, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, EofReached, "eof-reached", MPV_FORMAT_FLAG);
    setVolume(volume_);
    mpv_set_wakeup_callback(h, &MpvMediaPlayer::onWakeup, this);
}

MpvMediaPlayer::~MpvMediaPlayer() = default;

void MpvMediaPlayer::onWakeup(void* context)
{
    // Runs on one of mpv's threads: only hand over to the player's own thread, once.
    auto* self = static_cast<MpvMediaPlayer*>(context);
    if (self->drainQueued_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        self, [self] { self->drainEvents(); }, Qt::QueuedConnection);
}

void MpvMediaPlayer::drainEvents()
{
    drainQueued_.store(false);
    if (!mpv_)
        return;
    for (;;) {
        const mpv_event* event = mpv_wait_event(mpv_.get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvMediaPlayer::handleEvent(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        // Reports about a file that is being replaced or failed to load are stale.
        if (!loaded_)
            break;
        if (event.reply_userdata == TimePos && property->format == MPV_FORMAT_DOUBLE)
            position_ = *static_cast<const double*>(property->data);
        else if (event.reply_userdata == DurationProp && property->format == MPV_FORMAT_DOUBLE)
            duration_ = *static_cast<const double*>(property->data);
        else if (event.reply_userdata == EofReached && property->format == MPV_FORMAT_FLAG &&
                 *static_cast<const int*>(property->data) && state_ == Playing) {
            state_ = Stopped;
            position_ = duration_;
            emit finished();
        }
        break;
    }
    case MPV_EVENT_SET_PROPERTY_REPLY:
        if (event.reply_userdata == VolumeReply) {
            volumeOnItsWay_ = false;
            if (volumeWaiting_)
                sendVolume();
        }
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        // A seek has finished, or the file's sound is ready: from now on the observed position
        // is the true one, and mpv answers questions without keeping the caller waiting.
        if (!loaded_)
            break;
        pendingSeek_ = -1.0;
        soundReady_ = true;
        position_ = readDouble(mpv_.get(), "time-pos", position_);
        break;
    case MPV_EVENT_START_FILE: {
        const auto* start = static_cast<const mpv_event_start_file*>(event.data);
        entryStarted_ = loading_ && (entryId_ < 0 || start->playlist_entry_id == entryId_);
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        // No entry id comes with it: it belongs to the entry that started last.
        if (loading_ && entryStarted_)
            fileLoaded();
        break;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        const bool ours = entryId_ < 0 ? entryStarted_ : end->playlist_entry_id == entryId_;
        if (ours && end->reason == MPV_END_FILE_REASON_ERROR)
            loadFailed();
        break;
    }
    default:
        break;
    }
}

void MpvMediaPlayer::setFileName(const QString& path)
{
    fileName_ = path;
    loaded_ = false;
    soundReady_ = false;
    loading_ = false;
    entryStarted_ = false;
    entryId_ = -1;
    state_ = Closed;
    duration_ = 0.0;
    position_ = 0.0;
    pendingSeek_ = -1.0;
    if (!mpv_)
        return;
    // What is still queued is about the file being replaced.
    drainEvents();
    setPaused(true);
    if (path.isEmpty()) {
        const char* stop[] = {"stop", nullptr};
        mpv_command(mpv_.get(), stop);
        return;
    }
    // mpv would open a named pipe or a device and wait in it for a writer that may never come.
    // Such a file fails as an unreadable one does, on the next turn of the event loop (the load
    // time limit's handler also stops what mpv still holds).
    if (!QFileInfo(path).isFile()) {
        loading_ = true;
        state_ = Stopped;
        loadTimer_.start(0);
        return;
    }
    const QByteArray file = path.toUtf8();
    const char* load[] = {"loadfile", file.constData(), "replace", nullptr};
    mpv_node answer;
    if (mpv_command_ret(mpv_.get(), load, &answer) < 0)
        return;
    if (answer.format == MPV_FORMAT_NODE_MAP) {
        for (int i = 0; i < answer.u.list->num; ++i) {
            const mpv_node& value = answer.u.list->values[i];
            if (qstrcmp(answer.u.list->keys[i], "playlist_entry_id") == 0 &&
                value.format == MPV_FORMAT_INT64)
                entryId_ = value.u.int64;
        }
    }
    mpv_free_node_contents(&answer);
    loading_ = true;
    state_ = Stopped;
    loadTimer_.start(loadTimeLimitMs);
}

void MpvMediaPlayer::fileLoaded()
{
    loadTimer_.stop();
    loading_ = false;
    loaded_ = true;
    duration_ = std::max(0.0, readDouble(mpv_.get(), "duration", 0.0));
    // What was asked for while the file loaded, in the order it would have been done.
    if (pendingSeek_ >= 0.0)
        seekTo(std::min(pendingSeek_, duration_));
    if (state_ == Playing)
        setPaused(false);
    emit loadFinished(true);
}

void MpvMediaPlayer::loadFailed()
{
    loadTimer_.stop();
    const bool wasLoading = loading_;
    loading_ = false;
    loaded_ = false;
    state_ = Closed;
    duration_ = 0.0;
    position_ = 0.0;
    pendingSeek_ = -1.0;
    if (wasLoading)
        emit loadFinished(false);
}

double MpvMediaPlayer::currentPosition() const
{
    if (pendingSeek_ >= 0.0)
        return pendingSeek_;
    // Until the file's sound is ready mpv is busy opening the sound output, and a question
    // would wait for it: the observed position serves meanwhile.
    if (!soundReady_ || !loaded_ || !mpv_)
        return position_;
    // The observed time-pos comes in steps of up to a quarter of a second; the audio position
    // asked for now is exact to the millisecond, which pictures timed on the music need.
    if (state_ == Playing)
        return readDouble(mpv_.get(), "audio-pts", position_);
    // A paused player is asked directly too: an observed report may still be on its way and
    // would make a held position seem to move.
    if (state_ == Paused)
        return readDouble(mpv_.get(), "time-pos", position_);
    return position_;
}

void MpvMediaPlayer::setCurrentPosition(double seconds)
{
    if (loading_) {
        // The length is not known yet: the position is held, and cut to the length on loading.
        pendingSeek_ = std::max(seconds, 0.0);
        return;
    }
    if (loaded_)
        seekTo(std::clamp(seconds, 0.0, duration_));
}

void MpvMediaPlayer::seekTo(double seconds)
{
    const QByteArray text = QByteArray::number(seconds, 'f', 6);
    const char* seek[] = {"seek", text.constData(), "absolute+exact", nullptr};
    if (mpv_command(mpv_.get(), seek) >= 0)
        pendingSeek_ = seconds;
}

int MpvMediaPlayer::playState() const
{
    return loaded_ || loading_ ? state_ : Closed;
}

void MpvMediaPlayer::setVolume(int hundredthsOfDecibel)
{
    volume_ = hundredthsOfDecibel;
    if (!mpv_)
        return;
    // mpv may carry out asynchronous requests out of order, so only one volume change is on its
    // way at a time; the newest level follows when it is answered.
    volumeWaiting_ = true;
    if (!volumeOnItsWay_)
        sendVolume();
}

void MpvMediaPlayer::sendVolume()
{
    volumeWaiting_ = false;
    volumeOnItsWay_ = true;
    double percent = mpvVolumeFor(volume_);
    if (mpv_set_property_async(mpv_.get(), VolumeReply, "volume", MPV_FORMAT_DOUBLE, &percent) < 0)
        volumeOnItsWay_ = false;
}

double MpvMediaPlayer::outputVolume() const
{
    return mpv_ ? readDouble(mpv_.get(), "volume", -1.0) : -1.0;
}

void MpvMediaPlayer::setPaused(bool paused)
{
    int flag = paused ? 1 : 0;
    mpv_set_property(mpv_.get(), "pause", MPV_FORMAT_FLAG, &flag);
}

// While the file loads only the state is noted: mpv stays paused until the load has applied
// the position asked for, so that no sound from the file's start is heard.
void MpvMediaPlayer::play()
{
    if (!loaded_ && !loading_)
        return;
    if (loaded_)
        setPaused(false);
    state_ = Playing;
}

void MpvMediaPlayer::pause()
{
    if ((!loaded_ && !loading_) || state_ != Playing)
        return;
    if (loaded_)
        setPaused(true);
    state_ = Paused;
}

void MpvMediaPlayer::stop()
{
    if (!loaded_ && !loading_)
        return;
    if (loaded_)
        setPaused(true);
    state_ = Stopped;
}
