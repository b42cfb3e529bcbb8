#pragma once

#include "viewer/StageBox.h"

#include <QFuture>
#include <QImage>
#include <QList>
#include <QSize>

// Paints the exported stage into a frame of the output size with the viewer's own painter. Each
// box's picture comes from the shows' one cache of decoded pictures, decoded for the size the
// box has in the frame.
class FramePainter
{
public:
    explicit FramePainter(const QSize& frameSize);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // Paints the boxes; a picture that cannot be decoded leaves its box black.
    const QImage& paint(const QList<StageBox>& boxes);
    // Starts decoding the pictures of boxes on the program's picture threads, ahead of their
    // moment, while the frames before it are encoded.
    void prefetch(const QList<StageBox>& boxes);

private:
    QImage pictureOf(const StageBox& box);

    QImage frame_;
    QFuture<void> prefetched_;
};
