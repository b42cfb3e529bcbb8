#pragma once

#include <QPixmap>
#include <QWidget>

// Picture1 of the picture window: draws its picture at its actual size from an offset, so that
// scrolling only changes the offset and never reloads the file.
class PictureCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit PictureCanvas(QWidget* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return pixmap_; }
    void setOffset(QPoint offset);
    QPoint offset() const { return offset_; }

signals:
    void rightPressed(QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap pixmap_;
    QPoint offset_;
};
