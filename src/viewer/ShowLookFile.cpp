/*
 * Reads and writes a show's look as key=value text. parse() starts from the given defaults and
 * overrides one field for each line it understands. format() writes all seven keys back.
 * readBeside() and writeBeside() wrap these around the ".show" file next to a play list. Each
 * value is checked by wholeNumber, switchNamed, transitionNamed or secondsNamed, which return
 * nullopt on bad input so the earlier value stays. One table gives the transition names for
 * reading and writing alike, so the two always agree.
 */
#include "ShowLookFile.h"

#include "common/AtomicFile.h"
#include "common/TextFile.h"

#include <QFileInfo>
#include <QIODevice>
#include <cmath>

namespace ShowLookFile
{

namespace
{

// parse() lower-cases a key before comparing it, so these names must stay lower-case.
const QString StyleKey = QStringLiteral("style");
const QString SizeKey = QStringLiteral("size");
const QString NewPicturesKey = QStringLiteral("new-pictures");
const QString TransitionKey = QStringLiteral("transition");
const QString TransitionSecondsKey = QStringLiteral("transition-seconds");
const QString MotionKey = QStringLiteral("motion");
const QString PaceKey = QStringLiteral("pace");

struct TransitionText {
    const char* name;
    ShowLook::Transition transition;
};
// Both directions search this table and the first match wins. A name added here is read and
// written at once.
constexpr TransitionText Transitions[] = {{"none", ShowLook::Transition::None},
                                          {"dissolve", ShowLook::Transition::Dissolve},
                                          {"fade", ShowLook::Transition::FadeThroughBlack},
                                          {"push", ShowLook::Transition::Push}};

std::optional<int> wholeNumber(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // ok is false for text that is not an integer, such as "2.5". With low 1 and high 4, "5" also
    // gives nullopt.
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

QString secondsText(double seconds)
{
    // Six significant digits without trailing zeros: 1.5 is written "1.5" and 3600 is written
    // "3600".
    return QString::number(seconds, 'g', 6);
}

QString switchText(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

} // namespace

QString pathBeside(const QString& listPath)
{
    return listPath + QStringLiteral(".show");
}

QString transitionName(ShowLook::Transition transition)
{
    for (const TransitionText& text : Transitions)
        if (text.transition == transition)
            return QString::fromLatin1(text.name);
    // Reached only for a value missing from the table.
    return QStringLiteral("none");
}

std::optional<ShowLook::Transition> transitionNamed(const QString& name)
{
    for (const TransitionText& text : Transitions)
        if (name.compare(QLatin1String(text.name), Qt::CaseInsensitive) == 0)
            return text.transition;
    return std::nullopt;
}

std::optional<bool> switchNamed(const QString& name)
{
    // Lower-casing lets "Yes" or "ON" be read. Any other word, empty text included, gives nullopt.
    const QString word = name.toLower();
    if (word == QLatin1String("on") || word == QLatin1String("yes") ||
        word == QLatin1String("true") || word == QLatin1String("1"))
        return true;
    if (word == QLatin1String("off") || word == QLatin1String("no") ||
        word == QLatin1String("false") || word == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<double> secondsNamed(const QString& text, double low, double high)
{
    bool ok = false;
    // QString::toDouble reads the C locale: "1.5" everywhere, never "1,5".
    const double value = text.toDouble(&ok);
    // The finiteness check turns away infinities and NaN. The bounds are inclusive: a pace of
    // "0.2" is kept and "0.1" is rejected.
    if (!ok || !std::isfinite(value) || value < low || value > high)
        return std::nullopt;
    return value;
}

ShowLook parse(const QStringList& lines, const ShowLook& defaults)
{
    ShowLook look = defaults;
    for (const QString& line : lines) {
        // The split is at the first '=', so a value may itself hold '='. Lines starting with '#',
        // and lines without '=', are skipped.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (line.trimmed().startsWith(QLatin1Char('#')) || equals < 0)
            continue;
        // Trimming and lower-casing let " Style = 2" match. A key given twice takes the last valid
        // value, and an unknown key matches no branch and is ignored.
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == StyleKey) {
            if (const auto style =
                    wholeNumber(value, StageGeometry::OneBox, StageGeometry::LastStyle))
                look.style = StageGeometry::Style(*style);
        } else if (key == SizeKey) {
            // Only the enum values from FullSizeCentered through FitToOrientationStyle, as whole
            // numbers, are accepted.
            if (const auto size = wholeNumber(value, int(StageGeometry::Size::FullSizeCentered),
                                              int(StageGeometry::Size::FitToOrientationStyle)))
                look.size = StageGeometry::Size(*size);
        } else if (key == NewPicturesKey) {
            look.newPictures = switchNamed(value).value_or(look.newPictures);
        } else if (key == TransitionKey) {
            look.transition = transitionNamed(value).value_or(look.transition);
        } else if (key == TransitionSecondsKey) {
            look.transitionSeconds =
                secondsNamed(value, ShowLook::ShortestTransition, ShowLook::LongestTransition)
                    .value_or(look.transitionSeconds);
        } else if (key == MotionKey) {
            look.motion = switchNamed(value).value_or(look.motion);
        } else if (key == PaceKey) {
            look.paceSeconds = secondsNamed(value, ShowLook::ShortestPace, ShowLook::LongestPace)
                                   .value_or(look.paceSeconds);
        }
    }
    // Full Size Centered exists for the one-box style only: a file that pairs it with another
    // style keeps the style and sizes the pictures as the defaults do, or fits them.
    if (look.size == StageGeometry::Size::FullSizeCentered && look.style != StageGeometry::OneBox)
        look.size = defaults.size == StageGeometry::Size::FullSizeCentered
                        ? StageGeometry::Size::FitToOrientationStyle
                        : defaults.size;
    // After the check above, FullSizeCentered is returned only with the OneBox style.
    return look;
}

QStringList format(const ShowLook& look)
{
    // Seven lines in a fixed order. The enums are written as whole numbers, the form wholeNumber()
    // reads back.
    return {StyleKey + QLatin1Char('=') + QString::number(int(look.style)),
            SizeKey + QLatin1Char('=') + QString::number(int(look.size)),
            NewPicturesKey + QLatin1Char('=') + switchText(look.newPictures),
            TransitionKey + QLatin1Char('=') + transitionName(look.transition),
            TransitionSecondsKey + QLatin1Char('=') + secondsText(look.transitionSeconds),
            MotionKey + QLatin1Char('=') + switchText(look.motion),
            PaceKey + QLatin1Char('=') + secondsText(look.paceSeconds)};
}

ShowLook readBeside(const QString& listPath, const ShowLook& defaults, QString* error)
{
    const QString path = pathBeside(listPath);
    // An empty list path gives the defaults without touching the disk. So does a missing look
    // file, and error is left as it was.
    if (listPath.isEmpty() || !QFileInfo::exists(path))
        return defaults;
    QStringList lines;
    // A file that exists but cannot be read also yields the defaults. readLines() is handed error
    // for the reason.
    if (!TextFile::readLines(path, lines, error))
        return defaults;
    return parse(lines, defaults);
}

bool writeBeside(const QString& listPath, const ShowLook& look, QString* error)
{
    // The lines are joined by newlines, with one more newline at the end, and encoded as UTF-8.
    const QByteArray content = format(look).join(QLatin1Char('\n')).toUtf8() + '\n';
    return AtomicFile::write(
        pathBeside(listPath),
        [&content](QIODevice& device) {
            // An empty string reports success. A short or failed write returns the device's error
            // text.
            return device.write(content) == content.size() ? QString() : device.errorString();
        },
        error);
}

} // namespace ShowLookFile
