#pragma once

#include "viewer/StageBox.h"
#include "viewer/StageLayer.h"

#include "viewer/BoxPictures.h"

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>

// Paints the exported stage into a frame of the output size with the viewer's own painter. Each
// box's picture comes from the shows' one cache of decoded pictures, decoded for the size the
// box has in the frame.
class FramePainter
{
public:
    // With motion the pictures are decoded a little larger than their boxes, to move in them.
    FramePainter(const QSize& frameSize, bool motion);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // Paints the layers of a moment; a picture that cannot be decoded leaves its box black. The
    // frame is painted into one of two images in turn, so the frame before it can still be
    // encoded meanwhile: a frame stays as painted until the next frame but one is painted.
    const QImage& paint(const QList<StageLayer>& layers);
    // Starts decoding the pictures of boxes on the program's picture threads, ahead of their
    // moment, while the frames before it are encoded.
    void prefetch(const QList<StageBox>& boxes);

private:
    QImage pictureOf(const StageBox& box);
    BoxPictureRequest requestFor(const StageBox& box) const;

    bool motion_ = false;
    // The pictures of the frames being painted, so that a moving frame asks the shared cache
    // only for pictures it has not drawn before.
    QHash<QString, QImage> drawing_;
    // Painting into a frame still held by the encoder would copy all of it first.
    QImage frames_[2];
    int nextFrame_ = 0;
    QFuture<void> prefetched_;
};
