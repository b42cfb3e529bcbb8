#pragma once

#include "export/StageBox.h"

#include <QHash>
#include <QImage>
#include <QSize>

// Paints the exported stage into a frame of the output size: a black stage with each box's
// picture, decoded by the viewer's decoder at the size the box has in the frame.
class FramePainter
{
public:
    explicit FramePainter(const QSize& frameSize);

    // Paints the boxes; a picture that cannot be decoded leaves its box black.
    const QImage& paint(const QList<StageBox>& boxes);
    // Decodes the pictures of boxes ahead of their moment, so that painting them is a copy.
    void prepare(const QList<StageBox>& boxes);
    // Forgets the pictures no box of either list shows.
    void keepOnly(const QList<StageBox>& now, const QList<StageBox>& next);

private:
    static QString keyOf(const StageBox& box);
    const QImage& pictureOf(const StageBox& box);

    QImage frame_;
    QHash<QString, QImage> pictures_;
};
