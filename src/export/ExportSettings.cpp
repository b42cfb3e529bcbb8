#include "ExportSettings.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int MinimumSide = 16;
constexpr int MaximumSide = 7680;
constexpr int MaximumFps = 120;
// The NTSC rates run a thousandth slower than the whole rates they stand for.
constexpr int NtscOver = 1001;
constexpr int NtscFrames = 1000;

// What the video costs at each quality, in bits a pixel, measured at 1080p30 on the benchmark
// corpus's photograph-like pictures (bench/make-corpus.sh), whose fine grain makes them dearer
// than most photographs: a key frame (one every two seconds), a frame in which the picture moves
// (motion or a transition), and a frame in which nothing moves.
struct Cost {
    double keyFrame;
    double moving;
    double still;
};
Cost costOf(ExportSettings::Quality quality)
{
    switch (quality) {
    case ExportSettings::Quality::Draft:
        return {2.3, 0.01, 0.002};
    case ExportSettings::Quality::Standard:
        return {3.8, 0.03, 0.003};
    case ExportSettings::Quality::High:
        break;
    case ExportSettings::Quality::Best:
        return {7.1, 1.15, 0.005};
    }
    return {5.3, 0.45, 0.004};
}
constexpr double KeyFrameSeconds = 2;
constexpr double SoundBitsPerSecond = 192000;

// A number becomes a style or a size option only when it names one: anything else is refused
// before it is taken, never stored as a choice the viewer does not have.
bool namesStyle(int number)
{
    return number >= StageGeometry::OneBox && number <= StageGeometry::LastStyle;
}

bool namesSize(int number)
{
    return number >= int(StageGeometry::Size::FullSizeCentered) &&
           number <= int(StageGeometry::Size::FitToOrientationStyle);
}

QString styleAndSizeProblem(int styleNumber, int sizeNumber)
{
    if (!namesStyle(styleNumber))
        return QStringLiteral("The orientation style must be 1 to 6.");
    if (!namesSize(sizeNumber))
        return QStringLiteral("The size option must be 1 (Full Size Centered), 2 (Best Fit) or 3 "
                              "(Fit To Orientation Style).");
    return {};
}

} // namespace

QString ExportSettings::problem() const
{
    if (QString problem = styleAndSizeProblem(look.style, int(look.size)); !problem.isEmpty())
        return problem;
    if (look.size == StageGeometry::Size::FullSizeCentered && look.style != StageGeometry::OneBox)
        return QStringLiteral("Full Size Centered Works For Only Orientation Style 1");
    if (!takesSize(width, height))
        return QStringLiteral("The width and height must be even numbers of pixels from %1 to %2.")
            .arg(MinimumSide)
            .arg(MaximumSide);
    if (!fps.isTaken())
        return QStringLiteral("The frame rate must be 1 to %1 frames a second.").arg(MaximumFps);
    // Written as "not inside" so that a value that is no number at all is refused too.
    if (!(look.paceSeconds >= ShowLook::ShortestPace && look.paceSeconds <= ShowLook::LongestPace))
        return QStringLiteral("The pace must be %1 to %2 seconds a picture.")
            .arg(ShowLook::ShortestPace)
            .arg(ShowLook::LongestPace);
    if (!(look.transitionSeconds >= ShowLook::ShortestTransition &&
          look.transitionSeconds <= ShowLook::LongestTransition))
        return QStringLiteral("The transition must last %1 to %2 seconds.")
            .arg(ShowLook::ShortestTransition)
            .arg(ShowLook::LongestTransition);
    if (outputPath.isEmpty())
        return QStringLiteral("No output file was given.");
    return {};
}

QString ExportSettings::takeStyleAndSize(int styleNumber, int sizeNumber)
{
    QString problem = styleAndSizeProblem(styleNumber, sizeNumber);
    if (problem.isEmpty()) {
        look.style = StageGeometry::Style(styleNumber);
        look.size = StageGeometry::Size(sizeNumber);
    }
    return problem;
}

bool ExportSettings::takesSize(int width, int height)
{
    // The video's colour samples cover two by two pixels: odd sides cannot be encoded.
    return width >= MinimumSide && width <= MaximumSide && height >= MinimumSide &&
           height <= MaximumSide && width % 2 == 0 && height % 2 == 0;
}

bool ExportSettings::FrameRate::isTaken() const
{
    return frames >= 1 && seconds >= 1 && seconds <= NtscOver && perSecond() >= 1 &&
           perSecond() <= MaximumFps;
}

