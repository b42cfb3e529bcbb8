#pragma once

#include "viewer/StageBox.h"
#include "viewer/StageLayer.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <functional>

class QPainter;

// The one way a stage is drawn, into the viewer on screen and into the video's frames: black,
// with each box's picture filling its box. Pictures come decoded for their boxes (a Full Size
// Centered one already drawn at its natural size on a canvas of its box's size), so drawing is
// only placing them.
namespace StagePainter
{

// The decoded pixels of a box's picture; a null image leaves the box black.
using Pictures = std::function<QImage(const StageBox& box)>;

// A rectangle in twips as whole pixels of a target with twipsPerPixel.
QRect pixelRect(const QRectF& twips, double twipsPerPixel);

// Paints the layers over a black area, each inside its box; twipsPerPixel converts the boxes'
// twips to the painter's (logical) pixels.
void paint(QPainter& painter, const QRect& area, const QList<StageLayer>& layers,
           double twipsPerPixel, const Pictures& pictureOf);
// A stage at rest: each box's whole picture, fully shown.
void paint(QPainter& painter, const QRect& area, const QList<StageBox>& boxes, double twipsPerPixel,
           const Pictures& pictureOf);

} // namespace StagePainter
