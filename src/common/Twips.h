#pragma once

#include <QRect>
#include <QRectF>

class QWidget;

// Layout arithmetic stays in twips (1/1440 inch); it is converted once, when a rectangle is
// applied to a widget, through the screen's logical DPI (15 twips a pixel at 96 DPI).
namespace Twips
{

double perPixel();
// Twips per pixel of the screen itself, for what is drawn at full sharpness on a high-density
// screen (a picture decoded for a box has as many pixels as the screen has there).
double perDevicePixel(const QWidget* widget);
int toPixels(double twips);
double fromPixels(int pixels);
QRect toPixelRect(const QRectF& twips);

// Magnifies what is placed inside area, its children and theirs, by scale: a window shown larger
// than designed keeps its designed twips and draws them bigger. 1 is the designed size.
void setScale(QWidget* area, double scale);
// The scale of the nearest area holding widget (the widget itself included) within its window;
// 1 when none was given one.
double scaleOf(const QWidget* widget);

// Places a widget at a rectangle given in twips of its parent's client area, magnified by the
// parent's scale, and remembers the exact twips rectangle, so that repeated layouts never
// accumulate pixel rounding.
void place(QWidget* widget, const QRectF& twips);
// The twips rectangle last given to place(), or the widget's geometry converted (the scale taken
// out) when none was.
QRectF rectOf(const QWidget* widget);
// A window's outer (frame) geometry in twips.
QRectF frameOf(const QWidget* window);

} // namespace Twips
