/*
 * Turns the export command's arguments into export settings, then runs the export without a
 * window. parse gathers the two file names and each valued option into a table, checking only that
 * numeric values look like numbers. It then reads the look file beside the list, applies takeLook
 * and then takeVideo over it, and ends with the settings' own check of the whole. run needs a
 * successful parse first: it loads the list, refuses an existing output unless overwriting, prints
 * the notes parse gathered, and exports with termination signals as the cancel flag.
 */
#include "ExportCommandLine.h"

#include "export/VideoExport.h"
#include "platform/TerminationSignals.h"
#include "viewer/ShowLookFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <cstdio>

namespace
{

// Messages go to standard error, one a line, in the local 8-bit encoding, so standard output
// carries nothing.
void printLine(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// How an option's value is read before its meaning is looked at.
enum class ValueKind { Whole, Rate, Word };

// Every option that takes a value, with how parse checks that value; any other argument starting
// with "--" except --overwrite is refused as unknown. The table is built once, on the first call.
const QHash<QString, ValueKind>& valuedOptions()
{
    static const QHash<QString, ValueKind> options{
        {QStringLiteral("--style"), ValueKind::Whole},
        {QStringLiteral("--size"), ValueKind::Whole},
        {QStringLiteral("--width"), ValueKind::Whole},
        {QStringLiteral("--height"), ValueKind::Whole},
        {QStringLiteral("--fps"), ValueKind::Rate},
        {QStringLiteral("--preset"), ValueKind::Word},
        {QStringLiteral("--quality"), ValueKind::Word},
        {QStringLiteral("--transition"), ValueKind::Word},
        {QStringLiteral("--transition-seconds"), ValueKind::Word},
        {QStringLiteral("--motion"), ValueKind::Word},
        {QStringLiteral("--pace"), ValueKind::Word}};
    return options;
}

// Lets a rate such as "29.97" or "27.5" pass the first check; whether it names a rate the export
// takes is decided later, in takeVideo.
bool isDecimal(const QString& text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

// Only the form is checked here: a Whole value must read as an int, so "--style 2.5" is refused in
// parse, while a Word value always passes and its meaning is judged in takeLook or takeVideo.
bool isNumber(const QString& text, ValueKind kind)
{
    bool ok = false;
    if (kind == ValueKind::Whole)
        text.toInt(&ok);
    else if (kind == ValueKind::Rate)
        ok = ExportSettings::FrameRate::parse(text).has_value() || isDecimal(text);
    else
        ok = true;
    return ok;
}

// Joins the entries' name fields as a list for a message, such as "draft, standard, high or best"
// from the qualities.
template <typename Names> QString namesOf(const Names& names)
{
    QStringList words;
    for (const auto& name : names)
        words.append(QString::fromLatin1(name.name));
    const QString last = words.takeLast();
    return words.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

} // namespace

QString ExportCommandLine::usage()
{
    return QStringLiteral(
        "usage: vistamare --export-video LIST.lst OUT.mp4 [options]\n"
        "  --style N        orientation style 1 to 6 (1)\n"
        "  --size N         1 Full Size Centered, 2 Best Fit, 3 Fit To Orientation Style (3)\n"
        "  --transition T   none, dissolve, fade (through black) or push (none)\n"
        "  --transition-seconds S   how long a transition lasts, 0.2 to 3 (1)\n"
        "  --motion on|off  gentle pan and zoom over each picture (off)\n"
        "  --pace S         seconds a picture of a show without music, 0.2 to 3600 (1)\n"
        "  --preset P       720p, 1080p, 4k (3840 x 2160), vertical (1080 x 1920) or square\n"
        "                   (1080 x 1080)\n"
        "  --width W, --height H   a free size in even pixels (1920 x 1080)\n"
        "  --fps F          frames a second: a whole number, 23.976 or 29.97 (30)\n"
        "  --quality Q      draft, standard, high or best (high)\n"
        "  --overwrite      replace OUT.mp4 when it exists\n"
        "The show's look starts from LIST.lst.show when there is one; the options above\n"
        "override it.");
}

// On failure the reason goes to error, and settings_ may already hold some of the values taken.
bool ExportCommandLine::parse(const QStringList& arguments, QString* error)
{
    // Stores the reason only when the caller gave somewhere to put it, and always yields false so
    // each check can end with return fail(...).
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QStringList positional;
    QHash<QString, QString> given;
    // Only arguments after --export-video are read; when it is absent, indexOf gives -1 and the
    // scan starts at the first argument.
    for (int k = arguments.indexOf(QLatin1String(Option)) + 1; k < arguments.size(); ++k) {
        const QString& argument = arguments.at(k);
        // Anything not starting with "--" counts as a file name, so a negative number or a
        // single-dash word becomes a third positional argument and fails the count below.
        if (!argument.startsWith(QLatin1String("--"))) {
            positional.append(argument);
            continue;
        }
        if (argument == QLatin1String("--overwrite")) {
            overwrite_ = true;
            continue;
        }
        const auto option = valuedOptions().constFind(argument);
        if (option == valuedOptions().cend())
            return fail(QStringLiteral("Unknown option %1.").arg(argument));
        const bool number = *option != ValueKind::Word;
        if (k + 1 >= arguments.size())
            return fail(
                QStringLiteral("%1 needs a %2.")
                    .arg(argument, number ? QStringLiteral("number") : QStringLiteral("value")));
        // The value is consumed with ++k so it is not read again as an argument; it may itself
        // start with "--".
        const QString& value = arguments.at(++k);
        if (!isNumber(value, *option))
            return fail(QStringLiteral("%1 needs a number, not \"%2\".").arg(argument, value));
        // A repeated option replaces the earlier value: the last one given wins.
        given.insert(argument, value);
    }
    // Exactly the play list and the output file, in that order.
    if (positional.size() != 2)
        return fail(QStringLiteral("Give a play list and an output file."));
    playlist_ = positional.at(0);
    settings_.outputPath = positional.at(1);
    settings_.playlistPath = playlist_;

    // The look kept beside the list is where the show starts; the command line changes it.
    QString lookError;
    // A look file that cannot be read does not stop the export: the reason becomes a note that run
    // prints as a warning.
    settings_.look = ShowLookFile::readBeside(playlist_, settings_.look, &lookError);
    if (!lookError.isEmpty())
        notes_.append(
            QStringLiteral("The show's look file %1 was not read: %2")
                .arg(QDir::toNativeSeparators(ShowLookFile::pathBeside(playlist_)), lookError));
    // Look options go before video options, both after the look file, so the command line
    // overrides it.
    if (const QString problem = takeLook(given); !problem.isEmpty())
        return fail(problem);
    if (const QString problem = takeVideo(given); !problem.isEmpty())
        return fail(problem);
    // The last check covers what the take functions leave alone, such as a look file's Full Size
    // Centered kept together with a --style other than 1 when --size 1 is also given.
    const QString problem = settings_.problem();
    return problem.isEmpty() || fail(problem);
}

QString ExportCommandLine::takeLook(const QHash<QString, QString>& given)
{
    ShowLook& look = settings_.look;
    const bool newStyle = given.contains(QStringLiteral("--style"));
    const bool newSize = given.contains(QStringLiteral("--size"));
    const int styleNumber = newStyle ? given.value(QStringLiteral("--style")).toInt() : look.style;
    int sizeNumber = newSize ? given.value(QStringLiteral("--size")).toInt() : int(look.size);
    // A style given here outranks the look file's Full Size Centered, which only style 1 has.
    if (newStyle && !newSize && styleNumber != StageGeometry::OneBox &&
        look.size == StageGeometry::Size::FullSizeCentered)
        sizeNumber = int(StageGeometry::Size::FitToOrientationStyle);
    // Both numbers are stored only when each is in range; otherwise the look keeps its style and
    // size and the reason is returned.
    if (QString problem = settings_.takeStyleAndSize(styleNumber, sizeNumber); !problem.isEmpty())
        return problem;

    // value() gives a null string when the option was not given, so isNull tells an absent option
    // from one given an empty value, which reaches the name lookup and is refused there.
    if (const QString name = given.value(QStringLiteral("--transition")); !name.isNull()) {
        const auto transition = ShowLookFile::transitionNamed(name);
        if (!transition)
            return QStringLiteral("--transition takes none, dissolve, fade or push, not \"%1\".")
                .arg(name);
        look.transition = *transition;
    }
    if (const QString text = given.value(QStringLiteral("--transition-seconds")); !text.isNull()) {
        // The seconds are read and held to the allowed range in one step; text outside it yields
        // nothing and the message gives the range.
        const auto seconds = ShowLookFile::secondsNamed(text, ShowLook::ShortestTransition,
                                                        ShowLook::LongestTransition);
        if (!seconds)
            return QStringLiteral("A transition lasts %1 to %2 seconds, not \"%3\".")
                .arg(ShowLook::ShortestTransition)
                .arg(ShowLook::LongestTransition)
                .arg(text);
        look.transitionSeconds = *seconds;
    }
    if (const QString text = given.value(QStringLiteral("--motion")); !text.isNull()) {
        const auto motion = ShowLookFile::switchNamed(text);
        if (!motion)
            return QStringLiteral("--motion takes on or off, not \"%1\".").arg(text);
        look.motion = *motion;
    }
    if (const QString text = given.value(QStringLiteral("--pace")); !text.isNull()) {
        const auto pace =
            ShowLookFile::secondsNamed(text, ShowLook::ShortestPace, ShowLook::LongestPace);
        if (!pace)
            return QStringLiteral("The pace is %1 to %2 seconds a picture, not \"%3\".")
                .arg(ShowLook::ShortestPace)
                .arg(ShowLook::LongestPace)
                .arg(text);
        look.paceSeconds = *pace;
    }
    // An empty string means every given look option was taken.
    return {};
}

QString ExportCommandLine::takeVideo(const QHash<QString, QString>& given)
{
    // Either side alone counts as a free size, so --width with --preset is refused too.
    const bool freeSize =
        given.contains(QStringLiteral("--width")) || given.contains(QStringLiteral("--height"));
    if (const QString name = given.value(QStringLiteral("--preset")); !name.isNull()) {
        if (freeSize)
            return QStringLiteral("Give either --preset or --width and --height, not both.");
        const ExportSettings::Preset* preset = ExportSettings::presetNamed(name);
        if (!preset)
            return QStringLiteral("--preset takes %1, not \"%2\".")
                .arg(namesOf(ExportSettings::presets()), name);
        // The preset sets both sides; any lone --width or --height below would then override one
        // of them, but both together with a preset were refused above.
        settings_.width = preset->width;
        settings_.height = preset->height;
    }
    // Width and height are only stored here; evenness and range are checked by problem() at the
    // end of parse.
    if (given.contains(QStringLiteral("--width")))
        settings_.width = given.value(QStringLiteral("--width")).toInt();
    if (given.contains(QStringLiteral("--height")))
        settings_.height = given.value(QStringLiteral("--height")).toInt();
    // Only FrameRate::parse decides the rate: "29.97" becomes 30000/1001, while "27.5" is refused,
    // since the nearest NTSC rate, about 27.972, is more than 0.005 away.
    if (const QString text = given.value(QStringLiteral("--fps")); !text.isNull()) {
        const auto rate = ExportSettings::FrameRate::parse(text);
        if (!rate)
            return QStringLiteral("The frame rate is a whole number of frames a second or an "
                                  "NTSC rate such as 23.976 or 29.97, not \"%1\".")
                .arg(text);
        settings_.fps = *rate;
    }
    if (const QString name = given.value(QStringLiteral("--quality")); !name.isNull()) {
        // Quality names match without regard to case, so "High" is taken as high.
        const auto quality = ExportSettings::qualityNamed(name);
        if (!quality)
            return QStringLiteral("--quality takes %1, not \"%2\".")
                .arg(namesOf(ExportSettings::qualities()), name);
        settings_.quality = *quality;
    }
    return {};
}

// Needs a successful parse first; the statuses are 0 on success, 1 on any failure, or the signal's
// own status when interrupted.
int ExportCommandLine::run() const
{
    ViewerState show;
    QString error;
    // The play list is loaded before the output is looked at, so a bad list is reported even when
    // the output exists.
    if (!VideoExport::loadPlaylist(playlist_, show, &error)) {
        printLine(error);
        return 1;
    }
    const QFileInfo target(settings_.outputPath);
    // isSymLink catches a link whose target is gone, which exists() reports as absent, so it is
    // not replaced without --overwrite either.
    if ((target.exists() || target.isSymLink()) && !overwrite_) {
        printLine(QStringLiteral("%1 exists already: nothing was written. Add --overwrite to "
                                 "replace it.")
                      .arg(QDir::toNativeSeparators(settings_.outputPath)));
        return 1;
    }
    // The notes are printed only once the export is about to start.
    for (const QString& note : notes_)
        printLine(QStringLiteral("warning: ") + note);
    // The handlers go in before the job so a Ctrl+C at any point sets the flag the job polls; the
    // job gets no progress callback.
    TerminationSignals::install();
    VideoExport job(show, settings_);
    const VideoExport::Result result = job.run({}, TerminationSignals::requested());
    for (const QString& warning : result.warnings)
        printLine(QStringLiteral("warning: ") + warning);
    if (result.cancelled) {
        printLine(QStringLiteral("Interrupted: the export stopped and removed its unfinished "
                                 "file; no video was written."));
        return TerminationSignals::exitStatus();
    }
    if (!result.ok) {
        printLine(result.error);
        return 1;
    }
    return 0;
}
