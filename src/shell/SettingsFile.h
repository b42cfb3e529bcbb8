#pragma once

#include "shell/AppSettings.h"

#include <QStringList>

// The settings file: seven lines (eight with password protection on), numbers in the files'
// number format, read by the leading-number parse.
namespace SettingsFile
{

// Reads the settings. A file that does not exist at all is a fresh install: the designed values.
// A file that exists but is empty, short or unreadable gives empty lines for what is missing:
// geometry 0, both thumbnail options off, no password; the reason it could not be read is then
// in error (a settings file that is a pipe, a device or oversized is refused, not read).
AppSettings read(const QString& path, QString* error = nullptr);
// The same rules over lines already read (nullptr: the file does not exist).
AppSettings fromLines(const QStringList* lines);

QStringList toLines(const AppSettings& settings);
// Rewrites the file atomically; false with the system's reason on failure.
bool write(const QString& path, const AppSettings& settings, QString* error = nullptr);

} // namespace SettingsFile
