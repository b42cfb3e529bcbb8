#pragma once

#include "shell/MainLayoutEngine.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class HoverHelp;
class MainBackdrop;
class QWidget;

// Applies the main window's resize rules to its controls. Controls are found by object name on
// the window's canvas; one that does not exist is left out. The frame lines and backdrops are
// this class's own drawing, beneath every control.
//
// A window larger than designed in both directions is drawn larger: every place, size and face
// on the canvas is magnified by the smaller of its two ratios to the designed frame, and the
// rules fit what is left over in the other direction. So the window keeps its designed
// proportions at any size, and its text grows with its controls.
class MainLayout : public QObject
{
    Q_OBJECT
public:
    MainLayout(QWidget& window, QWidget* canvas, HoverHelp& bubbleHelp);

    // The window took a new size; lastWidth and lastHeight are the frame's size at the previous
    // layout (twips) and are updated.
    void windowResized(double& lastWidth, double& lastHeight);
    // Fits the controls to the window's client area once the window has its real frame.
    void fitToClientArea();
    // Shows the frame lines and the backdrops behind the strip's buttons and the grid's row
    // boxes, hidden until a play list is first made.
    void showFrame();
    const MainLayoutEngine& engine() const { return engine_; }
    // How much larger than designed the canvas is drawn.
    double scale() const { return scale_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The resize rules to run, given the client area's height in the engine's twips.
    using Rules = std::function<MainLayoutEngine::Outcome(double innerHeight)>;
    void relayout(const Rules& rules);
    void magnify(double scale);

    QWidget& window_;
    QWidget* canvas_;
    HoverHelp& bubbleHelp_;
    MainLayoutEngine engine_;
    // The layout as the window first had it, at its designed size: every size is laid out from
    // it in one step. The rules scale by the ratio of two sizes and cap some controls, so a
    // window laid out from its last size would look different after a detour through others.
    std::optional<MainLayoutEngine> designed_;
    MainBackdrop* backdrop_ = nullptr;
    double scale_ = 1.0;
    // The frame's size in the engine's twips at its last layout.
    double engineWidth_ = AppSettings::DesignedWidth;
    double engineHeight_ = AppSettings::DesignedHeight;
    // The canvas's own style, to which the magnified tick boxes are added.
    QString canvasStyle_;
    // The sizes of the marks of the tick boxes and option buttons, in pixels.
    int tickMark_ = 0;
    int optionMark_ = 0;
};