qint64 ExportSettings::FrameRate::framesIn(double length) const
{
    return std::llround(length * frames / seconds);
}

QString ExportSettings::FrameRate::text() const
{
    if (seconds == 1)
        return QString::number(frames);
    if (seconds == NtscOver) {
        QString text = QString::number(double(frames) / seconds, 'f', 3);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        return text;
    }
    return QStringLiteral("%1/%2").arg(frames).arg(seconds);
}

std::optional<ExportSettings::FrameRate> ExportSettings::FrameRate::parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    if (const qsizetype slash = trimmed.indexOf(QLatin1Char('/')); slash > 0) {
        bool over = false;
        const int frames = trimmed.left(slash).toInt(&ok);
        const int seconds = trimmed.mid(slash + 1).toInt(&over);
        if (!ok || !over || frames < 1 || seconds < 1)
            return std::nullopt;
        return FrameRate(frames, seconds);
    }
    if (const int whole = trimmed.toInt(&ok); ok)
        return FrameRate(whole);
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0 || value > 1e6)
        return std::nullopt;
    if (value == std::round(value))
        return FrameRate(int(value));
    // 23.976 and 29.97 are how people write 24000/1001 and 30000/1001: the figure they give is
    // that rate to the digits they give it.
    const int whole = int(std::lround(value * NtscOver / NtscFrames));
    if (whole > 0 && std::abs(double(whole) * NtscFrames / NtscOver - value) < 0.005)
        return FrameRate(whole * NtscFrames, NtscOver);
    return std::nullopt;
}

const QList<ExportSettings::FrameRate>& ExportSettings::commonRates()
{
    static const QList<FrameRate> rates{
        FrameRate(24000, NtscOver), 24, 25, FrameRate(30000, NtscOver), 30, 50, 60};
    return rates;
}

const QList<ExportSettings::QualityChoice>& ExportSettings::qualities()
{
    // Each step of six in the rate factor halves or doubles the file, roughly.
    static const QList<QualityChoice> choices{
        {Quality::Draft, "draft", "Draft (smallest file)", 28},
        {Quality::Standard, "standard", "Standard", 23},
        {Quality::High, "high", "High", 18},
        {Quality::Best, "best", "Best (largest file)", 14}};
    return choices;
}

std::optional<ExportSettings::Quality> ExportSettings::qualityNamed(const QString& name)
{
    for (const QualityChoice& choice : qualities())
        if (name.compare(QLatin1String(choice.name), Qt::CaseInsensitive) == 0)
            return choice.quality;
    return std::nullopt;
}

int ExportSettings::crfOf(Quality quality)
{
    for (const QualityChoice& choice : qualities())
        if (choice.quality == quality)
            return choice.crf;
    return 18;
}

const QList<ExportSettings::Preset>& ExportSettings::presets()
{
    static const QList<Preset> sizes{{"720p", "720p (1280 x 720)", 1280, 720},
                                     {"1080p", "1080p (1920 x 1080)", 1920, 1080},
                                     {"4k", "4K (3840 x 2160)", 3840, 2160},
                                     {"vertical", "Vertical (1080 x 1920)", 1080, 1920},
                                     {"square", "Square (1080 x 1080)", 1080, 1080}};
    return sizes;
}

const ExportSettings::Preset* ExportSettings::presetNamed(const QString& name)
{
    for (const Preset& preset : presets())
        if (name.compare(QLatin1String(preset.name), Qt::CaseInsensitive) == 0)
            return &preset;
    return nullptr;
}

const ExportSettings::Preset* ExportSettings::preset() const
{
    for (const Preset& preset : presets())
        if (preset.width == width && preset.height == height)
            return &preset;
    return nullptr;
}

qint64 ExportSettings::estimatedBytes(double showSeconds, bool withSound) const
{
    if (!(showSeconds > 0))
        return 0;
    const Cost cost = costOf(quality);
    // The share of the frames in which the picture moves: all of them with motion, the
    // transitions' share without.
    double moving = 0;
    if (look.motion)
        moving = 1;
    else if (look.transition != ShowLook::Transition::None)
        moving = std::min(1.0, look.transitionSeconds / std::max(look.paceSeconds, 0.2));
    const double pixels = double(width) * height;
    const double frameBits = fps.perSecond() * (moving * cost.moving + (1 - moving) * cost.still);
    const double bitsPerSecond = pixels * (cost.keyFrame / KeyFrameSeconds + frameBits) +
                                 (withSound ? SoundBitsPerSecond : 0);
    return qint64(bitsPerSecond * showSeconds / 8);
}
