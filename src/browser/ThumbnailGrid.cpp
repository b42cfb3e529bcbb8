/*
 * Runs the browser's grid of picture cells, laid out four to a row, along with one tick box per
 * row, a box for all rows, a vertical scroll bar and two five-row paging buttons. Pictures decode
 * through a PictureLoader keyed by cell number, and each result lands in the cell with that
 * number. Moving the scroll bar asks GridPaging to shift or refill the records, which are emitted
 * to the owner. Rows that shift then either take their neighbour's pixmap or reload. A
 * recreate-thumbnail request waits for the next press on a cell, or for the picture menu to close.
 */
#include "ThumbnailGrid.h"

#include "BrowserController.h"
#include "BrowserMenus.h"
#include "common/AppPaths.h"
#include "common/PictureDrag.h"
#include "common/SafeRemove.h"
#include "common/Twips.h"
#include "pictures/BrokenPicture.h"
#include "pictures/PictureLoader.h"
#include "widgets/DesignedButton.h"
#include "widgets/HoverHelp.h"
#include "widgets/PictureControl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace
{

// Each cell's drag carries its own number.
static_assert(PictureDrag::GridCellCount == GridPaging::Cells);

// Positions in twips: cell k sits at column k % 4 and row k / 4, and the row boxes sit at kBoxTop.
constexpr double kColumnLeft[4] = {5280, 6135, 6990, 7845};
constexpr double kRowTop[5] = {960, 1620, 2280, 2940, 3600};
constexpr double kBoxTop[5] = {1200, 1920, 2520, 3120, 3840};

// Shows the hourglass for the lifetime of the guard.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so nested guards such as refillGrid() calling
    // rowClicked() restore the cursor in order.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

ThumbnailGrid::ThumbnailGrid(BrowserController& browser)
    : QObject(&browser), browser_(browser), loader_(new PictureLoader(this))
{
    buildControls();
    attachBubbleHelp();
    connect(loader_, &PictureLoader::decoded, this,
            [this](int k, const PictureDecode::Result& result) {
                // A failed decode first gets a chance to fall back from a vanished thumbnail to
                // the picture itself. Only when that does not apply is the broken-picture mark
                // drawn.
                if (result.image.isNull() && fallBackToPicture(k, result.path))
                    return;
                // A picture that cannot be read is marked, so its cell never passes for the
                // picture it showed before.
                cells_[k]->setPixmap(result.image.isNull()
                                         ? BrokenPicture::make(cells_[k]->devicePixelSize())
                                         : QPixmap::fromImage(result.image));
            });
}

void ThumbnailGrid::buildControls()
{
    QWidget* canvas = browser_.canvas();
    for (int k = 0; k < GridPaging::Cells; ++k) {
        auto* cell = new PictureControl(canvas, QStringLiteral("Image%1").arg(k + 1));
        cell->setAccessibleName(tr("Grid picture %1").arg(k + 1));
        Twips::place(cell, QRectF(kColumnLeft[k % 4], kRowTop[k / 4], 855, 660));
        // A cell stays disabled and hidden until its row is ticked.
        cell->setEnabled(false);
        cell->hide();
        // The path is read when the drag starts, so it follows whatever record cell k holds after
        // scrolling.
        cell->setDragSource(PictureDrag::sourceOfGridCell(k),
                            [this, k] { return browser_.state().cellPicture(k).path; });
        connect(cell, &PictureControl::pressed, this,
                [this, k](Qt::MouseButton button, QPoint pos) { cellPressed(k, button, pos); });
        cells_[k] = cell;
    }
    for (int r = 0; r < 6; ++r) {
        auto* box = new QCheckBox(canvas);
        box->setObjectName(QStringLiteral("Check%1").arg(r + 1));
        // The boxes have no caption: without a name of their own a screen reader would read
        // each by its help, the same words for all five rows.
        box->setAccessibleName(r < 5 ? tr("Show row %1").arg(r + 1) : tr("Show all rows"));
        // The five row boxes stand in one column; the sixth box, for all rows, stands apart.
        const QPointF at = r < 5 ? QPointF(8760, kBoxTop[r]) : QPointF(9360, 2520);
        Twips::place(box, QRectF(at, QSizeF(255, 255)));
        box->hide();
        checks_[r] = box;
        // Only the row boxes go to rowClicked(); the sixth box goes to check6Clicked().
        if (r < 5)
            connect(box, &QCheckBox::clicked, this, [this, r] { rowClicked(r); });
    }
    connect(checks_[5], &QCheckBox::clicked, this, &ThumbnailGrid::check6Clicked);

    scroll_ = new QScrollBar(Qt::Vertical, canvas);
    scroll_->setObjectName(QStringLiteral("Scroll"));
    scroll_->setAccessibleName(tr("Grid rows"));
    // The range starts empty and is set elsewhere.
    scroll_->setRange(0, 0);
    scroll_->setSingleStep(GridPaging::RowStep);
    scroll_->setPageStep(GridPaging::RowStep);
    // While the thumb is dragged the bubble help names the pictures passed; the grid is loaded
    // once, where the thumb is let go.
    scroll_->setTracking(false);
    Twips::place(scroll_, QRectF(9050, 960, 255, 3255));
    scroll_->hide();
    connect(scroll_, &QScrollBar::valueChanged, this, &ThumbnailGrid::scrollChanged);

    nextPageButton_ = DesignedButton::make(canvas, QStringLiteral("Next5"), QStringLiteral("5"),
                                           QRectF(9305, 3970, 255, 245));
    previousPageButton_ = DesignedButton::make(canvas, QStringLiteral("Previous5"),
                                               QStringLiteral("5"), QRectF(9305, 960, 255, 245));
    // Both captions read "5": the names say which way the grid pages, by five rows.
    nextPageButton_->setAccessibleName(tr("Next five rows"));
    previousPageButton_->setAccessibleName(tr("Previous five rows"));
    for (QPushButton* button : {nextPageButton_, previousPageButton_}) {
        button->setFocusPolicy(Qt::TabFocus); // a click leaves the keyboard where it was
        button->hide();
    }
    connect(nextPageButton_, &QPushButton::clicked, this, [this] {
        scroll_->setValue(GridPaging::nextPage(scroll_->value(), scroll_->maximum()));
    });
    connect(previousPageButton_, &QPushButton::clicked, this, [this] {
        scroll_->setValue(GridPaging::previousPage(scroll_->value(), scroll_->minimum()));
    });

    // The request waits for the next press on a cell, or for the menu of its own cell to close.
    connect(browser_.menus().recreateThumbnailAction, &QAction::triggered, this,
            [this] { recreateRequested_ = true; });
    // std::exchange clears menuCell_, so a later hide of the same menu, opened from somewhere
    // other than a cell, schedules nothing.
    connect(browser_.menus().pictureMenu, &QMenu::aboutToHide, this, [this] {
        // The chosen item's command runs before the request is looked at.
        const int k = std::exchange(menuCell_, -1);
        if (k >= 0)
            QTimer::singleShot(0, this, [this, k] { recreateStep(k); });
    });
}

void ThumbnailGrid::attachBubbleHelp()
{
    HoverHelp& bubble = browser_.bubbleHelp();
    for (int k = 0; k < GridPaging::Cells; ++k) {
        // A row that is not ticked shows no bubble help for its cells.
        bubble.attach(cells_[k], [this, k]() -> HoverHelp::Lines {
            if (!rowTicked(k / 4))
                return {};
            return {tr("Add to Playlist : Click and drag to empty location."),
                    tr("Full Options : Right Click"), browser_.state().cellPicture(k).path};
        });
    }
    for (int r = 0; r < 5; ++r) {
        bubble.attach(checks_[r], [this, r]() -> HoverHelp::Lines {
            return {checks_[r]->isChecked() ? tr("Click to hide 4 pictures")
                                            : tr("Click to show 4 pictures"),
                    QString(), QString()};
        });
    }
    bubble.attach(checks_[5], [this]() -> HoverHelp::Lines {
        return {checks_[5]->isChecked() ? tr("Click to hide all pictures")
                                        : tr("Click to show all pictures"),
                QString(), std::nullopt};
    });
    // sliderMoved still fires while tracking is off, so the bubble can name the source record at
    // the thumb's position during the drag.
    connect(scroll_, &QScrollBar::sliderMoved, this, [this](int value) {
        browser_.bubbleHelp().show({QString(), browser_.sourceText(value), QString()});
    });
}

bool ThumbnailGrid::rowTicked(int row) const
{
    return checks_[row]->isChecked();
}

GridPaging::RowFlags ThumbnailGrid::tickedRows() const
{
    GridPaging::RowFlags ticked{};
    for (int r = 0; r < GridPaging::Rows; ++r)
        ticked[r] = rowTicked(r);
    return ticked;
}

int ThumbnailGrid::shownCount() const
{
    return int(browser_.state().shownPictures().size());
}

int ThumbnailGrid::pendingLoads() const
{
    return loader_->pending();
}

void ThumbnailGrid::loadCell(int k, const QString& path)
{
    // Cancelling keeps a late decode of the old path from painting over the cleared cell.
    if (path.isEmpty()) {
        loader_->cancel(k);
        cells_[k]->clear();
        return;
    }
    // The decode is sized to the cell in device pixels.
    loader_->decode(k, {path, cells_[k]->devicePixelSize()});
}

bool ThumbnailGrid::fallBackToPicture(int k, const QString& unreadable)
{
    PictureRef record = browser_.state().cellPicture(k);
    // Falls back only when the record names a separate thumbnail and that thumbnail is what
    // failed. Once the record names the picture itself, a second failure returns false and the
    // cell is marked broken, so this cannot loop.
    if (record.thumbPath == record.path || unreadable != record.thumbPath)
        return false;
    // The thumbnail went after the record was made (its folder emptied, or every thumbnail
    // deleted by another copy of the program): the picture itself stands in, and the record no
    // longer names the thumbnail, so that it is made again.
    record.thumbPath = record.path;
    emit cellRecordChanged(k, record);
    loadCell(k, record.path);
    if (browser_.thumbnailLoading())
        browser_.startThumbnails();
    return true;
}

void ThumbnailGrid::showImage(int k, const QImage& image)
{
    // Cancelling first keeps a pending decode from replacing the image set here.
    loader_->cancel(k);
    cells_[k]->setPixmap(QPixmap::fromImage(image));
}

void ThumbnailGrid::updateCellStates()
{
    for (int k = 0; k < GridPaging::Cells; ++k)
        setCellEnabled(k, rowTicked(k / 4) && !browser_.state().cellPicture(k).path.isEmpty());
}

void ThumbnailGrid::rowClicked(int row)
{
    const WaitCursor wait;
    const bool ticked = rowTicked(row);
    const bool loading = browser_.thumbnailLoading();
    // Row r owns cells 4r to 4r + 3.
    for (int k = row * 4; k < row * 4 + 4; ++k) {
        PictureControl* cell = cells_[k];
        cell->setVisible(ticked);
        // An unticked row's cells are hidden and disabled but keep their pixmaps.
        if (!ticked) {
            setCellEnabled(k, false);
            continue;
        }
        const PictureRef record = browser_.state().cellPicture(k);
        setCellEnabled(k, !record.path.isEmpty());
        // A separate thumbnail is decoded only while thumbnail loading is on; otherwise the
        // picture itself is decoded.
        loadCell(k, loading && record.thumbPath != record.path ? record.thumbPath : record.path);
    }
    if (ticked && loading)
        browser_.startThumbnails();
}

void ThumbnailGrid::check6Clicked()
{
    const bool all = checks_[5]->isChecked();
    for (int r = 0; r < GridPaging::Rows; ++r) {
        // Only rows whose box differs from the all-rows box are changed and reloaded.
        if (checks_[r]->isChecked() == all)
            continue;
        checks_[r]->setChecked(all);
        rowClicked(r);
    }
}

void ThumbnailGrid::reloadCheckedRows()
{
    for (int r = 0; r < GridPaging::Rows; ++r)
        if (rowTicked(r))
            rowClicked(r);
}

void ThumbnailGrid::fillGrid()
{
    // Unless the boxes are locked, the byte total of each row's thumbnail files goes to
    // GridPaging::rowsToUntick(), and the rows it names are unticked and hidden. An empty path
    // adds nothing; a missing file's size reads as 0.
    if (!browser_.lockCheckBoxes()) {
        std::array<qint64, GridPaging::Rows> bytes{};
        for (int k = 0; k < GridPaging::Cells; ++k) {
            const QString file = browser_.state().cellPicture(k).thumbPath;
            if (!file.isEmpty())
                bytes[k / 4] += QFileInfo(file).size();
        }
        const GridPaging::RowFlags untick = GridPaging::rowsToUntick(bytes, tickedRows());
        for (int r = 0; r < GridPaging::Rows; ++r) {
            if (untick[r]) {
                checks_[r]->setChecked(false);
                rowClicked(r);
            }
        }
    }
    // The remaining ticked rows load each record's thumbPath, which is the picture's own path when
    // no thumbnail is recorded.
    for (int k = 0; k < GridPaging::Cells; ++k) {
        if (rowTicked(k / 4)) {
            const PictureRef record = browser_.state().cellPicture(k);
            setCellEnabled(k, !record.path.isEmpty());
            loadCell(k, record.thumbPath);
        }
    }
}

void ThumbnailGrid::refillGrid()
{
    GridPaging::Records records = browser_.state().gridPictures();
    // GridPaging::refill() rebuilds the records for the scroll value, reading source records by
    // index through the callback. The owner gets them through recordsChanged() before the cells
    // are filled.
    GridPaging::refill(records, scroll_->value(), shownCount(),
                       [this](int i) { return browser_.sourceRecord(i); });
    emit recordsChanged(records);
    const WaitCursor wait;
    fillGrid();
}

void ThumbnailGrid::scrollChanged()
{
    if (browser_.thumbnailLoading())
        browser_.startThumbnails();
    const int value = scroll_->value();
    GridPaging::Records records = browser_.state().gridPictures();
    const auto read = [this](int i) { return browser_.sourceRecord(i); };
    // The change is measured from previousScrollValue, which must be updated after every change,
    // as it is below, for the next shift to be classified correctly.
    switch (GridPaging::classify(value - previousScrollValue)) {
    case GridPaging::Change::Forward:
        GridPaging::shiftForward(records, value, shownCount(), read);
        emit recordsChanged(records);
        shiftRows(true);
        break;
    case GridPaging::Change::Back:
        GridPaging::shiftBack(records, value, shownCount(), read);
        emit recordsChanged(records);
        shiftRows(false);
        break;
    case GridPaging::Change::Refill:
        refillGrid();
        break;
    }
    previousScrollValue = value;
    // Runs after every kind of change, so enabled states follow the new records.
    updateCellStates();
}

void ThumbnailGrid::shiftRows(bool forward)
{
    const WaitCursor wait;
    for (const GridPaging::RowStepPlan& step : GridPaging::shiftPlan(forward, tickedRows())) {
        const int neighbour = forward ? step.row + 1 : step.row - 1;
        for (int c = 0; c < 4; ++c) {
            const int k = step.row * 4 + c;
            // Hidden rows in the plan load nothing.
            if (step.source == GridPaging::RowSource::Hidden)
                continue;
            const int from = neighbour * 4 + c;
            // A neighbour still waiting for its picture has nothing to hand over yet.
            if (step.source == GridPaging::RowSource::FromNeighbour && !loader_->isPending(from)) {
                loader_->cancel(k);
                cells_[k]->setPixmap(cells_[from]->pixmap());
            } else {
                loadCell(k, browser_.state().cellPicture(k).thumbPath);
            }
        }
    }
}

void ThumbnailGrid::cellPressed(int k, Qt::MouseButton button, QPoint globalPos)
{
    if (button == Qt::RightButton) {
        // pictureClicked() is emitted before the menu opens. menuCell_ marks the cell whose menu
        // closing may carry out a recreate request.
        emit pictureClicked(browser_.state().cellPicture(k).path);
        menuCell_ = k;
        browser_.menus().pictureMenu->popup(globalPos);
        return;
    }
    // Any other button goes to recreateStep(), which does nothing unless a recreate was requested.
    recreateStep(k);
}

void ThumbnailGrid::recreateStep(int k)
{
    PictureRef record = browser_.state().cellPicture(k);
    // When the picture file is missing, the request stays pending for a later press.
    if (!recreateRequested_ || !QFileInfo::exists(record.path))
        return;
    loadCell(k, record.path);
    // Only a file of the cache is ever deleted here.
    if (record.thumbPath != record.path &&
        SafeRemove::isInside(AppPaths::thumbsRoot(), record.thumbPath))
        QFile::remove(record.thumbPath);
    // The record now names the picture itself, so the next thumbnail pass makes a new thumbnail
    // for it.
    record.thumbPath = record.path;
    emit cellRecordChanged(k, record);
    browser_.startThumbnails();
    recreateRequested_ = false;
}

void ThumbnailGrid::setControlsEnabled(bool enabled)
{
    // Kept so that setCellEnabled() never enables a cell while the controls as a whole are off.
    controlsEnabled_ = enabled;
    for (PictureControl* cell : cells_)
        cell->setEnabled(enabled);
    for (QCheckBox* box : checks_)
        box->setEnabled(enabled);
    for (QWidget* control : {static_cast<QWidget*>(scroll_), static_cast<QWidget*>(nextPageButton_),
                             static_cast<QWidget*>(previousPageButton_)})
        control->setEnabled(enabled);
}

void ThumbnailGrid::setCellEnabled(int k, bool enabled)
{
    cells_[k]->setEnabled(enabled && controlsEnabled_);
}

void ThumbnailGrid::showControls()
{
    // Only the boxes, scroll bar and paging buttons are shown here; cells appear when their rows
    // are ticked.
    for (QCheckBox* box : checks_)
        box->show();
    scroll_->show();
    nextPageButton_->show();
    previousPageButton_->show();
}
