#pragma once

#include <QString>

class QMimeData;

// What a picture drag carries inside the main window: the control it started from and the
// picture's path. The control travels as a number (1 to 20 a grid cell, 21 to 34 a strip slot,
// 35 the preview), which the helpers below make and read.
struct PictureDrag {
    static constexpr const char* MimeType = "application/x-vistamare-picture";

    static constexpr int GridCellCount = 20;
    static constexpr int StripSlotCount = 14;
    static constexpr int FirstGridCellSource = 1;
    static constexpr int FirstStripSlotSource = FirstGridCellSource + GridCellCount;
    static constexpr int PreviewSource = FirstStripSlotSource + StripSlotCount;

    static constexpr int sourceOfGridCell(int cell) { return FirstGridCellSource + cell; }
    static constexpr int sourceOfStripSlot(int slot) { return FirstStripSlotSource + slot; }

    int sourceIndex = 0;
    QString path;

    bool fromGridCell() const
    {
        return sourceIndex >= FirstGridCellSource && sourceIndex < FirstStripSlotSource;
    }
    bool fromStripSlot() const
    {
        return sourceIndex >= FirstStripSlotSource && sourceIndex < PreviewSource;
    }
    bool fromPreview() const { return sourceIndex == PreviewSource; }
    // The cell (0 to 19) or slot (0 to 13) the drag started from, when it came from one.
    int gridCell() const { return sourceIndex - FirstGridCellSource; }
    int stripSlot() const { return sourceIndex - FirstStripSlotSource; }

    QMimeData* toMimeData() const;
    // False when the data is not a picture drag of this program or is malformed.
    static bool fromMimeData(const QMimeData* data, PictureDrag& drag);
};
