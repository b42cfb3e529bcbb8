#pragma once

#include <QString>
#include <QStringList>

// FFmpeg's libraries answer a failure with a negative code; the user is told its text.
//
// FFmpeg also writes lines of its own ("[ogg @ 0x5581...] Page checksum mismatch") to the
// terminal unless told otherwise. Its notes and warnings say nothing the user can act on, and its
// errors come back to the export as codes that it words itself; what the library adds to an error
// is kept here, in the program's words, for the export to report as a warning. Nothing of FFmpeg's
// reaches the terminal as FFmpeg wrote it.
namespace FfmpegError
{

// The library's own description of code ("No such file or directory", "End of file", ...).
QString text(int code);

// Puts the filter between FFmpeg and the terminal. Other parts of the program may set a log
// handler of their own (the media player does), so every export puts it back before it starts.
void installLogFilter();

// What one of FFmpeg's lines becomes for the user: empty when it is nothing the user needs.
// level is FFmpeg's AV_LOG_ value, category the AVClassCategory of the part that wrote it and
// part that part's name ("ogg", "mp3float", "libx264").
QString worded(int level, int category, const QString& part, const QString& message);

// The errors FFmpeg told this thread since the last call, each once, in the order they came. A
// part working on this thread's behalf on a thread of its own (an encoder's threads) tells its
// errors to that thread; they come back to this one as the codes its calls answer with.
QStringList takeLoggedErrors();

} // namespace FfmpegError
