#include "StripSlot.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

StripSlot::StripSlot(QWidget* parent, int position)
    : PictureControl(parent, QStringLiteral("Image%1").arg(21 + position)), position_(position)
{
    setAcceptDrops(true);
}

void StripSlot::display(const QPixmap& pixmap, const QString& file)
{
    shownFile_ = file;
    empty_ = false;
    setPixmap(pixmap);
}

void StripSlot::showEmpty(const QPixmap& emptySlotPicture)
{
    shownFile_.clear();
    empty_ = true;
    setPixmap(emptySlotPicture);
}

void StripSlot::takeOver(const StripSlot& other)
{
    shownFile_ = other.shownFile_;
    empty_ = other.empty_;
    setPixmap(other.pixmap());
}

void StripSlot::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(PictureDrag::MimeType))
        event->acceptProposedAction();
}

void StripSlot::takeDragMove(const QMimeData* data, int y)
{
    if (data && data->hasFormat(PictureDrag::MimeType))
        emit dragMoved(position_, y);
}

bool StripSlot::takeDrop(const QMimeData* data)
{
    PictureDrag drag;
    if (!PictureDrag::fromMimeData(data, drag))
        return false;
    emit dropped(position_, drag);
    return true;
}

void StripSlot::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(PictureDrag::MimeType))
        return;
    event->acceptProposedAction();
    takeDragMove(event->mimeData(), event->position().toPoint().y());
}

void StripSlot::dropEvent(QDropEvent* event)
{
    if (takeDrop(event->mimeData()))
        event->acceptProposedAction();
}
