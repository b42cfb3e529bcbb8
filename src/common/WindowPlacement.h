#pragma once

#include <QRect>

class QWidget;

// Where the program's windows open: on the screen of the window they belong to, centred over
// it and wholly on that screen, so that with two monitors nothing opens on the other one.
namespace WindowPlacement
{

// A frame of this size centred over `over`, then moved as little as needed to lie within area;
// a frame larger than area keeps its top-left corner in it, so the title bar can be reached.
QRect centred(const QSize& frame, const QRect& over, const QRect& area);

// Moves window (before or after it is shown) so that it is centred over owner's window, on the
// screen that holds its centre; with no visible owner, centred on the primary screen.
void centreOver(QWidget* window, const QWidget* owner);
// Gives window the owner's outer size and place, frame for frame, kept wholly on the owner's
// screen so that its title bar can always be reached.
void coverOwner(QWidget* window, const QWidget* owner);
// Moves window to the centre of the screen that holds owner's centre.
void centreOnScreenOf(QWidget* window, const QWidget* owner);

} // namespace WindowPlacement
