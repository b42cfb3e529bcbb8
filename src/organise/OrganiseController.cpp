#include "OrganiseController.h"

#include "organise/FavoriteMenus.h"
#include "organise/FavoritesCommands.h"
#include "organise/FavoritesView.h"
#include "organise/FileCommands.h"
#include "shell/Form1.h"

#include <QAction>
#include <QMenu>

OrganiseController::OrganiseController(Form1& form) : QObject(&form), form_(form)
{
    view_ = new FavoritesView(form_.canvas());
    favorites_ = new FavoritesCommands(form_, *view_);
    files_ = new FileCommands(form_);
    // The browser is made before this controller, so its menus can be wired now.
    favorites_->connectBrowser();
    files_->connectBrowser();
}

void OrganiseController::closeWindows()
{
    files_->closeWindows();
}

void OrganiseController::RebuildFavoriteMenus()
{
    favorites_->RebuildFavoriteMenus();
}

void OrganiseController::ShowFavorite()
{
    favorites_->ShowFavorite();
}

QStringList OrganiseController::favoriteNames() const
{
    return favorites_->menus().names();
}

void OrganiseController::fillFavoritesMenu(QMenu* menu, std::function<QString()> picture)
{
    menu->clear();
    const QStringList names = favoriteNames();
    if (names.isEmpty()) {
        menu->addAction(tr("Empty"))->setEnabled(false);
        return;
    }
    for (const QString& name : names) {
        connect(menu->addAction(FavoriteMenus::caption(name)), &QAction::triggered, this,
                [this, name, picture] { favorites_->addPictureToFavorite(picture(), name); });
    }
}
