#pragma once

#include "viewer/StageBox.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QWidget>

// The viewer's stage on screen: the whole window below its toolbar's controls, painted from the
// description of the stage that the show on screen gives it, by the painter the video uses.
class StageView : public QWidget
{
    Q_OBJECT
public:
    explicit StageView(QWidget* parent);

    // What the stage shows now, and the decoded pixels of its pictures by file; a box whose
    // picture is not among them stays black until it is.
    void setStage(const QList<StageBox>& boxes, const QHash<QString, QImage>& pictures);

    const QList<StageBox>& boxes() const { return boxes_; }
    const QHash<QString, QImage>& pictures() const { return pictures_; }
    // The box of the style that number names, while the stage shows it; null otherwise.
    const StageBox* box(int number) const;
    // The pixels a box shows: null while its picture is not decoded.
    QImage pictureOf(const StageBox& box) const { return pictures_.value(box.path); }
    // Where a box stands, in pixels of the view.
    QRect pixelRectOf(const StageBox& box) const;

signals:
    // The stage was painted (a benchmark times pictures by it).
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<StageBox> boxes_;
    QHash<QString, QImage> pictures_;
};
