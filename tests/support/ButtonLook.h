#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace ButtonLook
{

// Whether a button shows colour flat: the points just inside its edges, at its top, its middle
// and its bottom, are all that colour (a style's gradient lightens the top and darkens the foot).
inline bool isSolid(QWidget* button, const QColor& colour)
{
    const QImage look = button->grab().toImage();
    const int right = look.width() - 4;
    const int bottom = look.height() - 4;
    for (const QPoint at : {QPoint(3, 3), QPoint(3, look.height() / 2), QPoint(3, bottom),
                            QPoint(right, 3), QPoint(right, bottom)}) {
        const QColor seen = look.pixelColor(at);
        if (qAbs(seen.red() - colour.red()) > 8 || qAbs(seen.green() - colour.green()) > 8 ||
            qAbs(seen.blue() - colour.blue()) > 8)
            return false;
    }
    return true;
}

} // namespace ButtonLook
