/*
 * Shows part of the play list on slots laid out in rows of RowLength, with a vertical scroll bar
 * whose value is the top row shown. indexAt maps a slot to a play-list index. Pictures are decoded
 * by a PictureLoader; loadKeys_ holds the latest request for each file, so a late result for an
 * older request is dropped. A change of one row moves the pixmaps already on screen from row to
 * row, while a larger jump reloads. A timer drives StripAutoScroll while a drag hovers over the
 * strip.
 */
#include "PlaylistStrip.h"

#include "common/PictureDrag.h"
#include "common/Twips.h"
#include "pictures/BrokenPicture.h"
#include "pictures/PictureLoader.h"
#include "playlist/Playlist.h"
#include "playlist/StripSlot.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace
{

// Each slot's drag carries its own number.
static_assert(PictureDrag::StripSlotCount == PlaylistStrip::SlotCount);

constexpr QSize kPictureSize(60, 49);

// The placeholder for a slot with no entry, and for an entry whose picture is still being decoded.
QPixmap emptySlotPicture()
{
    QPixmap pixmap(kPictureSize);
    pixmap.fill(QColor(32, 32, 40));
    QPainter p(&pixmap);
    p.setPen(QColor(90, 90, 105));
    p.drawRect(pixmap.rect().adjusted(2, 2, -3, -3));
    return pixmap;
}

} // namespace

// Slot k sits in column k % RowLength, 900 twips apart from 3000, with a top of 4890 for the first
// row and 5640 for the others. For example, k = RowLength + 1 gives left 3900 and top 5640. The
// drag source looks up the entry when the drag starts, giving empty text for a slot past the end
// of the list.
PlaylistStrip::PlaylistStrip(QWidget* canvas, const Playlist& list)
    : QObject(canvas), list_(list), empty_(emptySlotPicture()),
      broken_(BrokenPicture::make(kPictureSize)), loader_(new PictureLoader(this))
{
    connect(loader_, &PictureLoader::decoded, this, &PlaylistStrip::decoded);
    for (int k = 0; k < SlotCount; ++k) {
        auto* slot = new StripSlot(canvas, k);
        const int column = k % RowLength;
        Twips::place(slot, QRectF(3000 + 900 * column, k < RowLength ? 4890 : 5640, 900, 735));
        slot->showEmpty(empty_);
        slot->setDragSource(PictureDrag::sourceOfStripSlot(k), [this, k] {
            const int index = indexAt(k);
            return index < list_.playlistCount() ? list_.entry(index).path : QString();
        });
        connect(slot, &PictureControl::pressed, this, [this, k](Qt::MouseButton b, QPoint at) {
            autoScroll_.dragRowShift = 0;
            emit slotPressed(k, b, at);
        });
        connect(slot, &StripSlot::dragMoved, this, &PlaylistStrip::dragMoved);
        connect(slot, &StripSlot::dropped, this, &PlaylistStrip::dropped);
        connect(slot, &StripSlot::filesDropped, this, &PlaylistStrip::filesDropped);
        slots_[k] = slot;
    }

    scrollBar_ = new QScrollBar(Qt::Vertical, canvas);
    scrollBar_->setObjectName(QStringLiteral("Scroll2"));
    scrollBar_->setAccessibleName(tr("Play-list rows"));
    // The range starts at 0..0 until followStripMax raises the maximum; one step or one page moves
    // one row.
    scrollBar_->setRange(0, 0);
    scrollBar_->setSingleStep(1);
    scrollBar_->setPageStep(1);
    Twips::place(scrollBar_, QRectF(9360, 4885, 255, 1470));
    connect(scrollBar_, &QScrollBar::valueChanged, this, &PlaylistStrip::scrollChanged);

    // The timer runs from construction on and stops itself once a tick reports it is done;
    // dragMoved starts it again.
    scrollTimer_ = new QTimer(this);
    scrollTimer_->setObjectName(QStringLiteral("ScrollTimer"));
    scrollTimer_->setInterval(400);
    connect(scrollTimer_, &QTimer::timeout, this, [this] {
        if (autoScroll_.tick())
            scrollTimer_->stop();
    });
    scrollTimer_->start();

    // Hidden until setVisible(true); nameSlots gives every slot an accessible name from the start.
    setVisible(false);
    nameSlots();
}

