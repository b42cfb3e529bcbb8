#pragma once

#include "playlist/Playlist.h"

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <functional>

class BrowserCommands;
class BrowserMenus;
class BrowsingState;
class HoverHelp;
class MusicEditorLink;
struct PanelSetup;
class PlaylistPanel;
class PlaylistStrip;
class QMenu;
struct PictureDrag;
struct PictureRef;

// The play list being built, its strip of fourteen slots and the play-list commands: adding and
// arranging pictures, deleting, clearing, making, saving, opening for editing, viewing, and
// handing the play list to the music editor.
class PlaylistController : public QObject
{
    Q_OBJECT
public:
    explicit PlaylistController(const PanelSetup& setup);

    const Playlist& playlist() const { return list_; }
    int playlistCount() const { return list_.playlistCount(); }
    // The play list's picture paths in order: the view of the play list the music editor reads.
    const QStringList& picturePaths() const { return picturePaths_; }
    QString playlistName() const { return currentPlaylistName; }
    bool playlistHasMusic() const { return hasMusic_; }
    // The music editor wrote a music play list to fileName: it becomes the current file.
    void fileSavedElsewhere(const QString& fileName);

    // Rebuilds the list of picture paths and, while the music editor is open, has it re-read
    // the pictures.
    void notifyMusicEditor();
    // Rebuilds the list of picture paths alone.
    void loadNonThumbsToList();
    // The background thumbnail maker made thumbPath for picture: entries still showing the
    // picture itself show the thumbnail from now on.
    void thumbnailMade(const QString& picture, const QString& thumbPath);
    // The saved thumbnails were deleted: every entry shows its picture itself again and counts
    // as one whose thumbnail is still to be made.
    void thumbnailsForgotten();

    // Commands of the buttons, the File menu and the pop-up menus.
    void makePlaylist();
    void addToPlaylist();
    void addPictureToPlaylist();
    void dropOnSlot(const PictureDrag& drag, int position);
    // Picture files dragged in from a file manager, placed from the slot on as grid pictures are.
    void dropFilesOnSlot(const QStringList& pictures, int position);
    void deleteEntry(int position);
    void clear();
    void savePlaylist();
    void editPlaylist();
    void viewPlaylist();
    // Opens the play list file in the viewer.
    void viewFile(const QString& path);
    void openMusicEditor();
    // Save and Edit Playlist once a file is chosen; false when the file could not be written or
    // read (the user has been told).
    bool saveTo(const QString& path);
    bool openForEditing(const QString& path);

    PlaylistStrip& strip() const { return *strip_; }
    PlaylistPanel& panel() const { return *panel_; }

    QString currentPlaylistName;

    // Seams for the dialogs and the pop-up menu, which block until the user answers.
    enum class FileDialog { Save, Open };
    std::function<QString(FileDialog kind, const QString& startName)> chooseFile;
    std::function<void(QMenu& menu, QPoint globalPos)> runPopup;
    // The music editor told of changes to the pictures (nullptr: none).
    void setMusicEditorLink(MusicEditorLink* link) { musicEditor_ = link; }
    // While busy (a long job runs) the play-list buttons and the strip take no input.
    void setBusy(bool busy);

signals:
    // View Playlist chose a file: the viewer shows it.
    void viewRequested(const QString& path);
    // The Music button: the music editor opens on this play list.
    void musicEditorRequested();

private:
    void connectControls();
    void connectBrowserMenus();
    void slotPressed(int position, Qt::MouseButton button, QPoint globalPos);
    PictureRef pictureFor(const QString& path) const;
    PictureRef gridPicture(int cell) const;
    PictureRef previewPicture(const QString& dragPath) const;
    // True, with a message, when a picture's path cannot be stored in a play-list file.
    bool refusedForItsPath(const QList<PictureRef>& pictures) const;
    void appendPictures(const QList<PictureRef>& pictures);
    void changed();
    void tellFull() const;
    void tellSaved(const QString& path);
    QString chooseWithDialog(FileDialog kind, const QString& startName) const;

    QWidget& window_;
    HoverHelp& bubbleHelp_;
    BrowserCommands& browser_;
    const BrowsingState& browsing_;
    BrowserMenus& browserMenus_;
    Playlist list_;
    QStringList picturePaths_;
    bool hasMusic_ = false;
    PlaylistStrip* strip_ = nullptr;
    PlaylistPanel* panel_ = nullptr;
    MusicEditorLink* musicEditor_ = nullptr;
    bool browserMenusConnected_ = false;
};
