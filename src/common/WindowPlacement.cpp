#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace WindowPlacement
{

namespace
{

QScreen* screenOf(const QWidget* owner)
{
    if (owner && owner->isVisible()) {
        if (QScreen* screen = QGuiApplication::screenAt(owner->frameGeometry().center()))
            return screen;
        if (QScreen* screen = owner->screen())
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

// A window not yet shown has no frame yet: its owner's frame, drawn alike, stands in for it.
QSize frameSizeOf(const QWidget* window, const QWidget* owner)
{
    const QSize frame = window->frameGeometry().size();
    if (frame != window->size() || !owner || !owner->isVisible())
        return frame;
    return frame + (owner->frameGeometry().size() - owner->size());
}

void moveOnto(QWidget* window, const QWidget* owner, const QRect& over, QScreen* screen)
{
    if (!screen)
        return;
    const QRect placed = centred(frameSizeOf(window, owner), over, screen->availableGeometry());
    // Chosen before the first show, so the window is made for that screen's pixel density.
    if (!window->isVisible())
        window->setScreen(screen);
    window->move(placed.topLeft());
}

} // namespace

QRect centred(const QSize& frame, const QRect& over, const QRect& area)
{
    QRect placed(QPoint(0, 0), frame);
    placed.moveCenter(over.center());
    const int left =
        std::max(area.left(), std::min(placed.left(), area.right() + 1 - frame.width()));
    const int top =
        std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - frame.height()));
    placed.moveTopLeft(QPoint(left, top));
    return placed;
}

void centreOver(QWidget* window, const QWidget* owner)
{
    // A control stands for its window: its own geometry is relative to its parent.
    owner = owner ? owner->window() : nullptr;
    QScreen* screen = screenOf(owner);
    if (!screen)
        return;
    const bool ownerShown = owner && owner->isVisible();
    moveOnto(window, owner, ownerShown ? owner->frameGeometry() : screen->availableGeometry(),
             screen);
}

void coverOwner(QWidget* window, const QWidget* owner)
{
    owner = owner ? owner->window() : nullptr;
    QScreen* screen = screenOf(owner);
    if (!screen || !owner)
        return;
    // A window's size leaves out its frame, which the window manager adds around it: the same
    // size as the owner's, placed by its frame, gives the same outer rectangle.
    const QSize frameMargins = frameSizeOf(window, owner) - window->size();
    const QRect area = screen->availableGeometry();
    window->resize(owner->size().boundedTo(area.size() - frameMargins));
    moveOnto(window, owner, owner->isVisible() ? owner->frameGeometry() : area, screen);
}

void centreOnScreenOf(QWidget* window, const QWidget* owner)
{
    owner = owner ? owner->window() : nullptr;
    if (QScreen* screen = screenOf(owner))
        moveOnto(window, owner, screen->availableGeometry(), screen);
}

} // namespace WindowPlacement
