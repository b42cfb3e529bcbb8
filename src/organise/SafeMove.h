#pragma once

#include <QString>

// Moving a file or a folder without ever replacing what stands at the target.
namespace SafeMove
{

// Moves source (a file or a folder) to target. On one file system this is a rename that refuses
// an existing target even if one appears at the last moment. Across file systems the source is
// copied, every copied file's size is compared with its original, and only then is the source
// deleted. On failure returns false with the system's reason; the source stays where it was and
// no partial copy is left behind.
bool move(const QString& source, const QString& target, QString* reason = nullptr);

// The cross-file-system half of move(), also used when a rename is refused as crossing devices.
bool copyThenRemove(const QString& source, const QString& target, QString* reason = nullptr);

} // namespace SafeMove
