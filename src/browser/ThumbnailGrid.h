#pragma once

#include "GridPaging.h"

#include <QObject>
#include <QPoint>
#include <array>

class BrowserController;
class PictureControl;
class PictureLoader;
class QCheckBox;
class QImage;
class QPushButton;
class QScrollBar;

// The grid of five rows of four picture cells, a tick box a row and one for all rows, the scroll
// bar and the buttons that page five rows on or back. A row shows its pictures only while
// ticked, so that a folder of large pictures opens at once. Cells show the grid records of the
// browsing state, decoded in the background at cell size.
class ThumbnailGrid : public QObject
{
    Q_OBJECT
public:
    explicit ThumbnailGrid(BrowserController& browser);

    PictureControl* cell(int k) const { return cells_[k]; }
    // Row boxes 0 to 4 tick the rows from the top, 5 ticks them all.
    QCheckBox* check(int index) const { return checks_[index]; }
    QScrollBar* scrollBar() const { return scroll_; }

    bool rowTicked(int row) const;
    GridPaging::RowFlags tickedRows() const;
    // The row-box click handling of row 0 to 4.
    void rowClicked(int row);
    void check6Clicked();
    void fillGrid();
    void reloadCheckedRows();
    void refillGrid();
    void scrollChanged();
    // Shows a picture already in memory in cell k (a thumbnail just made).
    void showImage(int k, const QImage& image);
    // Every cell enabled exactly when its row is ticked and its record holds a picture.
    void updateCellStates();
    // While a long job runs the grid takes no input: no cell, row box, scroll or page button.
    // Cells filled meanwhile wait too, and take input again when the job ends.
    void setControlsEnabled(bool enabled);
    void showControls();
    int previousScrollValue = 0;
    // Decodes still on their way to cells.
    int pendingLoads() const;
    // Recreate Thumbnail was chosen and waits for the pop-up menu of its cell to close.
    bool recreateRequested() const { return recreateRequested_; }

signals:
    // The grid changed what its cells hold; the browser writes it into what it shows before
    // the emit returns.
    void recordsChanged(const GridPaging::Records& records);
    void cellRecordChanged(int k, const PictureRef& record);
    // A cell was right-clicked: its picture is what the pop-up menu acts on.
    void pictureClicked(const QString& path);

private:
    void buildControls();
    // How many pictures the list on show holds, the grid's rows of which scroll through.
    int shownCount() const;
    void loadCell(int k, const QString& path);
    // A cell's stored thumbnail could not be read: its picture is read instead. False when
    // unreadable was not the cell's thumbnail.
    bool fallBackToPicture(int k, const QString& unreadable);
    void shiftRows(bool forward);
    void cellPressed(int k, Qt::MouseButton button, QPoint globalPos);
    void recreateStep(int k);
    void attachBubbleHelp();
    // Enables cell k when it should take input and no long job is running.
    void setCellEnabled(int k, bool enabled);

    BrowserController& browser_;
    std::array<PictureControl*, GridPaging::Cells> cells_{};
    std::array<QCheckBox*, 6> checks_{};
    QScrollBar* scroll_ = nullptr;
    QPushButton* nextPageButton_ = nullptr;
    QPushButton* previousPageButton_ = nullptr;
    PictureLoader* loader_ = nullptr;
    int menuCell_ = -1;
    bool recreateRequested_ = false;
    bool controlsEnabled_ = true;
};
