#include "BrowsingWindow.h"

#include "browser/BrowserController.h"
#include "common/AppPaths.h"
#include "playlist/PlaylistController.h"
#include "playlist/PlaylistPanel.h"
#include "shell/MainMenus.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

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
    // Figures start from a window that is on screen and painted, as the user's is when they
    // click: its first paint is not the work measured.
    QElapsedTimer waited;
    waited.start();
    while (!(mainWindow.windowHandle() && mainWindow.windowHandle()->isExposed()) &&
           waited.elapsed() < 5000) {
        QEventLoop turn;
        QTimer::singleShot(10, &turn, &QEventLoop::quit);
        turn.exec();
    }
    QCoreApplication::processEvents();
}
