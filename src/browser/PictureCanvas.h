#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

// Picture1 of the picture window: draws its picture at a scale (its actual size unless the user
// zooms) from an offset, so that scrolling and zooming only change the offset and the scale and
// never reload the file. Dragging with the left button pans the picture.
class PictureCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit PictureCanvas(QWidget* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return pixmap_; }
    // The view's top-left corner in scaled-picture pixels.
    void setOffset(QPointF offset);
    QPointF offset() const { return offset_; }
    void setScale(double scale);
    double scale() const { return scale_; }

signals:
    void rightPressed(QPoint globalPos);
    // The pointer moved by delta while the left button held the picture.
    void dragged(QPointF delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap pixmap_;
    QPointF offset_;
    double scale_ = 1;
    QPointF heldAt_;
};
