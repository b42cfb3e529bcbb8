#pragma once

#include <QString>
#include <functional>

class QIODevice;

// Every rewrite of one of the program's own files: either the new content is in place or the
// previous file is left whole, whatever happens during the write.
namespace AtomicFile
{

// How sure the new content must be to survive a power cut. The user's files are synced to the
// disk before they replace the old ones. A cache file (a thumbnail) is not: its loss only
// means it is made again, and syncing each one made a spinning disk wait for every thumbnail.
// Either way a crash of the program itself leaves the old file or the new one, whole.
enum class Durability { Synced, Cache };

// fill writes the content to the device and returns an empty string, or the reason it failed.
// On failure returns false with the reason in error; the previous file is untouched.
bool write(const QString& path, const std::function<QString(QIODevice&)>& fill,
           QString* error = nullptr, Durability durability = Durability::Synced);

} // namespace AtomicFile