// The name is chosen in this order: an empty slot is "empty", a slot within the list takes its
// entry's picture file name (not the thumbnail's), and any other slot takes the file it shows.
// Slots are numbered from 1.
void PlaylistStrip::nameSlots()
{
    for (int k = 0; k < SlotCount; ++k) {
        const StripSlot* slot = slots_[k];
        const int index = indexAt(k);
        QString holds;
        if (slot->isEmptySlot())
            holds = tr("empty");
        else if (index < list_.playlistCount())
            holds = QFileInfo(list_.entry(index).path).fileName();
        else
            holds = QFileInfo(slot->shownFile()).fileName();
        if (holds.isEmpty())
            holds = tr("no picture file");
        slots_[k]->setAccessibleName(tr("Slot %1: %2").arg(k + 1).arg(holds));
    }
}

int PlaylistStrip::topRow() const
{
    return scrollBar_->value();
}

void PlaylistStrip::setVisible(bool visible)
{
    for (StripSlot* slot : slots_)
        slot->setVisible(visible);
    scrollBar_->setVisible(visible);
}

// Only one decode per file is in flight at a time: a repeat request while one is pending is
// dropped.
void PlaylistStrip::load(const QString& file, QSize size)
{
    if (loadKeys_.contains(file))
        return;
    const int key = ++lastLoadKey_;
    loadKeys_.insert(file, key);
    // The slot stretches the picture over itself, so nothing larger than the slot is decoded.
    loader_->decode(key, {file, size.expandedTo(kPictureSize)});
}

// A result is shown only if its key is still the current one for its path. Removing the key lets
// the same file be requested again later.
void PlaylistStrip::decoded(int key, const PictureDecode::Result& result)
{
    if (loadKeys_.value(result.path) != key)
        return;
    loadKeys_.remove(result.path);
    // An entry whose file is missing, not a picture or too slow to read stays visible as such,
    // and can be deleted, instead of passing for its neighbour's picture.
    const QPixmap picture = result.image.isNull() ? broken_ : QPixmap::fromImage(result.image);
    // Slots may have changed places while the picture was read: every slot showing it gets it.
    for (StripSlot* slot : slots_)
        if (!slot->isEmptySlot() && slot->shownFile() == result.path)
            slot->display(picture, result.path);
}

int PlaylistStrip::pendingLoads() const
{
    return loader_->pending();
}

// Positions or indexes out of range are ignored. The placeholder is shown first, with the file
// name, so decoded can find this slot by shownFile.
void PlaylistStrip::showEntryOnSlot(int position, int index)
{
    if (position < 0 || position >= SlotCount || index < 0 || index >= list_.playlistCount())
        return;
    // A thumbnail deleted since it was listed (Delete All Saved Thumbnails, a tidy cache) gives way
    // to the picture itself rather than a broken slot.
    const PictureRef& entry = list_.entry(index);
    // The existence check runs only when the thumbnail differs from the picture itself.
    const QString& file = entry.thumbPath != entry.path && !QFileInfo::exists(entry.thumbPath)
                              ? entry.path
                              : entry.thumbPath;
    slots_[position]->display(empty_, file);
    load(file, slots_[position]->devicePixelSize());
    nameSlots();
}

void PlaylistStrip::clearStripSlots()
{
    for (StripSlot* slot : slots_)
        slot->showEmpty(empty_);
    nameSlots();
}

