/*
 * Splits seconds into the figures of the time labels and writes them. Every entry point passes its
 * input through usable first, so each figure is computed from a finite value between 0 and the
 * cap.
 */
#include "SongTime.h"

#include "common/Numbers.h"

#include <cmath>

namespace SongTime
{
namespace
{

// Song times stay far below ten hours; a corrupt or infinite value must not overflow a figure.
float usable(float seconds)
{
    if (!std::isfinite(seconds) || seconds < 0.0f)
        return 0.0f;
    // The cap keeps wholeHours at 546 at most, well inside qint16.
    return std::min(seconds, 32767.0f * 60.0f);
}

qint16 wholeHours(float s)
{
    return qint16(std::trunc(s / 3600.0f));
}

qint16 minutesOfHour(float s)
{
    return qint16(std::trunc(std::fmod(s / 60.0f, 60.0f)));
}

qint16 secondsOfMinute(float s)
{
    return qint16(std::trunc(std::fmod(s, 60.0f)));
}

float fractionOf(float s)
{
    return s - std::trunc(s);
}

} // namespace

TimeParts splitTime(float seconds)
{
    const float s = usable(seconds);
    TimeParts parts{wholeHours(s), minutesOfHour(s), secondsOfMinute(s), 0};
    const qint64 tenths = Numbers::roundHalfEven(double(fractionOf(s) * 10.0f));
    // A fraction of 0.96 gives 9.6 tenths, which rounds to 10 and is stored as 95.
    parts.fraction = qint16(tenths == 10 ? 95 : tenths);
    return parts;
}

QString labelNumber(qint64 value)
{
    const QString digits = QString::number(value);
    // 5 is written with a leading space, -3 without one.
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

QString partsText(const TimeParts& parts)
{
    return labelNumber(parts.hours) + QLatin1Char('.') + labelNumber(parts.minutes) +
           QLatin1Char('.') + labelNumber(parts.seconds) + QLatin1Char('.') +
           labelNumber(parts.fraction);
}

QString songTimeText(const PictureTimeRecord& record)
{
    return QStringLiteral("Song ") + labelNumber(qint64(record.songIndex) + 1) +
           QStringLiteral(": ") + partsText(splitTime(float(record.time)));
}

TimeParts positionParts(float t, float currentPosition)
{
    const float p = usable(t != 0.0f ? t : currentPosition);
    TimeParts parts{wholeHours(p), minutesOfHour(p), 0, 0};
    if (t != 0.0f) {
        // Rounded seconds of t: 75.4 gives minutes 1 and seconds 75 % 60 = 15, with no fraction.
        parts.seconds = qint16(Numbers::roundHalfEven(double(usable(t))) % 60);
    } else {
        parts.seconds = secondsOfMinute(p);
        // Hundredths are truncated: a position of 3.456 shows 3 seconds and fraction 45.
        parts.fraction = qint16(std::trunc(fractionOf(p) * 100.0f));
    }
    return parts;
}

QString lengthText(float duration)
{
    const float d = usable(duration);
    const TimeParts parts{wholeHours(d), minutesOfHour(d), secondsOfMinute(d),
                          qint16(std::trunc(fractionOf(d) * 10.0f))};
    return QLatin1Char('\\') + partsText(parts);
}

} // namespace SongTime
