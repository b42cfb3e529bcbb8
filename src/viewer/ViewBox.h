#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// One of the viewer's picture boxes. An image box stretches its picture to its whole
// rectangle; a picture box keeps its drawing (a picture already drawn at box size) as it is.
class ViewBox : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Stretch, Drawing };

    ViewBox(Kind kind, const QString& name, QWidget* parent);

    // Shows image as the picture of path; a null image shows the background.
    void setPicture(const QString& path, const QImage& image);
    const QString& path() const { return path_; }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    QString path_;
    QImage image_;
};