// setValue(0) fires scrollChanged, which redraws from previousStripRow before the range is shrunk
// to 0..0.
void PlaylistStrip::resetStripScroll()
{
    scrollBar_->setValue(0);
    scrollBar_->setMaximum(0);
    scrollBar_->setMinimum(0);
}

// A negative stripMax leaves the maximum as it was.
void PlaylistStrip::followStripMax()
{
    const int max = Playlist::stripMax(list_.playlistCount());
    if (max >= 0)
        scrollBar_->setMaximum(max);
}

// Pixmaps already on the strip are gathered by file, so entries that only changed slots are shown
// again without a new decode. Only files not on screen go to showEntryOnSlot.
void PlaylistStrip::redraw()
{
    QHash<QString, QPixmap> onStrip;
    for (const StripSlot* slot : slots_) {
        if (!slot->isEmptySlot())
            onStrip.insert(slot->shownFile(), slot->pixmap());
    }
    for (int k = 0; k < SlotCount; ++k) {
        const int index = indexAt(k);
        if (index >= list_.playlistCount()) {
            slots_[k]->showEmpty(empty_);
            continue;
        }
        const QString& file = list_.entry(index).thumbPath;
        if (!slots_[k]->isEmptySlot() && slots_[k]->shownFile() == file)
            continue;
        const auto found = onStrip.constFind(file);
        if (found != onStrip.constEnd())
            slots_[k]->display(*found, file);
        else
            showEntryOnSlot(k, index);
    }
    nameSlots();
}

// previousStripRow is the row last drawn, so the difference is the number of rows to move.
void PlaylistStrip::scrollChanged(int value)
{
    if (value > previousStripRow)
        scrollStripDown(value - previousStripRow);
    else if (value < previousStripRow)
        scrollStripUp(previousStripRow - value);
    nameSlots();
}

void PlaylistStrip::showRowEntries(int firstPosition)
{
    for (int k = firstPosition; k < firstPosition + RowLength; ++k) {
        if (indexAt(k) < list_.playlistCount())
            showEntryOnSlot(k, indexAt(k));
        else
            slots_[k]->showEmpty(empty_);
    }
}

// For one row, the upper slots take over the lower slots' pictures and only the new lower row is
// loaded. For example, moving from top row 2 to 3 moves row 3 up and loads row 4. For a bigger
// jump, both rows are cleared and loaded again.
void PlaylistStrip::scrollStripDown(int rows)
{
    for (int k = 0; k < RowLength; ++k) {
        StripSlot* below = slots_[k + RowLength];
        if (rows == 1)
            slots_[k]->takeOver(*below);
        else
            slots_[k]->showEmpty(empty_);
    }
    if (rows > 1)
        showRowEntries(0);
    showRowEntries(RowLength);
    previousStripRow = topRow();
}

// The mirror of scrollStripDown: for one row the lower slots take over the upper ones, then the
// top row is loaded.
void PlaylistStrip::scrollStripUp(int rows)
{
    for (int k = 0; k < RowLength; ++k) {
        if (rows == 1)
            slots_[k + RowLength]->takeOver(*slots_[k]);
    }
    if (rows > 1)
        showRowEntries(RowLength);
    showRowEntries(0);
    previousStripRow = topRow();
}

// The first-row flag, y within the slot, the slot height and the scroll range decide the step. A
// row change goes through the scroll bar, which keeps the value in its range and fires
// scrollChanged.
void PlaylistStrip::dragMoved(int position, int y)
{
    const StripAutoScroll::Step step = autoScroll_.dragOver(
        position < RowLength, y, slots_[position]->height(), topRow(), scrollBar_->maximum());
    // Restarting a running timer would put its tick off for as long as the drag keeps moving.
    if (step.timer == StripAutoScroll::Timer::Start && !scrollTimer_->isActive())
        scrollTimer_->start();
    else if (step.timer == StripAutoScroll::Timer::Stop)
        scrollTimer_->stop();
    if (step.rowDelta != 0)
        scrollBar_->setValue(topRow() + step.rowDelta);
}
