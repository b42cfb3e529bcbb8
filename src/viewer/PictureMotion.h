#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

// The slow pan and zoom of a picture over its time on screen. Each picture moves its own way,
// chosen from its file's name, so a show moves the same way every time it plays and in its video.
// The picture is decoded a little larger than its box (Margin), and the part of it shown moves
// and shrinks (or grows) inside it, so the box's background never shows at an edge.
namespace PictureMotion
{

inline constexpr double Margin = 1.1; // a zoom of about ten per cent

// The slot a moving picture is decoded for: larger than its box by the margin.
QSizeF decodeSize(const QSizeF& box);

// The part of the decoded picture shown at progress (0 at the picture's first moment, 1 at its
// last), in fractions of the decoded picture's size.
QRectF partAt(const QString& path, double progress);

} // namespace PictureMotion
