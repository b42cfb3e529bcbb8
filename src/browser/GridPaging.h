#pragma once

#include "common/PictureRef.h"

#include <QtGlobal>
#include <array>
#include <functional>

// The rules of the twenty-cell grid: which records a scroll change reads, how pictures move
// between rows when the grid pages by one row, and which rows the size rule unticks.
// Rows are numbered 0 to 4 here; row r holds records 4r to 4r + 3.
class GridPaging
{
public:
    static constexpr int Cells = 20;
    static constexpr int Rows = 5;
    static constexpr int RowStep = 4;

    using Records = std::array<PictureRef, Cells>;
    // Makes the record of a source item (its Path, and its thumbPath by the cache's rule).
    using ItemReader = std::function<PictureRef(int index)>;
    using RowFlags = std::array<bool, Rows>;

    enum class Change { Forward, Back, Refill };
    // A change of the scroll value by exactly one row moves the grid; anything else refills it.
    static Change classify(int delta);

    // Records 0 to 15 take 4 to 19; 16 to 19 are read from items value + 16 to value + 19.
    static void shiftForward(Records& records, int value, int count, const ItemReader& read);
    // Records 19 down to 4 take 15 down to 0; 0 to 3 are read from items value to value + 3.
    static void shiftBack(Records& records, int value, int count, const ItemReader& read);
    // Records 0 to min(count, 20) - 1 are read from items value onward; the others keep theirs.
    static void refill(Records& records, int value, int count, const ItemReader& read);

    // Where a ticked row's pictures come from when the grid moves by one row.
    enum class RowSource { Hidden, FromNeighbour, FromRecords };
    // Forward: row r takes row r + 1's pictures when both are ticked. Back: row r takes row
    // r - 1's. Rows are listed in the order they must be applied (moving rows before the rows
    // they take from are overwritten).
    struct RowStepPlan {
        int row;
        RowSource source;
    };
    static std::array<RowStepPlan, Rows> shiftPlan(bool forward, const RowFlags& ticked);

    // The size rule of fillGrid: when the ticked rows' files add up to more than 500000 bytes,
    // rows 2 to 5 whose own total exceeds 307200 bytes are unticked; row 1 never is.
    static RowFlags rowsToUntick(const std::array<qint64, Rows>& rowBytes, const RowFlags& ticked);

    // The buttons that page by five rows.
    static int nextPage(int value, int max);
    static int previousPage(int value, int min = 0);
};
