/*
 * Stateless rules for the twenty grid records in five rows of four. They classify a scroll change,
 * shift or refill records through a reader the caller supplies, plan how ticked rows take pictures
 * from a neighbour, apply the size rule, and compute page targets. Callers pass in the records and
 * flags and apply the results.
 */
#include "GridPaging.h"

namespace
{

// An index below zero or past the source's end gives an empty record, so trailing cells on the
// last page are blanked rather than read.
PictureRef readOrEmpty(int index, int count, const GridPaging::ItemReader& read)
{
    return index >= 0 && index < count ? read(index) : PictureRef{};
}

} // namespace

GridPaging::Change GridPaging::classify(int delta)
{
    if (delta == RowStep)
        return Change::Forward;
    if (delta == -RowStep)
        return Change::Back;
    return Change::Refill;
}

void GridPaging::shiftForward(Records& records, int value, int count, const ItemReader& read)
{
    // The copy runs upward, so each record is read before it is overwritten. For example, value 4
    // with 30 items reads items 20 to 23 into cells 16 to 19.
    for (int i = 0; i < Cells - RowStep; ++i)
        records[i] = records[i + RowStep];
    for (int i = Cells - RowStep; i < Cells; ++i)
        records[i] = readOrEmpty(value + i, count, read);
}

void GridPaging::shiftBack(Records& records, int value, int count, const ItemReader& read)
{
    // The copy runs downward for the same reason, ending with records 0 to 3 copied into 4 to 7.
    for (int i = Cells - 1; i >= RowStep; --i)
        records[i] = records[i - RowStep];
    for (int i = 0; i < RowStep; ++i)
        records[i] = readOrEmpty(value + i, count, read);
}

void GridPaging::refill(Records& records, int value, int count, const ItemReader& read)
{
    // With fewer than 20 items, only the first count cells are written; for example, count 7 at
    // value 0 fills cells 0 to 6 and leaves 7 to 19 as they were.
    for (int i = 0; i < count && i < Cells; ++i)
        records[i] = readOrEmpty(value + i, count, read);
}

std::array<GridPaging::RowStepPlan, GridPaging::Rows> GridPaging::shiftPlan(bool forward,
                                                                            const RowFlags& ticked)
{
    std::array<RowStepPlan, Rows> plan{};
    for (int step = 0; step < Rows; ++step) {
        // Going forward, rows are visited 0 to 4, so row r copies from r + 1 before r + 1 changes.
        // Going back, rows are visited 4 down to 0.
        const int row = forward ? step : Rows - 1 - step;
        const int neighbour = forward ? row + 1 : row - 1;
        RowSource source = RowSource::Hidden;
        if (ticked[row]) {
            // Row 4 going forward, or row 0 going back, has no neighbour and so always reads from
            // the records.
            const bool hasNeighbour = neighbour >= 0 && neighbour < Rows && ticked[neighbour];
            source = hasNeighbour ? RowSource::FromNeighbour : RowSource::FromRecords;
        }
        plan[step] = {row, source};
    }
    return plan;
}

GridPaging::RowFlags GridPaging::rowsToUntick(const std::array<qint64, Rows>& rowBytes,
                                              const RowFlags& ticked)
{
    qint64 total = 0;
    for (int r = 0; r < Rows; ++r)
        if (ticked[r])
            total += rowBytes[r];
    RowFlags untick{};
    // The comparison is strict: a ticked total of exactly 500000 unticks nothing, while 600000
    // with row 3 at 400000 unticks row 3 only.
    if (total <= 500000)
        return untick;
    // Starting at row 1 means row 0 is never unticked.
    for (int r = 1; r < Rows; ++r)
        untick[r] = ticked[r] && rowBytes[r] > 307200;
    return untick;
}

int GridPaging::nextPage(int value, int max)
{
    // For example, with max 50, value 20 moves to 40, and value 35 moves to 50 because 55 is not
    // below 50.
    if (value + Cells < max)
        return value + Cells;
    return max;
}

int GridPaging::previousPage(int value, int min)
{
    // For example, value 15 (20 or less) returns min, and value 25 moves to 5.
    if (value <= Cells)
        return min;
    return value - Cells;
}
