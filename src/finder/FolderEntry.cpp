/*
 * Converts a folder-list line to its path and sub-folder flag and back; the marker's presence sets
 * the flag.
 */
#include "FolderEntry.h"

FolderEntry FolderEntry::parse(const QString& line)
{
    if (line.endsWith(SubFolderMarker))
        return {line.chopped(SubFolderMarker.size()), true};
    return {line, false};
}

QString FolderEntry::text() const
{
    return withSubFolders ? path + SubFolderMarker : path;
}
