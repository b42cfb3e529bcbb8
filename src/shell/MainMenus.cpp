/*
 * Builds the main window's File, Options and About menus on the given menu bar and keeps a pointer
 * to every menu and action in public members for other code to connect to. Three local helpers do
 * the work: addMenu makes a named top-level menu, addItem makes a named action with its check
 * state, and addCommand adds a keyboard shortcut on top of addItem. The constructor parents itself
 * to the bar and leaves the playlist commands and the delete-thumbnails item disabled; the main
 * window re-enables the four playlist commands when it connects them.
 */
#include "MainMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace
{

// checkable and checked both default to false, so a plain call gives an ordinary command.
QAction* addItem(QMenu* menu, const char* name, const QString& caption, bool checkable = false,
                 bool checked = false)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    // Checkable must be set before checked: a non-checkable action ignores setChecked, so swapping
    // these two lines would drop the initial check marks.
    action->setCheckable(checkable);
    action->setChecked(checked);
    return action;
}

// The shortcut is attached to the action, so the menu shows it beside the caption and it fires
// while the window has focus.
QAction* addCommand(QMenu* menu, const char* name, const QString& caption, QKeySequence shortcut)
{
    QAction* action = addItem(menu, name, caption);
    action->setShortcut(shortcut);
    return action;
}

QMenu* addMenu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

// Parented to the bar, so this object lives as long as the menu bar; the menus made by addMenu
// belong to the bar as well.
MainMenus::MainMenus(QMenuBar* bar) : QObject(bar)
{
    fileMenu = addMenu(bar, "mnuFile", tr("&File"));
    savePlaylistAction = addCommand(fileMenu, "mnuSavePlayList", tr("&Save PlayList"),
                                    QKeySequence(Qt::CTRL | Qt::Key_S));
    makePlaylistAction = addItem(fileMenu, "mnuMakePlayList", tr("&Make New Play List"));
    editSavedPlaylistAction =
        addCommand(fileMenu, "mnuEditSavedPlayList", tr("&Edit Saved PlayList"),
                   QKeySequence(Qt::CTRL | Qt::Key_O));
    viewPlaylistAction =
        addCommand(fileMenu, "mnuViewPlayList", tr("&View PlayList"), QKeySequence(Qt::Key_F5));
    fileMenu->addSeparator();
    exitAction = addCommand(fileMenu, "mnuExit", tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    optionsMenu = addMenu(bar, "mnuOptions", tr("&Options"));
    // Loading, saving and password start checked or unchecked here, but the main window's
    // applySettings later sets them from the settings file.
    thumbnailLoadingAction =
        addItem(optionsMenu, "thumbloading", tr("&Thumbnail Loading"), true, true);
    thumbnailSavingAction =
        addItem(optionsMenu, "ThumbSaving", tr("Thumbnail &Saving"), true, true);
    deleteSavedThumbnailsAction =
        addItem(optionsMenu, "DeleteSavedThumbnails", tr("&Delete All Saved ThumbNails"));
    saveSettingsAction =
        addItem(optionsMenu, "mnuSaveSettings", tr("&Save Settings When Exiting"), true, true);
    // A submenu hangs from a menu, not from the bar, so the addMenu helper does not fit and the
    // object name is set by hand.
    pictureOptionsMenu = optionsMenu->addMenu(tr("&Picture Options"));
    pictureOptionsMenu->setObjectName(QStringLiteral("mnuPictureOptions"));
    lockCheckBoxesAction =
        addItem(pictureOptionsMenu, "mnuLockCheckBoxes", tr("Lock Check Boxes"), true, true);
    passwordAction = addItem(optionsMenu, "mnuPassword", tr("Password Protection"), true, false);

    aboutMenu = addMenu(bar, "mnuAboutUs", tr("About &Us"));
    guideAction = addCommand(aboutMenu, "mnuGuide", tr("Short &Guide"), QKeySequence(Qt::Key_F1));
    websiteAction = addItem(aboutMenu, "mnuWebsite", tr("&Website"));
    versionAction = addItem(aboutMenu, "mnuVersion", tr("&Version"));
    contactUsAction = addItem(aboutMenu, "mnuContactUs", tr("&Contact Us"));

    // Commands whose owners are not built yet stay visible but disabled; nothing pretends to work.
    for (QAction* pending : {savePlaylistAction, makePlaylistAction, editSavedPlaylistAction,
                             viewPlaylistAction, deleteSavedThumbnailsAction})
        pending->setEnabled(false);
}
