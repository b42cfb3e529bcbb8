#pragma once

#include "shell/MainWindow.h"

#include <QTemporaryDir>

// The main window over a scratch program folder, browsing `folder` with Thumbnail Loading off, so
// the grid decodes the pictures themselves.
struct BrowsingWindow {
    QTemporaryDir appDir;
    bool ready;
    MainWindow mainWindow;

    explicit BrowsingWindow(const QString& folder);
};
