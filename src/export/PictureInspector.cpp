#include "PictureInspector.h"

#include "viewer/BoxPictures.h"

namespace
{

// Decoding at a thumbnail's size is enough to learn that a picture can be shown, and the
// decoder reads the fitting size from the header either way.
constexpr double ProbeTwips = 240;

} // namespace

PictureCheck PictureInspector::check(const QString& path)
{
    if (const auto found = checks_.constFind(path); found != checks_.constEnd())
        return *found;
    const BoxPictureRequest probe{path, StageGeometry::Size::BestFit,
                                  QSizeF(ProbeTwips, ProbeTwips), 15};
    const PictureCheck result = decodeForBox(probe).check;
    checks_.insert(path, result);
    return result;
}
