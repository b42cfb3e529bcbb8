#pragma once

#include <QWidget>

class MainLayoutEngine;

// Paints the main window's frame lines and backdrops where the layout put them. It lies beneath
// every control and lets the mouse through.
class MainBackdrop : public QWidget
{
    Q_OBJECT
public:
    MainBackdrop(const MainLayoutEngine& engine, QWidget* canvas);

    void setFrameShown(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const MainLayoutEngine& engine_;
    bool frameShown_ = false;
};
