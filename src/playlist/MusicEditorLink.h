#pragma once

// What the play list asks of the music play-list editor. The editor window implements it; the
// play list only talks to it while the editor is open for this play list.
class MusicEditorLink
{
public:
    virtual ~MusicEditorLink() = default;

    // True while the editor is open for this play list; a window that has not been opened since
    // start-up, or has been closed, counts as not enabled and hears nothing.
    virtual bool musicEditorEnabled() const = 0;
    // The play list changed and PlaylistController::picturePaths() has been rebuilt: the editor
    // re-reads the pictures from it.
    virtual void refreshPictureList() = 0;
};
