#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <functional>

// A picture control that stretches its picture over its whole rectangle (the aspect is not
// kept) or, with stretching off, shows it at its own size from the top-left corner. With a drag
// source set, a left press followed by a move starts a picture drag (PictureDrag) carrying the
// source index and the path the source function gives at that moment.
class PictureControl : public QWidget
{
    Q_OBJECT
public:
    explicit PictureControl(QWidget* parent = nullptr, const QString& objectName = {});

    void setPixmap(const QPixmap& pixmap);
    // The control's size in the screen's own pixels: what a picture is decoded at to be drawn
    // sharp on a high-density screen (a stretched picture fills the control whatever its size).
    QSize devicePixelSize() const;
    const QPixmap& pixmap() const { return pixmap_; }
    void clear();

    void setStretch(bool stretch);
    bool stretch() const { return stretch_; }
    void setBorder(bool border);

    // index: the control's number in a PictureDrag (PictureDrag::sourceOfGridCell and the like);
    // 0 turns dragging off.
    // A drag whose path is empty is not started.
    void setDragSource(int index, std::function<QString()> path);

signals:
    // Every mouse press, with the button and the pointer's global position.
    void pressed(Qt::MouseButton button, QPoint globalPos);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void startDrag();

    QPixmap pixmap_;
    bool stretch_ = true;
    bool border_ = false;
    int dragIndex_ = 0;
    std::function<QString()> dragPath_;
    QPoint pressPos_;
    bool leftArmed_ = false;
};
