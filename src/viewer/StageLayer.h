#pragma once

#include "viewer/StageBox.h"

#include <QPointF>
#include <QRectF>

// One picture as the painter lays it on the stage at a moment: a box's picture, or, while a box
// changes, the picture going out or the one coming in.
struct StageLayer {
    StageBox box;         // the picture and the box it is drawn in; nothing shows outside the box
    QPointF shift;        // in twips: how far a pushed picture stands from its box
    double opacity = 1.0; // 0 to 1
    bool added =
        false; // its light is added to what lies below, as one picture dissolves into another
    QRectF part{0, 0, 1, 1}; // the part of the decoded picture drawn, in fractions of its size

    bool operator==(const StageLayer&) const = default;
};
