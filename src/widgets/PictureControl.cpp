/*
 * Draws a pixmap at its natural size from the top-left, or stretched over the whole control, with
 * an optional one-pixel border in the text colour. Every press is reported through pressed, and
 * every left release inside the control through clicked. With a drag index above zero, a left
 * press arms a drag that starts once the pointer has moved the system drag distance; the drag
 * carries a PictureDrag with the index and the path the source function gives.
 */
#include "PictureControl.h"

#include "common/PictureDrag.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QPainter>

PictureControl::PictureControl(QWidget* parent, const QString& objectName) : QWidget(parent)
{
    if (!objectName.isEmpty())
        setObjectName(objectName);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureControl::setPixmap(const QPixmap& pixmap)
{
    pixmap_ = pixmap;
    update();
}

void PictureControl::clear()
{
    setPixmap(QPixmap());
}

void PictureControl::setStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void PictureControl::setBorder(bool border)
{
    border_ = border;
    update();
}

void PictureControl::setDragSource(int index, std::function<QString()> path)
{
    dragIndex_ = index;
    dragPath_ = std::move(path);
}

QSize PictureControl::devicePixelSize() const
{
    return size() * devicePixelRatioF();
}

void PictureControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!pixmap_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (stretch_)
            painter.drawPixmap(rect(), pixmap_);
        else
            painter.drawPixmap(0, 0, pixmap_);
    }
    if (border_) {
        painter.setPen(palette().color(QPalette::WindowText));
        // The rectangle is shrunk by one so that the right and bottom edges fall inside the
        // widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureControl::mousePressEvent(QMouseEvent* event)
{
    // Only a left press on a control with a drag index above zero can start a drag.
    leftArmed_ = event->button() == Qt::LeftButton && dragIndex_ > 0;
    pressPos_ = event->position().toPoint();
    emit pressed(event->button(), event->globalPosition().toPoint());
}

void PictureControl::mouseMoveEvent(QMouseEvent* event)
{
    if (!leftArmed_ || !(event->buttons() & Qt::LeftButton))
        return;
    // The distance is the Manhattan length: a move of 3 right and 2 down counts as 5.
    if ((event->position().toPoint() - pressPos_).manhattanLength() <
        QApplication::startDragDistance())
        return;
    // Disarming first means one press starts at most one drag.
    leftArmed_ = false;
    startDrag();
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event)
{
    // Any left release inside counts as a click, whether or not a drag was armed.
    const bool wasArmedOrPlain = event->button() == Qt::LeftButton;
    leftArmed_ = false;
    if (wasArmedOrPlain && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PictureControl::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second click of a double click is not another press.
}

void PictureControl::startDrag()
{
    PictureDrag payload;
    payload.sourceIndex = dragIndex_;
    payload.path = dragPath_ ? dragPath_() : QString();
    // Without a path there is nothing to drop, so no drag begins.
    if (payload.path.isEmpty())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(payload.toMimeData());
    if (!pixmap_.isNull()) {
        const QPixmap image =
            pixmap_.scaled(QSize(64, 64), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        drag->setPixmap(image);
        drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
    }
    // Copy is the action used when the target does not ask for a move.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}
