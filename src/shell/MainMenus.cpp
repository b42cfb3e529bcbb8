#include "MainMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction* addItem(QMenu* menu, const char* name, const QString& caption, bool checkable = false,
                 bool checked = false)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    action->setChecked(checked);
    return action;
}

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

MainMenus::MainMenus(QMenuBar* bar) : QObject(bar)
{
    mnuFile = addMenu(bar, "mnuFile", tr("&File"));
    mnuSavePlayList = addCommand(mnuFile, "mnuSavePlayList", tr("&Save PlayList"),
                                 QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuMakePlayList = addItem(mnuFile, "mnuMakePlayList", tr("&Make New Play List"));
    mnuEditSavedPlayList = addCommand(mnuFile, "mnuEditSavedPlayList", tr("&Edit Saved PlayList"),
                                      QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuViewPlayList =
        addCommand(mnuFile, "mnuViewPlayList", tr("&View PlayList"), QKeySequence(Qt::Key_F5));
    mnuFile->addSeparator();
    mnuExit = addCommand(mnuFile, "mnuExit", tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    mnuOptions = addMenu(bar, "mnuOptions", tr("&Options"));
    thumbloading = addItem(mnuOptions, "thumbloading", tr("&Thumbnail Loading"), true, true);
    ThumbSaving = addItem(mnuOptions, "ThumbSaving", tr("Thumbnail &Saving"), true, true);
    DeleteSavedThumbnails =
        addItem(mnuOptions, "DeleteSavedThumbnails", tr("&Delete All Saved ThumbNails"));
    mnuSaveSettings =
        addItem(mnuOptions, "mnuSaveSettings", tr("&Save Settings When Exiting"), true, true);
    mnuPictureOptions = mnuOptions->addMenu(tr("&Picture Options"));
    mnuPictureOptions->setObjectName(QStringLiteral("mnuPictureOptions"));
    mnuLockCheckBoxes =
        addItem(mnuPictureOptions, "mnuLockCheckBoxes", tr("Lock Check Boxes"), true, true);
    mnuPassword = addItem(mnuOptions, "mnuPassword", tr("Password Protection"), true, false);

    mnuAboutUs = addMenu(bar, "mnuAboutUs", tr("About &Us"));
    mnuGuide = addCommand(mnuAboutUs, "mnuGuide", tr("Short &Guide"), QKeySequence(Qt::Key_F1));
    mnuWebsite = addItem(mnuAboutUs, "mnuWebsite", tr("&Website"));
    mnuVersion = addItem(mnuAboutUs, "mnuVersion", tr("&Version"));
    mnuContactUs = addItem(mnuAboutUs, "mnuContactUs", tr("&Contact Us"));

    // Commands whose owners are not built yet stay visible but disabled; nothing pretends to work.
    for (QAction* pending : {mnuSavePlayList, mnuMakePlayList, mnuEditSavedPlayList,
                             mnuViewPlayList, DeleteSavedThumbnails})
        pending->setEnabled(false);
}
