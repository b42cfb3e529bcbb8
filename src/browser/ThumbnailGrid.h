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

// The grid of five rows of four cells Image1 to Image20 with the row boxes Check1 to Check5,
// Check6 for all rows, the scroll bar Scroll and the buttons Next5 and Previous5. Cells show
// the grid records of the browsing state, decoded in the background at cell size.
class ThumbnailGrid : public QObject
{
    Q_OBJECT
public:
    explicit ThumbnailGrid(BrowserController& browser);

    PictureControl* cell(int k) const { return cells_[k]; }
    // Row boxes 0 to 4 are Check1 to Check5, 5 is Check6.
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

private:
    void buildControls();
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
    bool controlsEnabled_ = true;
};
