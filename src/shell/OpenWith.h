#pragma once

#include <QString>

class MainWindow;

// What the program was started on, from the command line or a file manager's Open With: a
// folder is browsed, a picture is shown in the picture window with its folder browsed, a play
// list (.lst) plays in the viewer. Anything else is told to the user and the program goes on.
class OpenWith
{
public:
    enum class Kind { Folder, Picture, Playlist, Missing, Unknown };

    static Kind kindOf(const QString& path);
    // Runs once the main window is up, after the password, so nothing opens before it.
    static void open(MainWindow& mainWindow, const QString& path);
};
