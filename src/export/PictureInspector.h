#pragma once

#include "viewer/SlideShowEngine.h"

#include <QHash>
#include <QString>

// What the export's show learns about a picture before a box receives it, from the viewer's
// own decoder: whether it can be shown and the size Best Fit fits it to. Each file is asked
// about once.
class PictureInspector
{
public:
    PictureCheck check(const QString& path);

private:
    QHash<QString, PictureCheck> checks_;
};
