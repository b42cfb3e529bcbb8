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
    setPixmap(pixmap);
}

void StripSlot::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(PictureDrag::MimeType))
        event->acceptProposedAction();
}

void StripSlot::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(PictureDrag::MimeType))
        return;
    event->acceptProposedAction();
    emit dragMoved(position_, event->position().toPoint().y());
}

void StripSlot::dropEvent(QDropEvent* event)
{
    PictureDrag drag;
    if (!PictureDrag::fromMimeData(event->mimeData(), drag))
        return;
    event->acceptProposedAction();
    emit dropped(position_, drag);
}
