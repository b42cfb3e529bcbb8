#include "ExportSettings.h"

namespace
{

constexpr int MinimumSide = 16;
constexpr int MaximumSide = 7680;
constexpr int MaximumFps = 120;

} // namespace

QString ExportSettings::problem() const
{
    if (style < 1 || style > 6)
        return QStringLiteral("The orientation style must be 1 to 6.");
    if (sizeOption < 1 || sizeOption > 3)
        return QStringLiteral("The size option must be 1 (Full Size Centered), 2 (Best Fit) or 3 "
                              "(Fit To Orientation Style).");
    if (sizeOption == 1 && style != 1)
        return QStringLiteral("Full Size Centered Works For Only Orientation Style 1");
    // The video's colour samples cover two by two pixels: odd sides cannot be encoded.
    if (width < MinimumSide || width > MaximumSide || height < MinimumSide ||
        height > MaximumSide || width % 2 != 0 || height % 2 != 0)
        return QStringLiteral("The width and height must be even numbers of pixels from %1 to %2.")
            .arg(MinimumSide)
            .arg(MaximumSide);
    if (fps < 1 || fps > MaximumFps)
        return QStringLiteral("The frame rate must be 1 to %1 frames a second.").arg(MaximumFps);
    if (intervalMs < 1)
        return QStringLiteral("The show's speed must be at least 1 ms a picture.");
    if (outputPath.isEmpty())
        return QStringLiteral("No output file was given.");
    return {};
}
