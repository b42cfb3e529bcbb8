#pragma once

#include <QObject>

class Form1;

// The play list being built, its strip of fourteen slots and the play-list commands.
class PlaylistController : public QObject {
    Q_OBJECT
public:
    explicit PlaylistController(Form1& form);

    // Starts a new play list and brings the browser, the grid and the strip on screen.
    void MakePlaylist();

private:
    Form1& form_;
};
