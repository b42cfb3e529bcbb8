#include "FfmpegError.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace FfmpegError
{

namespace
{

// A broken file can make a decoder complain on every packet: the user hears of it once, and of
// a few different complaints at most.
constexpr int MostErrorsKept = 20;

// Each thread's own: the export must not report what a song's analysis in the background, or a
// player, ran into meanwhile. FFmpeg logs on the thread that called it.
thread_local QStringList errors;

QString doing(int category, const QString& part)
{
    switch (category) {
    case AV_CLASS_CATEGORY_DEMUXER:
        return QStringLiteral("reading a %1 file").arg(part);
    case AV_CLASS_CATEGORY_MUXER:
        return QStringLiteral("writing the %1 file").arg(part);
    case AV_CLASS_CATEGORY_DECODER:
        return QStringLiteral("decoding %1").arg(part);
    case AV_CLASS_CATEGORY_ENCODER:
        return QStringLiteral("encoding %1").arg(part);
    default:
        return part.isEmpty() ? QStringLiteral("working on the sound or video")
                              : QStringLiteral("working on the sound or video (%1)").arg(part);
    }
}

void keep(const QString& text)
{
    if (errors.size() < MostErrorsKept && !errors.contains(text))
        errors.append(text);
}

void filter(void* context, int level, const char* format, va_list arguments)
{
    if (level > AV_LOG_ERROR)
        return;
    char line[1024];
    std::vsnprintf(line, sizeof line, format, arguments);
    QString part;
    int category = AV_CLASS_CATEGORY_NA;
    if (const AVClass* kind = context ? *static_cast<AVClass**>(context) : nullptr) {
        part = QString::fromUtf8(kind->item_name ? kind->item_name(context) : kind->class_name);
        category = kind->get_category ? int(kind->get_category(context)) : int(kind->category);
    }
    const QString text = worded(level, category, part, QString::fromUtf8(line));
    if (!text.isEmpty())
        keep(text);
}

} // namespace

void installLogFilter()
{
    av_log_set_level(AV_LOG_ERROR);
    av_log_set_callback(filter);
}

QString worded(int level, int category, const QString& part, const QString& message)
{
    if (level > AV_LOG_ERROR)
        return {};
    // The text may come from a damaged or hostile file: nothing in it may steer the terminal.
    QString clean;
    for (const QChar c : message)
        clean.append(c.isPrint() ? c : QChar(u' '));
    clean = clean.simplified();
    QString name;
    for (const QChar c : part)
        if (c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u',')
            name.append(c);
    if (clean.isEmpty())
        return {};
    return QStringLiteral("While %1: %2").arg(doing(category, name), clean);
}

QStringList takeLoggedErrors()
{
    return std::exchange(errors, {});
}

QString text(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

} // namespace FfmpegError
