#include "PictureMotion.h"

#include <QPointF>
#include <algorithm>
#include <cmath>

namespace PictureMotion
{

namespace
{

// A stable hash of the name (FNV-1a): Qt's own hash is seeded anew in every process.
quint32 seedOf(const QString& path)
{
    quint32 hash = 2166136261u;
    for (const QChar character : path) {
        hash ^= character.unicode();
        hash *= 16777619u;
    }
    return hash;
}

// Slow at both ends, so a picture neither starts nor stops with a jolt.
double ease(double t)
{
    return t * t * (3 - 2 * t);
}

} // namespace

QSizeF decodeSize(const QSizeF& box)
{
    return box * Margin;
}

QRectF partAt(const QString& path, double progress)
{
    const quint32 seed = seedOf(path);
    // Eight ways to drift: towards a side or a corner.
    static constexpr QPointF Directions[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                             {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    const QPointF direction = Directions[seed % 8];
    const bool zoomIn = (seed >> 3) % 2 == 0;
    double t = ease(std::clamp(progress, 0.0, 1.0));
    if (!zoomIn)
        t = 1 - t;
    // From the whole decoded picture (the box's size shrunk by the margin) to the box's own
    // pixels, drifting from the middle towards the chosen side as the view closes in.
    const double side = 1.0 - t * (1.0 - 1.0 / Margin);
    const double room = (1.0 - side) / 2.0;
    const QPointF centre(0.5 + direction.x() * room, 0.5 + direction.y() * room);
    return {centre.x() - side / 2, centre.y() - side / 2, side, side};
}

} // namespace PictureMotion
