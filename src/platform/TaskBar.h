#pragma once

class QWidget;

// The desktop task bar. This platform's window manager keeps panels out of the way of a
// full-screen window itself, so hiding means covering the screen with the window and showing
// means leaving full screen; nothing outside the program's own windows is touched.
namespace TaskBar
{

void hideTaskBar(QWidget* window);
void showTaskBar(QWidget* window);

} // namespace TaskBar
