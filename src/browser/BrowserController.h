#pragma once

#include "common/PictureRef.h"

#include <QObject>
#include <array>

class Form1;

// The picture browser of the main window: drive, folder and file lists, the preview, the grid
// of twenty thumbnails, the thumbnail cache and the picture window.
class BrowserController : public QObject {
    Q_OBJECT
public:
    explicit BrowserController(Form1& form);

    // Records 0 to 19 belong to the grid cells Image1 to Image20, record 20 to the preview.
    std::array<PictureRef, 21> GridPictures;
    PictureRef ClickedPicture;
    QString CurrentFolder;

    void LoadFolder();
    // The browser's share of Make Playlist: file pattern, current folder, controls shown.
    void showBrowser();
    void closeWindows();

private:
    Form1& form_;
};
