#pragma once

#include "viewer/StageBox.h"

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <utility>

// Paints the exported stage into a frame of the output size with the viewer's own painter, each
// box's picture decoded by the viewer's decoder at the size the box has in the frame.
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
    // Forgets the pictures no box of either list shows.
    void keepOnly(const QList<StageBox>& now, const QList<StageBox>& next);

private:
    using Decoded = QList<std::pair<QString, QImage>>;

    static QString keyOf(const StageBox& box);
    const QImage& pictureOf(const StageBox& box);
    void takePrefetched();

    QImage frame_;
    QHash<QString, QImage> pictures_;
    QFuture<Decoded> prefetched_;
};
