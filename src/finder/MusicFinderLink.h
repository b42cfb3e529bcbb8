#pragma once

#include <QString>
#include <QStringList>

// What the music finder asks of the music play-list editor that opened it.
class MusicFinderLink
{
public:
    virtual ~MusicFinderLink() = default;

    // The file names of the editor's songs, as its first song list shows them.
    virtual QStringList songFileNames() const = 0;
    // Adds a song silently; a file the editor cannot read is left out.
    virtual void addFoundSong(const QString& path) = 0;
    // The finder has closed: the editor takes the keyboard focus back.
    virtual void takeFocusBack() = 0;
};
