#include "OrganiseController.h"

#include "organise/FavoritesCommands.h"
#include "organise/FavoritesView.h"
#include "organise/FileCommands.h"

#include <QComboBox>

OrganiseController::OrganiseController(QWidget& window, QWidget* canvas, HoverHelp& bubbleHelp,
                                       BrowserCommands& browser, const BrowsingState& browsing,
                                       BrowserMenus& browserMenus)
    : QObject(&window)
{
    view_ = new FavoritesView(canvas);
    favorites_ = new FavoritesCommands(window, *view_, browser, browsing, browserMenus, bubbleHelp);
    files_ = new FileCommands(window, browser, browsing, browserMenus, *favorites_);
}

void OrganiseController::closeWindows()
{
    files_->closeWindows();
}

void OrganiseController::rebuildFavoriteMenus()
{
    favorites_->rebuildFavoriteMenus();
}

void OrganiseController::setBusy(bool busy)
{
    view_->favoritesCombo()->setEnabled(!busy);
}
