#pragma once

#include <QString>
#include <functional>

class QIODevice;

// Every rewrite of one of the program's own files: either the new content is in place or the
// previous file is left whole, whatever happens during the write.
namespace AtomicFile
{

// fill writes the content to the device and returns an empty string, or the reason it failed.
// On failure returns false with the reason in error; the previous file is untouched.
bool write(const QString& path, const std::function<QString(QIODevice&)>& fill,
           QString* error = nullptr);

} // namespace AtomicFile
