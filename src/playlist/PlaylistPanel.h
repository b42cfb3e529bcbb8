#pragma once

#include "playlist/Playlist.h"

#include <QObject>
#include <QRectF>

class HoverHelp;
class QAction;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

// The play list's buttons, the frame "Insertion Options" and the strip's pop-up menu stripMenu.
// The controller connects them to its commands.
class PlaylistPanel : public QObject
{
    Q_OBJECT
public:
    PlaylistPanel(QWidget* canvas, HoverHelp& bubble);

    InsertionOption insertionOption() const;
    // Make Playlist: the buttons below the grid and the insertion options come on screen.
    void showPlaylistControls();
    // The Music button turns red while the current play-list file has music.
    void setMusicButtonRed(bool red);
    bool musicButtonRed() const;
    // Where the browser's Make Thumbnails button goes (twips): after Edit Playlist, in the row
    // and size of the buttons.
    QRectF makeThumbnailsPlace() const;

    QPushButton* makePlaylistButton = nullptr;
    QPushButton* viewPlaylistButton = nullptr;
    QPushButton* editPlaylistButton = nullptr;
    QPushButton* savePlaylistButton = nullptr;
    QPushButton* musicButton = nullptr;
    QPushButton* clearButton = nullptr;

    QGroupBox* insertionOptions = nullptr;
    QRadioButton* insertOption = nullptr;
    QRadioButton* copyOverOption = nullptr;
    QRadioButton* swapOption = nullptr;

    QMenu* stripMenu = nullptr;
    QAction* stripViewFullScreenAction = nullptr;
    QAction* addMusicAction = nullptr;
    QAction* deleteFromPlaylistAction = nullptr;
    QAction* fileInfoAction = nullptr;
};
