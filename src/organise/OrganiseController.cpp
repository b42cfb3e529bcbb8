/*
 * Creates the favourites view on the panel's canvas, the favourites commands over it, then the
 * file commands, which need those favourites, so this order matters. Parenting to the window lets
 * Qt delete the controller with it.
 */
#include "OrganiseController.h"

#include "browser/PanelSetup.h"
#include "organise/FavoritesCommands.h"
#include "organise/FavoritesView.h"
#include "organise/FileCommands.h"

#include <QComboBox>

OrganiseController::OrganiseController(const PanelSetup& setup) : QObject(&setup.window)
{
    view_ = new FavoritesView(setup.canvas);
    favorites_ = new FavoritesCommands(setup.window, *view_, setup.browser, setup.browsing,
                                       setup.browserMenus, setup.bubbleHelp);
    files_ = new FileCommands(setup.window, setup.browser, setup.browsing, setup.browserMenus,
                              *favorites_);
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
