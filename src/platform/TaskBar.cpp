/*
 * Toggles only the window's full-screen flag and keeps its other state bits; a null window is
 * ignored.
 */
#include "TaskBar.h"

#include <QWidget>

namespace TaskBar
{

void hideTaskBar(QWidget* window)
{
    if (window)
        window->setWindowState(window->windowState() | Qt::WindowFullScreen);
}

void showTaskBar(QWidget* window)
{
    if (window)
        window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
}

} // namespace TaskBar
