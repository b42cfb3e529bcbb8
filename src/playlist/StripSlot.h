#pragma once

#include "common/PictureDrag.h"
#include "widgets/PictureControl.h"

class QMimeData;

// One slot of the play-list strip: a picture control that remembers which file its picture came
// from, or that it shows the empty-slot picture, and takes picture drops: the program's own, and
// picture files dragged from a file manager. An entry whose path is blank still holds its slot.
class StripSlot : public PictureControl
{
    Q_OBJECT
public:
    StripSlot(QWidget* parent, int position);

    int position() const { return position_; } // 0 to 13
    bool isEmptySlot() const { return empty_; }
    const QString& shownFile() const { return shownFile_; }
    // Shows an entry's picture, loaded from file.
    void display(const QPixmap& pixmap, const QString& file);
    void showEmpty(const QPixmap& emptySlotPicture);
    // Shows what another slot shows, without loading it again.
    void takeOver(const StripSlot& other);

    // What the drag events do, also for a drag whose events arrive another way.
    void takeDragMove(const QMimeData* data, int y);
    bool takeDrop(const QMimeData* data);
    // The picture files a drag from outside carries (local files the file list would show).
    static QStringList picturesIn(const QMimeData* data);

signals:
    // y is the pointer's distance below the slot's top edge, in pixels.
    void dragMoved(int position, int y);
    void dropped(int position, const PictureDrag& drag);
    void filesDropped(int position, const QStringList& pictures);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static bool takes(const QMimeData* data);

    int position_;
    QString shownFile_;
    bool empty_ = true;
};
