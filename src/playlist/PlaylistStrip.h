#pragma once

#include "common/PictureDrag.h"
#include "pictures/PictureDecode.h"
#include "playlist/StripAutoScroll.h"

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <array>

class Playlist;
class PictureLoader;
class QScrollBar;
class QTimer;
class QWidget;
class StripSlot;

// The strip of fourteen slots in two rows of seven that shows the play list seven entries a row,
// and its scroll bar whose value is the top visible row: slot k shows entry 7 x that row + k.
// Scrolling by one row moves the pictures between the rows without loading them again. While a drag
// hovers at the strip's upper or lower edge the strip scrolls a row.
class PlaylistStrip : public QObject
{
    Q_OBJECT
public:
    static constexpr int SlotCount = 14;
    static constexpr int RowLength = 7;

    PlaylistStrip(QWidget* canvas, const Playlist& list);

    StripSlot* slot(int position) const { return slots_.at(position); }
    QScrollBar* scrollBar() const { return scrollBar_; }
    StripAutoScroll& autoScroll() { return autoScroll_; }
    const QPixmap& emptyPicture() const { return empty_; }
    const QPixmap& brokenPicture() const { return broken_; }

    int topRow() const;
    int indexAt(int position) const { return RowLength * topRow() + position; }
    // The strip position of the first free index; 0 to 13 is a visible slot.
    void setVisible(bool visible);

    // Slot position shows entry index. The picture is read in the picture pool, never on the UI
    // thread: the slot shows the empty-slot picture until it comes, and a file that cannot be
    // read (or takes too long) then shows as a broken picture.
    void showEntryOnSlot(int position, int index);
    // Pictures asked for and not yet shown.
    int pendingLoads() const;
    void clearStripSlots();
    void resetStripScroll();
    // After entries were added: the scroll range reaches the last row that holds an entry.
    void followStripMax();
    // Every slot shows what the play list holds at its index; pictures already on the strip are
    // moved rather than loaded again.
    void redraw();

    int previousStripRow = 0;

signals:
    void slotPressed(int position, Qt::MouseButton button, QPoint globalPos);
    void dropped(int position, const PictureDrag& drag);
    void filesDropped(int position, const QStringList& pictures);

private:
    void scrollChanged(int value);
    void scrollStripDown(int rows);
    void scrollStripUp(int rows);
    void showRowEntries(int firstPosition);
    void dragMoved(int position, int y);
    // Tells a screen reader what each slot holds, as the pictures tell a sighted user.
    void nameSlots();
    void load(const QString& file, QSize size);
    void decoded(int key, const PictureDecode::Result& result);

    const Playlist& list_;
    std::array<StripSlot*, SlotCount> slots_{};
    QScrollBar* scrollBar_ = nullptr;
    QTimer* scrollTimer_ = nullptr;
    StripAutoScroll autoScroll_;
    QPixmap empty_;
    QPixmap broken_;
    PictureLoader* loader_ = nullptr;
    // The load key of every file being read.
    QHash<QString, int> loadKeys_;
    int lastLoadKey_ = 0;
};
