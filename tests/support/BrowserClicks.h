#pragma once

#include "browser/BrowserController.h"
#include "browser/BrowserMenus.h"

#include <QMenu>
#include <QPoint>
#include <QString>

// What a user does in the browser before the command a test is about.
namespace BrowserClicks
{

// A right click on picture in the list standing in for the file list: it becomes the picture
// the pop-up menus act on (and the preview's); the menu that opens is closed again.
inline void rightClickListed(BrowserController& browser, const QString& picture)
{
    browser.previewListedPicture(picture, Qt::RightButton, QPoint());
    browser.menus().fileListMenu->close();
}

} // namespace BrowserClicks
