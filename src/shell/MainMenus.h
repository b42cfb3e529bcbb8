#pragma once

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

// The main window's menu bar. Items carry their names as object names; the subsystems that own
// a command connect to its action. Option items are checkable and their check marks are the
// option values. The everyday commands carry the usual desktop shortcuts, shown in the menus.
class MainMenus : public QObject {
    Q_OBJECT
public:
    explicit MainMenus(QMenuBar* bar);

    QMenu* mnuFile = nullptr;
    QAction* mnuSavePlayList = nullptr;
    QAction* mnuMakePlayList = nullptr;
    QAction* mnuEditSavedPlayList = nullptr;
    QAction* mnuViewPlayList = nullptr;
    QAction* mnuExit = nullptr;

    QMenu* mnuOptions = nullptr;
    QAction* thumbloading = nullptr;
    QAction* ThumbSaving = nullptr;
    QAction* DeleteSavedThumbnails = nullptr;
    QAction* mnuSaveSettings = nullptr;
    QMenu* mnuPictureOptions = nullptr;
    QAction* mnuLockCheckBoxes = nullptr;
    QAction* mnuPassword = nullptr;

    QMenu* mnuAboutUs = nullptr;
    QAction* mnuGuide = nullptr;
    QAction* mnuWebsite = nullptr;
    QAction* mnuVersion = nullptr;
    QAction* mnuContactUs = nullptr;
};
