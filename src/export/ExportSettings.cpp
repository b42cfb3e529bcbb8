#include "ExportSettings.h"

namespace
{

constexpr int MinimumSide = 16;
constexpr int MaximumSide = 7680;
constexpr int MaximumFps = 120;

// A number becomes a style or a size option only when it names one: anything else is refused
// before it is taken, never stored as a choice the viewer does not have.
bool namesStyle(int number)
{
    return number >= StageGeometry::OneBox && number <= StageGeometry::LastStyle;
}

bool namesSize(int number)
{
    return number >= int(StageGeometry::Size::FullSizeCentered) &&
           number <= int(StageGeometry::Size::FitToOrientationStyle);
}

QString styleAndSizeProblem(int styleNumber, int sizeNumber)
{
    if (!namesStyle(styleNumber))
        return QStringLiteral("The orientation style must be 1 to 6.");
    if (!namesSize(sizeNumber))
        return QStringLiteral("The size option must be 1 (Full Size Centered), 2 (Best Fit) or 3 "
                              "(Fit To Orientation Style).");
    return {};
}

} // namespace

QString ExportSettings::problem() const
{
    if (QString problem = styleAndSizeProblem(look.style, int(look.size)); !problem.isEmpty())
        return problem;
    if (look.size == StageGeometry::Size::FullSizeCentered && look.style != StageGeometry::OneBox)
        return QStringLiteral("Full Size Centered Works For Only Orientation Style 1");
    // The video's colour samples cover two by two pixels: odd sides cannot be encoded.
    if (width < MinimumSide || width > MaximumSide || height < MinimumSide ||
        height > MaximumSide || width % 2 != 0 || height % 2 != 0)
        return QStringLiteral("The width and height must be even numbers of pixels from %1 to %2.")
            .arg(MinimumSide)
            .arg(MaximumSide);
    if (fps < 1 || fps > MaximumFps)
        return QStringLiteral("The frame rate must be 1 to %1 frames a second.").arg(MaximumFps);
    // Written as "not inside" so that a value that is no number at all is refused too.
    if (!(look.paceSeconds >= ShowLook::ShortestPace && look.paceSeconds <= ShowLook::LongestPace))
        return QStringLiteral("The pace must be %1 to %2 seconds a picture.")
            .arg(ShowLook::ShortestPace)
            .arg(ShowLook::LongestPace);
    if (!(look.transitionSeconds >= ShowLook::ShortestTransition &&
          look.transitionSeconds <= ShowLook::LongestTransition))
        return QStringLiteral("The transition must last %1 to %2 seconds.")
            .arg(ShowLook::ShortestTransition)
            .arg(ShowLook::LongestTransition);
    if (outputPath.isEmpty())
        return QStringLiteral("No output file was given.");
    return {};
}

QString ExportSettings::takeStyleAndSize(int styleNumber, int sizeNumber)
{
    QString problem = styleAndSizeProblem(styleNumber, sizeNumber);
    if (problem.isEmpty()) {
        look.style = StageGeometry::Style(styleNumber);
        look.size = StageGeometry::Size(sizeNumber);
    }
    return problem;
}
