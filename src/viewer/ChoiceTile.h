#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

// A clickable picture of the orientation dialog inside its frame: the frame is drawn filled
// red while the tile is selected.
class ChoiceTile : public QWidget
{
    Q_OBJECT
public:
    using Pictogram = std::function<void(QPainter&, const QRectF& area)>;

    ChoiceTile(const QString& name, QColor border, Pictogram pictogram, QWidget* parent);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor border_;
    Pictogram pictogram_;
    bool selected_ = false;
};
