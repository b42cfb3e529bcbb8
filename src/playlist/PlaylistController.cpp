#include "PlaylistController.h"

#include "browser/BrowserController.h"
#include "shell/Form1.h"

PlaylistController::PlaylistController(Form1& form) : QObject(&form), form_(form) {}

void PlaylistController::MakePlaylist()
{
    form_.browser().showBrowser();
}
