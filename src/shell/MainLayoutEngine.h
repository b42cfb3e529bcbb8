#pragma once

#include "shell/AppSettings.h"

#include <QHash>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <algorithm>

// A frame line of the main window, from (X1, Y1) to (X2, Y2) in twips.
struct FrameLine {
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    int borderWidth = 1; // pixels, as line widths are drawn

    bool operator==(const FrameLine&) const = default;
};

// The main window's resize rules as plain arithmetic. The layout is not anchored: frame lines are
// stretched by the ratio of the new size to the previous one and the controls are placed from
// them, so the result depends on every size the window went through. All values are twips.
class MainLayoutEngine
{
public:
    // The smallest frame at which every computed width and height stays positive, whatever sizes
    // the window went through before (the widths scale from the frame, the strip's height is
    // what is left below the play-list buttons).
    static constexpr double MinimumWidth = 4785;  // half the designed width
    static constexpr double MinimumHeight = 3807; // 60 % of the designed height
    // The bottom frame line stands this far above the client area's bottom edge.
    static constexpr double BottomMargin = 20;

    // How much larger than designed a window with this outer frame is drawn: the smaller of its
    // two ratios to the designed frame, so that the designed proportions fit it; never less than
    // 1, a window smaller than designed keeps its designed faces and fits the rules to its size.
    static double scaleFor(double frameWidth, double frameHeight)
    {
        const double scale = std::min(frameWidth / AppSettings::DesignedWidth,
                                      frameHeight / AppSettings::DesignedHeight);
        return std::max(1.0, scale);
    }

    struct Outcome {
        int layoutsRun = 0; // 0 when the size did not change, else 1 or 2
        // The first layout hid every picture control before moving them.
        bool picturesHidden = false;
    };

    // Starts from the designed frame lines and backdrops; controls are given with setRect().
    MainLayoutEngine();

    // Runs the layout for a window whose frame is now width x height with a client area
    // innerHeight high. lastWidth and lastHeight are the sizes of the previous layout and are
    // updated.
    Outcome resize(double width, double height, double innerHeight, double& lastWidth,
                   double& lastHeight);
    // Brings the bottom edge to the client area and refits what hangs from it (the preview, the
    // strip and its scroll bar): the frame's menu bar and borders differ between desktops, so the
    // designed positions alone may not fit the window's inner height. Nothing above the strip
    // moves, so the grid and the thumbnail capture keep their designed sizes. No picture is
    // hidden or shown.
    Outcome fitToInnerHeight(double innerHeight);

    // The right frame line stands beyond the client area's right edge (the lines are drawn for
    // a window without borders, and they scale with it), and the controls placed against it
    // would be cut off there. The grid's column of row boxes, scroll bar, page buttons and
    // all-rows box moves left as one, the grid's cells narrowing to make room, and so does the
    // strip's scroll bar, its slots narrowing; anything else is moved left just enough to be
    // wholly seen. True when one moved.
    bool keepInside(double clientWidth);

    FrameLine line(const QString& name) const { return lines_.value(name); }
    // A control or backdrop rectangle; an empty rectangle for a name never given.
    QRectF rect(const QString& name) const;
    void setRect(const QString& name, const QRectF& rect);
    // The point size of the three bubble-help lines.
    double bubbleFontSize() const { return bubbleFontSize_; }

    // Every control the rules move (the backdrops and lines excluded).
    static const QStringList& controlNames();
    static const QStringList& lineNames();
    static const QStringList& backdropNames();
    // The picture controls: the grid's twenty cells, the strip's fourteen slots and the preview.
    static const QStringList& pictureNames();

private:
    struct Box {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
    };

    void horizontal(double r, bool firstStep, Outcome& outcome);
    void vertical(double r, double innerHeight, bool firstStep, Outcome& outcome);
    Box& box(const QString& name) { return boxes_[name]; }
    Box& image(int n) { return boxes_[QStringLiteral("Image%1").arg(n)]; }
    FrameLine& ln(const QString& name) { return lines_[name]; }
    void placeInsertionOptions();
    void fitBottomBand(double innerHeight);
    void scaleLeftAndWidth(const QStringList& names, double r);
    bool fitGridColumn(double clientWidth);
    bool fitStrip(double clientWidth);

    QHash<QString, FrameLine> lines_;
    QHash<QString, Box> boxes_;
    double bubbleFontSize_ = 8.25;
};
