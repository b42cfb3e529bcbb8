#pragma once

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

// The main window's menu bar. Items carry their names as object names; the subsystems that own
// a command connect to its action. Option items are checkable and their check marks are the
// option values. The everyday commands carry the usual desktop shortcuts, shown in the menus.
class MainMenus : public QObject
{
    Q_OBJECT
public:
    explicit MainMenus(QMenuBar* bar);

    QMenu* fileMenu = nullptr;
    QAction* savePlaylistAction = nullptr;
    QAction* makePlaylistAction = nullptr;
    QAction* editSavedPlaylistAction = nullptr;
    QAction* viewPlaylistAction = nullptr;
    QAction* exitAction = nullptr;

    QMenu* optionsMenu = nullptr;
    QAction* thumbnailLoadingAction = nullptr;
    QAction* thumbnailSavingAction = nullptr;
    QAction* deleteSavedThumbnailsAction = nullptr;
    QAction* saveSettingsAction = nullptr;
    QMenu* pictureOptionsMenu = nullptr;
    QAction* lockCheckBoxesAction = nullptr;
    QAction* passwordAction = nullptr;

    QMenu* aboutMenu = nullptr;
    QAction* guideAction = nullptr;
    QAction* websiteAction = nullptr;
    QAction* versionAction = nullptr;
    QAction* contactUsAction = nullptr;
};
