#pragma once

#include "shell/MainLayoutEngine.h"

#include <QObject>
#include <functional>

class Form1;
class MainBackdrop;

// Applies the main window's resize rules to its controls. Controls are found by object name on
// the window's canvas; one that does not exist is left out. The frame lines and backdrops are
// this class's own drawing, beneath every control.
class MainLayout : public QObject
{
    Q_OBJECT
public:
    explicit MainLayout(Form1& form);

    void windowResized();
    // Fits the controls to the window's client area once the window has its real frame.
    void fitToClientArea();
    // Shows the frame lines, BackDrop2 and BackFill1, hidden until a play list is first made.
    void showFrame();
    const MainLayoutEngine& engine() const { return engine_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout(const std::function<MainLayoutEngine::Outcome(double innerHeight)>& rules);

    Form1& form_;
    MainLayoutEngine engine_;
    MainBackdrop* backdrop_ = nullptr;
};
