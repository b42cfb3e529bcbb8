/*
 * Converts layout rectangles between twips and pixels and places widgets by twips. place stores
 * each widget's exact twips rectangle in a dynamic property, then sets its pixel geometry scaled
 * by the nearest area scale. setScale stores a new scale on an area and places again every
 * descendant that has a stored rectangle. rectOf reads the stored rectangle back, so that layouts
 * repeat without drift.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace
{
constexpr const char* kTwipsProperty = "vistamareTwipsRect";
constexpr const char* kScaleProperty = "vistamareTwipsScale";

// The scale a widget's place is magnified by: its parent's, unless it is a window of its own.
double placeScale(const QWidget* widget)
{
    // A separate window starts its own layout, so a parent's magnification does not reach it.
    return widget->isWindow() || !widget->parentWidget() ? 1.0
                                                         : Twips::scaleOf(widget->parentWidget());
}

// The pixels of a twips rectangle magnified by scale. Each edge is magnified on its own, so that
// two controls that meet in twips meet in pixels too.
QRect scaledPixels(const QRectF& twips, double scale)
{
    // At 15 twips a pixel, a control from 0 to 22.5 twips ends at lround(1.5) = 2, and its
    // neighbour starting at 22.5 starts at 2 too.
    const int left = Twips::toPixels(twips.left() * scale);
    const int top = Twips::toPixels(twips.top() * scale);
    const int right = Twips::toPixels((twips.left() + twips.width()) * scale);
    const int bottom = Twips::toPixels((twips.top() + twips.height()) * scale);
    // A rectangle with negative extent becomes zero-sized rather than inverted.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}
} // namespace

namespace Twips
{

double perPixel()
{
    // The primary screen alone decides, whichever screen the widget is on; without one, 96 DPI
    // gives 1440 / 96 = 15.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double perDevicePixel(const QWidget* widget)
{
    // At 96 DPI with a device pixel ratio of 2 this gives 7.5.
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
    return scaledPixels(twips, 1.0);
}

void setScale(QWidget* area, double scale)
{
    // Exact comparison: setting the same scale again does nothing.
    if (scaleOf(area) == scale)
        return;
    area->setProperty(kScaleProperty, scale);
    // What was placed before keeps its twips and takes its magnified place.
    QList<QWidget*> inside{area};
    while (!inside.isEmpty()) {
        const QWidget* parent = inside.takeLast();
        for (QObject* child : parent->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget || widget->isWindow())
                continue;
            // Only widgets placed through place() move; the others keep their geometry, but their
            // children are still visited.
            if (const QVariant twips = widget->property(kTwipsProperty); twips.isValid())
                place(widget, twips.toRectF());
            inside.append(widget);
        }
    }
}

double scaleOf(const QWidget* widget)
{
    // The search stops at the widget's window, so an outer window's scale never applies.
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant scale = w->property(kScaleProperty);
        if (scale.isValid())
            return scale.toDouble();
    }
    return 1.0;
}

void place(QWidget* widget, const QRectF& twips)
{
    // The unscaled twips are stored, so a later setScale can place the widget again from them.
    widget->setProperty(kTwipsProperty, twips);
    widget->setGeometry(scaledPixels(twips, placeScale(widget)));
}

QRectF frameOf(const QWidget* window)
{
    // Frame geometry is converted without any scale.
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
    const double scale = placeScale(widget);
    // The area scale is divided out, so the result is in the same designed twips that place()
    // expects.
    return QRectF(fromPixels(g.x()) / scale, fromPixels(g.y()) / scale,
                  fromPixels(g.width()) / scale, fromPixels(g.height()) / scale);
}

} // namespace Twips
