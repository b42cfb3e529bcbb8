#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>

// The picture window's views, in twips: a picture that fits the main window is shown at its
// actual size; a larger one scaled down to the main window, with a caption that says by how much.
class PictureWindowLayout
{
public:
    static inline const QString NewCaption = QStringLiteral("Picture");
    static inline const QString ActualSizeMark = QStringLiteral("- Actual Size -");

    struct View {
        bool scaled = false;
        QString caption;
        QSizeF image;  // the picture control's size
        QSizeF window; // the window's size
    };
    // picture in pixels, shown at twipsPerPixel; mainWindow in twips; caption is the window's
    // current caption:
    // NewCaption, or the picture's path, which the scaled view's caption then starts with.
    static View compute(const QSize& picture, double twipsPerPixel, const QSizeF& mainWindow,
                        const QString& caption);
    // The picture's size as the caption gives it: "3000 × 2000 pixels".
    static QString pixelSize(const QSize& picture);

    // The screen-covering scroll view: the height of the picture area (and the top of the
    // horizontal bar) for a screen of the given width in pixels.
    static double scrollAreaHeight(int screenWidthPixels);
    // The caption of the scroll view, or the caption unchanged when the view is already on.
    static bool isActualSizeCaption(const QString& caption);
};
