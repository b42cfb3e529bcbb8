/*
 * Builds the picture window's caption and control and window sizes from a picture's pixel size,
 * measured in twips, against the main window's size. It also gives the fixed scroll-area heights
 * for listed screen widths and spots the actual-size caption by its mark.
 */
#include "PictureWindowLayout.h"

namespace
{

// A single-precision number shows at most seven significant digits.
QString spaced(float value)
{
    // Rounds to seven significant digits and drops trailing zeros, so 50.0f gives "50" and
    // 200.0f/3 gives "66.66667".
    const QString digits = QString::number(double(value), 'g', 7);
    // A space goes between the preceding word and a non-negative number; a negative number keeps
    // its minus sign in that place instead.
    return value < 0 ? digits : QStringLiteral(" ") + digits;
}

} // namespace

QString PictureWindowLayout::pixelSize(const QSize& picture)
{
    return QStringLiteral("%1 × %2 pixels").arg(picture.width()).arg(picture.height());
}

PictureWindowLayout::View PictureWindowLayout::compute(const QSize& picture, double twipsPerPixel,
                                                       const QSizeF& mainWindow,
                                                       const QString& caption)
{
    const double pw = picture.width() * twipsPerPixel;
    const double ph = picture.height() * twipsPerPixel;
    const double fw = mainWindow.width();
    const double fh = mainWindow.height();
    // In pixels, the measure users know their pictures by; twips mean nothing to them.
    const QString sizes = QStringLiteral("  ") + pixelSize(picture);
    View view;
    // Scaled as soon as either side is too large. Example: 1000 × 500 pixels at 15 twips a pixel
    // is 15000 × 7500 against a 10000 × 10000 main window, so rw = 1.5 and rh = 0.75.
    if (pw > fw || ph > fh) {
        view.scaled = true;
        const double rw = pw / fw;
        const double rh = ph / fh;
        // The scale comes from the side that overflows most. In the example rw wins, so s = 10000
        // / 15000 × 100, shown as " 66.66667%".
        const float s = rw > rh ? float(fw / pw * 100) : float(fh / ph * 100);
        // A caller that names the picture keeps the name before the scale.
        const QString name = caption == NewCaption ? QString() : caption + QStringLiteral(" -");
        view.caption =
            name + spaced(s) + QStringLiteral("%") +
            QStringLiteral(" Double Click Image To View Actual Size - Modified Size - ") + sizes;
        // The wider overflow keeps the main window's width and shrinks the height by the same
        // ratio, less a margin: the example gives 10000 × 4625. The other case keeps the main
        // window's height less that margin.
        if (rw > rh)
            view.image = QSizeF(fw, ph / (pw / fw) - 375);
        else
            view.image = QSizeF(pw / ((ph - 375) / fh), fh - 375);
    } else {
        view.caption = caption + QStringLiteral(" - Actual Size -") + sizes;
        view.image = QSizeF(pw, ph);
    }
    // The window adds fixed margins around the control: the example window is 10125 × 5025.
    view.window = QSizeF(view.image.width() + 125, view.image.height() + 400);
    return view;
}

double PictureWindowLayout::scrollAreaHeight(int screenWidthPixels)
{
    // Only the listed widths have their own height; any other width, including a zero width, gets
    // the last value.
    switch (screenWidthPixels) {
    case 1600:
        return 17305;
    case 1280:
        return 14665;
    case 1024:
        return 10825;
    case 800:
        return 8305;
    default:
        return 6505;
    }
}

bool PictureWindowLayout::isActualSizeCaption(const QString& caption)
{
    return caption.endsWith(ActualSizeMark);
}
