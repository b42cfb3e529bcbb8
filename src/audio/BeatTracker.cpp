#include "BeatTracker.h"

#include "audio/SongDecoder.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace BeatTracker
{
namespace
{

struct TempoDeleter {
    void operator()(aubio_tempo_t* tempo) const { del_aubio_tempo(tempo); }
};
struct VectorDeleter {
    void operator()(fvec_t* vector) const { del_fvec(vector); }
};
struct FftDeleter {
    void operator()(aubio_fft_t* fft) const { del_aubio_fft(fft); }
};

// How strongly a sound starts at each step: what each band of the spectrum gains over the step
// before. A held chord gains nothing, a drum or a new note a lot. Only the bands' sizes are
// needed, not their phases, which would cost as much again.
class Rise
{
public:
    Rise()
        : fft_(new_aubio_fft(Window)), frame_(new_fvec(Window)), spectrum_(new_fvec(Window)),
          recent_(Window, 0.0f), window_(Window), previous_(Window / 2 + 1, 0.0f)
    {
        constexpr double Pi = 3.14159265358979323846;
        for (int i = 0; i < Window; ++i)
            window_[size_t(i)] = float(0.5 - 0.5 * std::cos(2 * Pi * i / Window));
    }
    bool ready() const { return fft_ && frame_ && spectrum_; }

    float next(const float* step)
    {
        std::copy(recent_.begin() + Hop, recent_.end(), recent_.begin());
        std::copy(step, step + Hop, recent_.end() - Hop);
        for (int i = 0; i < Window; ++i)
            frame_->data[i] = recent_[size_t(i)] * window_[size_t(i)];
        aubio_fft_do_complex(fft_.get(), frame_.get(), spectrum_.get());
        // The spectrum comes as the real parts from 0 to half the window, then the imaginary
        // ones back down from just below half the window to 1.
        const float* bands = spectrum_->data;
        float gained = 0;
        for (int j = 0; j <= Window / 2; ++j) {
            const float re = bands[j];
            const float im = j == 0 || j == Window / 2 ? 0.0f : bands[Window - j];
            const float level = std::sqrt(re * re + im * im);
            gained += std::max(0.0f, level - previous_[size_t(j)]);
            previous_[size_t(j)] = level;
        }
        return gained;
    }

private:
    std::unique_ptr<aubio_fft_t, FftDeleter> fft_;
    std::unique_ptr<fvec_t, VectorDeleter> frame_;
    std::unique_ptr<fvec_t, VectorDeleter> spectrum_;
    std::vector<float> recent_;
    std::vector<float> window_;
    std::vector<float> previous_;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// A pulse is steady when nearly every interval between beats is within a tenth of the usual one:
// then counting four from the strongest beats gives the bars.
bool steadyPulse(const QList<double>& times, double interval)
{
    if (times.size() < 8 || interval <= 0)
        return false;
    qsizetype steady = 0;
    for (qsizetype i = 1; i < times.size(); ++i) {
        if (std::abs(times.at(i) - times.at(i - 1) - interval) <= interval * 0.1)
            ++steady;
    }
    return steady >= (times.size() - 1) * 8 / 10;
}

constexpr double StepSeconds = double(Hop) / AnalysisRate;

// How strongly the sound rises at a moment: the greatest rise within two steps of it.
float strengthAt(const std::vector<float>& rise, double seconds)
{
    const qint64 step = std::llround(seconds / StepSeconds);
    float strongest = 0;
    for (qint64 s = std::max<qint64>(0, step - 2);
         s <= std::min<qint64>(qint64(rise.size()) - 1, step + 2); ++s)
        strongest = std::max(strongest, rise.at(size_t(s)));
    return strongest;
}

// The moment of the strongest rise within reach seconds of a moment, and its strength.
struct Onset {
    double time = 0;
    float strength = 0;
};
Onset strongestNear(const std::vector<float>& rise, double seconds, double reach)
{
    const qint64 from = std::max<qint64>(0, std::llround((seconds - reach) / StepSeconds));
    const qint64 to =
        std::min<qint64>(qint64(rise.size()) - 1, std::llround((seconds + reach) / StepSeconds));
    Onset best{seconds, 0};
    for (qint64 s = from; s <= to; ++s) {
        if (rise.at(size_t(s)) > best.strength)
            best = Onset{double(s) * StepSeconds, rise.at(size_t(s))};
    }
    return best;
}

QList<float> strengthsAt(const std::vector<float>& rise, const QList<double>& times)
{
    QList<float> strengths;
    strengths.reserve(times.size());
    for (const double t : times)
        strengths.append(strengthAt(rise, t));
    return strengths;
}

double medianInterval(const QList<double>& times)
{
    std::vector<double> intervals;
    for (qsizetype i = 1; i < times.size(); ++i)
        intervals.push_back(times.at(i) - times.at(i - 1));
    return median(intervals);
}

// The tracker starts from a pulse near 120 a minute, takes some seconds to follow a change of
// tempo, and may hold on to twice or half the song's own pulse; the sound itself tells where it
// went wrong. A weak beat between two strong ones is a beat counted twice as fast; a weak beat
// near a strong rise of the sound is a beat the tracker has not yet found the place of; a pulse
// whose middles sound a quarter as loud as its beats, where nothing sounds between them, is twice
// as fast. Gaps the tracker left, and the music before its first beat and after its last, are
// filled where the sound rises on the pulse. A weak beat with no strong sound near it stays: the
// music is quiet there, not off the beat.
void correctBeats(QList<double>& times, const std::vector<float>& rise, double songEnd)
{
    if (times.size() < 4)
        return;
    const QList<float> strengths = strengthsAt(rise, times);
    std::vector<double> sorted(strengths.begin(), strengths.end());
    const double typical = median(sorted);
    if (typical <= 0)
        return;
    const double silent = typical * 0.1;
    const double strong = typical * 0.5;
    const double weak = typical * 0.3;
    double interval = medianInterval(times);
    QList<double> kept;
    for (qsizetype i = 0; i < times.size(); ++i) {
        const double t = times.at(i);
        if (strengths.at(i) < silent)
            continue;
        if (strengths.at(i) >= weak) {
            kept.append(t);
            continue;
        }
        const bool between = i > 0 && i + 1 < times.size() && strengths.at(i - 1) >= strong &&
                             strengths.at(i + 1) >= strong;
        if (between || strongestNear(rise, t, interval * 0.5).strength >= strong)
            continue;
        kept.append(t);
    }
    times = kept;
    if (times.size() < 4)
        return;
    interval = medianInterval(times);
    // The sound half way between the beats, and a quarter and three quarters of the way: a
    // pulse twice as fast sounds in the middles and not in the quarters; a song busy all the time
    // sounds in both.
    std::vector<double> middles;
    std::vector<double> quarters;
    for (qsizetype i = 1; i < times.size(); ++i) {
        const double gap = times.at(i) - times.at(i - 1);
        if (std::abs(gap - interval) <= interval * 0.15) {
            middles.push_back(strengthAt(rise, times.at(i - 1) + gap / 2));
            quarters.push_back(strengthAt(rise, times.at(i - 1) + gap / 4));
            quarters.push_back(strengthAt(rise, times.at(i - 1) + gap * 3 / 4));
        }
    }
    // Twice as fast only up to 200 a minute: faster, a pulse whose middles sound is the song's
    // eighths, not its beats.
    // The beats the filling looks for must sound this much: with the pulse doubled, half as
    // much as its middles do, which may be the softer drum.
    double enough = weak;
    if (!middles.empty() && median(middles) >= typical * 0.25 &&
        median(middles) >= 3 * median(quarters) && interval / 2 >= 0.3) {
        interval /= 2;
        enough = std::min(weak, median(middles) * 0.5);
    }
    // A beat put where the sound rises strongly within reach of it: this close, it is the beat.
    const double reach = std::min(0.05, interval * 0.2);
    const auto onPulse = [&](double t, QList<double>& into) {
        const Onset onset = strongestNear(rise, t, reach);
        if (onset.strength >= enough && (into.isEmpty() || onset.time > into.last() + interval / 2))
            into.append(onset.time);
    };
    QList<double> filled;
    filled.append(times.first());
    for (qsizetype i = 1; i < times.size(); ++i) {
        // After a change of tempo the beats that follow the gap tell its pulse.
        std::vector<double> after;
        for (qsizetype j = i + 1; j < std::min(times.size(), i + 5); ++j)
            after.push_back(times.at(j) - times.at(j - 1));
        const double local =
            after.size() >= 2 && median(after) < interval * 1.5 && median(after) > interval * 0.6
                ? median(after)
                : interval;
        const double parts = std::round((times.at(i) - filled.last()) / local);
        for (int k = 1; k < int(parts); ++k)
            onPulse(filled.last() + local, filled);
        if (times.at(i) > filled.last() + interval / 2)
            filled.append(times.at(i));
    }
    QList<double> before;
    for (double t = filled.first() - interval; t >= 0; t -= interval) {
        const Onset onset = strongestNear(rise, t, reach);
        if (onset.strength < enough)
            break;
        before.prepend(onset.time);
        t = onset.time;
    }
    for (double t = filled.last() + interval; t < songEnd; t = filled.last() + interval) {
        const qsizetype was = filled.size();
        onPulse(t, filled);
        if (filled.size() == was)
            break;
    }
    times = before + filled;
}

// How regularly the sound rises at the beats' pace: the correlation of the rise with itself a
// beat later, 1 for a pulse that repeats exactly, near 0 for a held tone or noise, in which the
// tracker still finds a pulse of its own.
double pulseStrength(const std::vector<float>& rise, double interval)
{
    if (rise.size() < 16 || interval <= 0)
        return 0;
    double mean = 0;
    for (const float value : rise)
        mean += value;
    mean /= double(rise.size());
    double spread = 0;
    for (const float value : rise)
        spread += (value - mean) * (value - mean);
    if (spread <= 0)
        return 0;
    double best = 0;
    const double steps = std::round(interval / StepSeconds);
    for (int near = -1; near <= 1; ++near) {
        const auto lag = size_t(std::max(1.0, steps + near));
        double together = 0;
        for (size_t i = 0; i + lag < rise.size(); ++i)
            together += (rise[i] - mean) * (rise[i + lag] - mean);
        best = std::max(best, together / spread);
    }
    return best;
}

// Below this a song has no beat to place pictures on: its sound is held or random. Music with a
// pulse, however soft, measured 0.27 and more; a held tone 0.00 and pink noise 0.01.
constexpr double LeastPulse = 0.1;

} // namespace

void describe(SongBeats& beats, const QList<float>& strengths)
{
    std::vector<double> intervals;
    for (qsizetype i = 1; i < beats.times.size(); ++i)
        intervals.push_back(beats.times.at(i) - beats.times.at(i - 1));
    const double usual = median(intervals);
    // The tracker works in steps of 512 samples, so each interval is off by up to half a step;
    // their mean, over the intervals near the usual one, is not.
    double sum = 0;
    int counted = 0;
    for (const double interval : intervals) {
        if (std::abs(interval - usual) <= usual * 0.1) {
            sum += interval;
            ++counted;
        }
    }
    const double interval = counted > 0 ? sum / counted : usual;
    beats.bpm = interval > 0 ? 60.0 / interval : 0;
    beats.downbeat = -1;
    if (!steadyPulse(beats.times, interval) || strengths.size() != beats.times.size())
        return;
    // The first beat of a bar is the one most often accented: of the four ways to count the bar,
    // the one whose first beats are the loudest in sum.
    double best = -1;
    for (int phase = 0; phase < 4; ++phase) {
        double sum = 0;
        for (qsizetype i = phase; i < strengths.size(); i += 4)
            sum += strengths.at(i);
        if (sum > best * 1.0001) {
            best = sum;
            beats.downbeat = phase;
        }
    }
}

bool analyse(const QString& path, SongBeats& beats, QString* error,
             const std::function<bool()>& cancelled)
{
    beats = {};
    SongDecoder decoder(AnalysisRate, 1);
    if (!decoder.open(path, error))
        return false;
    std::unique_ptr<aubio_tempo_t, TempoDeleter> tempo(
        new_aubio_tempo("default", Window, Hop, AnalysisRate));
    std::unique_ptr<fvec_t, VectorDeleter> input(new_fvec(Hop));
    std::unique_ptr<fvec_t, VectorDeleter> found(new_fvec(1));
    Rise onsets;
    if (!tempo || !input || !found || !onsets.ready()) {
        if (error)
            *error = QStringLiteral("out of memory");
        return false;
    }
    // The tracker drops a beat it predicts in a step quieter than its silence level, and a click
    // track is silent between its clicks: no step is that quiet now, the noise added below
    // keeping even digital silence above it.
    aubio_tempo_set_silence(tempo.get(), -200);
    std::vector<float> rise;
    // Room for the song as its header tells its length, up to a few hours: a damaged header
    // claiming years must not take the memory at once.
    rise.reserve(size_t(std::clamp(decoder.duration(), 0.0, 4 * 3600.0) * AnalysisRate / Hop) + 16);
    uint32_t noise = 1;
    int steps = 0;
    for (;;) {
        if (cancelled && (steps % 256) == 0 && cancelled()) {
            if (error)
                *error = QStringLiteral("cancelled");
            return false;
        }
        const int read = decoder.read(input->data, Hop);
        if (read <= 0)
            break;
        std::fill(input->data + read, input->data + Hop, 0.0f);
        // A whisper of noise, 94 dB down, below anything audible: digital silence has no level
        // the tracker can compare.
        for (int i = 0; i < Hop; ++i) {
            noise = noise * 1664525u + 1013904223u;
            input->data[i] += float(int32_t(noise)) * 1e-14f;
        }
        rise.push_back(onsets.next(input->data));
        aubio_tempo_do(tempo.get(), input.get(), found.get());
        if (found->data[0] != 0) {
            const double at = double(aubio_tempo_get_last_s(tempo.get()));
            if (at >= 0 && (beats.times.isEmpty() || at > beats.times.last()))
                beats.times.append(at);
        }
        ++steps;
        if (read < Hop)
            break;
    }
    correctBeats(beats.times, rise, double(rise.size()) * StepSeconds);
    if (pulseStrength(rise, medianInterval(beats.times)) < LeastPulse)
        beats.times.clear();
    describe(beats, strengthsAt(rise, beats.times));
    return true;
}

} // namespace BeatTracker
