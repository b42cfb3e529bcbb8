#pragma once

#include "shell/MainLayoutEngine.h"

#include <QObject>
#include <functional>

class HoverHelp;
class MainBackdrop;
class QWidget;

// Applies the main window's resize rules to its controls. Controls are found by object name on
// the window's canvas; one that does not exist is left out. The frame lines and backdrops are
// this class's own drawing, beneath every control.
class MainLayout : public QObject
{
    Q_OBJECT
public:
    MainLayout(QWidget& window, QWidget* canvas, HoverHelp& bubbleHelp);

    // The window took a new size; lastWidth and lastHeight are the sizes of the previous layout
    // (twips) and are updated.
    void windowResized(double& lastWidth, double& lastHeight);
    // Fits the controls to the window's client area once the window has its real frame.
    void fitToClientArea();
    // Shows the frame lines and the backdrops behind the strip's buttons and the grid's row
    // boxes, hidden until a play list is first made.
    void showFrame();
    const MainLayoutEngine& engine() const { return engine_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout(const std::function<MainLayoutEngine::Outcome(double innerHeight)>& rules);

    QWidget& window_;
    QWidget* canvas_;
    HoverHelp& bubbleHelp_;
    MainLayoutEngine engine_;
    MainBackdrop* backdrop_ = nullptr;
};
