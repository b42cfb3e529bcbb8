#include "TaskBar.h"

#include <QWidget>

namespace TaskBar {

void HideTaskBar(QWidget* window)
{
    if (window)
        window->setWindowState(window->windowState() | Qt::WindowFullScreen);
}

void ShowTaskBar(QWidget* window)
{
    if (window)
        window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
}

} // namespace TaskBar
