#pragma once

#include <QString>

// FFmpeg's libraries answer a failure with a negative code; the user is told its text.
namespace FfmpegError
{

// The library's own description of code ("No such file or directory", "End of file", ...).
QString text(int code);

} // namespace FfmpegError
