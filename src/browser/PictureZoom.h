#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>

// How a picture sits in the picture window once the user zooms or pans: its scale (view pixels
// per picture pixel) and the part of it on show. Zooming keeps the point of the picture under
// the pointer where it is; a picture larger than the view never leaves an edge of the view
// empty, and one smaller than the view sits in its middle.
class PictureZoom
{
public:
    // One wheel notch or one press of + or - zooms by this factor.
    static constexpr double Step = 1.25;
    static constexpr double Smallest = 1.0 / 64;
    static constexpr double Largest = 32;

    // Starts from what a view shows: the picture at scale, the view's top-left corner at offset
    // in scaled-picture pixels. Nothing is moved: the view looks as it did.
    void reset(QSize picture, QSize view, double scale, QPointF offset = {});

    // Zooming about a point of the view, in view pixels.
    void zoomIn(QPointF anchor) { zoomTo(scale_ * Step, anchor); }
    void zoomOut(QPointF anchor) { zoomTo(scale_ / Step, anchor); }
    void zoomTo(double scale, QPointF anchor);
    // The whole picture in the view, never larger than its actual size.
    void fit();
    // Moves the picture with the pointer by delta view pixels.
    void pan(QPointF delta);
    // Where the scroll bars put the view; a direction in which the picture fits the view has no
    // bar to move and stays as it is.
    void scrollTo(QPointF offset);

    double scale() const { return scale_; }
    // The view's top-left corner in scaled-picture pixels; negative while the picture is smaller
    // than the view and sits in its middle.
    QPointF offset() const { return offset_; }
    QSize scaledSize() const;
    // The point of the picture, in its own pixels, under a point of the view.
    QPointF pictureAt(QPointF viewPoint) const;
    // The scale as the title gives it, in whole percent (at least 1).
    int percent() const;

private:
    void keepInView();

    QSize picture_;
    QSize view_;
    double scale_ = 1;
    QPointF offset_;
};
