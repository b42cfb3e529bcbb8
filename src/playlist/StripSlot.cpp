/*
 * Each strip slot keeps its picture state and handles drops. Qt's drag events and the public take
 * functions both check the data through takes. Accepted moves and drops leave as signals that
 * carry the slot's position for the strip to act on.
 */
#include "StripSlot.h"

#include "browser/FolderListing.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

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

QStringList StripSlot::picturesIn(const QMimeData* data)
{
    QStringList pictures;
    if (!data || !data->hasUrls())
        return pictures;
    // A URL that is not a local file gives an empty path, which is not a file and is skipped. Only
    // file names matching the file list's patterns count.
    for (const QUrl& url : data->urls()) {
        const QFileInfo file(url.toLocalFile());
        if (file.isFile() && QDir::match(FolderListing::Patterns, file.fileName()))
            pictures << file.absoluteFilePath();
    }
    return pictures;
}

bool StripSlot::takes(const QMimeData* data)
{
    // A drag in the program's own format is taken outright; any other drag is taken only if it
    // carries at least one picture file.
    return data && (data->hasFormat(PictureDrag::MimeType) || !picturesIn(data).isEmpty());
}

void StripSlot::dragEnterEvent(QDragEnterEvent* event)
{
    if (takes(event->mimeData()))
        event->acceptProposedAction();
}

void StripSlot::takeDragMove(const QMimeData* data, int y)
{
    if (takes(data))
        emit dragMoved(position_, y);
}

bool StripSlot::takeDrop(const QMimeData* data)
{
    // The program's own drags also carry their file as a URL; their source decides what a
    // drop does, so they are read first.
    PictureDrag drag;
    if (PictureDrag::fromMimeData(data, drag)) {
        emit dropped(position_, drag);
        return true;
    }
    const QStringList pictures = picturesIn(data);
    if (pictures.isEmpty())
        return false;
    emit filesDropped(position_, pictures);
    return true;
}

void StripSlot::dragMoveEvent(QDragMoveEvent* event)
{
    if (!takes(event->mimeData()))
        return;
    // The move is accepted again on every move, so the drop cursor stays while the pointer travels
    // over the slot.
    event->acceptProposedAction();
    takeDragMove(event->mimeData(), event->position().toPoint().y());
}

void StripSlot::dropEvent(QDropEvent* event)
{
    if (takeDrop(event->mimeData()))
        event->acceptProposedAction();
}
