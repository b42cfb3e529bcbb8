#include "BrowsingWindow.h"

#include "browser/BrowserController.h"
#include "common/AppPaths.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistPanel.h"
#include "shell/MainMenus.h"

#include <QAction>
#include <QDir>

namespace
{

bool useScratchProgramFolder(const QString& path)
{
    AppPaths::setAppDirForTesting(path);
    return AppPaths::ensureFolders();
}

} // namespace

BrowsingWindow::BrowsingWindow(const QString& folder)
    : ready(useScratchProgramFolder(appDir.path()))
{
    mainWindow.menus().thumbnailLoadingAction->setChecked(false);
    QDir::setCurrent(folder);
    mainWindow.browser().showBrowser(mainWindow.playlist().panel().makeThumbnailsPlace());
    mainWindow.show();
}
