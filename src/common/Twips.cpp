#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace
{
constexpr const char* kTwipsProperty = "vistamareTwipsRect";
}

namespace Twips
{

double perPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double perDevicePixel(const QWidget* widget)
{
    return perPixel() / widget->devicePixelRatioF();
}

int toPixels(double twips)
{
    return int(std::lround(twips / perPixel()));
}

double fromPixels(int pixels)
{
    return pixels * perPixel();
}

QRect toPixelRect(const QRectF& twips)
{
    const int left = toPixels(twips.left());
    const int top = toPixels(twips.top());
    const int right = toPixels(twips.left() + twips.width());
    const int bottom = toPixels(twips.top() + twips.height());
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

void place(QWidget* widget, const QRectF& twips)
{
    widget->setProperty(kTwipsProperty, twips);
    widget->setGeometry(toPixelRect(twips));
}

QRectF frameOf(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    return QRectF(fromPixels(frame.x()), fromPixels(frame.y()), fromPixels(frame.width()),
                  fromPixels(frame.height()));
}

QRectF rectOf(const QWidget* widget)
{
    const QVariant stored = widget->property(kTwipsProperty);
    if (stored.isValid())
        return stored.toRectF();
    const QRect g = widget->geometry();
    return QRectF(fromPixels(g.x()), fromPixels(g.y()), fromPixels(g.width()),
                  fromPixels(g.height()));
}

} // namespace Twips
