#pragma once

#include "viewer/ShowLook.h"

#include <QString>
#include <QStringList>
#include <optional>

// A show's look kept beside its play list: "NAME.lst.show", a few "key=value" lines (style, size,
// new-pictures, transition, transition-seconds, motion, pace). The play list's own format never
// changes, so older copies of the program still read every list; a list without a look file
// plays with the defaults it is given. A line that is not understood (an unknown key, a value
// out of range, text that is no number) is passed over and the default kept, so a damaged or
// hand-edited file never stops a show.
namespace ShowLookFile
{

// The look file that belongs to a play list.
QString pathBeside(const QString& listPath);

// The look the lines describe, starting from defaults.
ShowLook parse(const QStringList& lines, const ShowLook& defaults);
// The lines of a look file, one key a line, every key written.
QStringList format(const ShowLook& look);

// The look kept beside the list, or defaults when there is none or it cannot be read (the reason
// in error then; a missing file is no error).
ShowLook readBeside(const QString& listPath, const ShowLook& defaults, QString* error = nullptr);
// Writes the look beside the list atomically: the old file stays whole when the write fails.
bool writeBeside(const QString& listPath, const ShowLook& look, QString* error = nullptr);

// The names the file and the command line give the transitions: none, dissolve, fade, push.
QString transitionName(ShowLook::Transition transition);
std::optional<ShowLook::Transition> transitionNamed(const QString& name);
// on / off (yes / no, true / false and 1 / 0 are read as well).
std::optional<bool> switchNamed(const QString& name);
// A number of seconds in [low, high], written with a point whatever the language of the desktop.
std::optional<double> secondsNamed(const QString& text, double low, double high);

} // namespace ShowLookFile
