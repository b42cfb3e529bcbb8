#pragma once

#include "pictures/PictureSizeReader.h"
#include "viewer/MusicShowBoxes.h"
#include "viewer/StageBox.h"
#include "viewer/StageGeometry.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <array>

// What each picture box of the music show holds at each moment: its picture, its place and
// whether it shows. The live show draws it and the video export paints its frames from it, so
// that both show the same boxes at the same moments. How the next picture is read is left to
// each: the live show decodes it in the background, the export looks at it at once and decodes
// pictures only when it paints a frame.
class MusicShowBoxModel : public MusicShowBoxes
{
public:
    struct Box {
        QString path;
        QImage image; // the live show's pixels; the export leaves it null
        QRectF rect;  // in twips of the stage
        bool visible = false;
        PictureSize fitSize; // the size a Best Fit box was fitted to
        // The box took the next picture's name before the picture had been read.
        bool awaitingPicture = false;
    };

    // Empties every box and gives the boxes of the style their slots.
    void reset(int style, StageGeometry::Size size);
    // The stage changed size: the boxes keep their pictures and take their new slots.
    void resize();

    // The next picture is being read; a box whose moment comes first takes its name now and
    // the picture when it is ready.
    void startPreload(const QString& path);
    const QString& preloading() const { return preloading_; }
    // The picture of path has been read, or found impossible to show. When it is the next
    // picture the hidden box takes it; one that cannot be shown leaves the picture before it
    // there. Boxes whose moment came before it was ready get it now, however far the show has
    // moved on meanwhile: the show may already be reading the picture after it. True when such
    // boxes got it.
    bool finishPreload(const QString& path, bool canBeShown, const PictureSize& fitSize,
                       const QImage& image = {});
    // The pictures that boxes on the stage are still waiting for.
    QStringList awaitedPaths() const;

    int boxCount() const;
    const Box& box(int box) const { return boxes_[box]; }
    // What the stage shows now; the boxes that have no picture yet are left out.
    QList<StageBox> stage() const;
    // Full Size Centered: box 1's picture is drawn at its natural size over the slot of box 1.
    bool fullSize() const { return fullSize_; }
    QRectF slotOf(int box) const;

    void showPreloaded(int box) override;
    void saveBoxCopy(int box) override;
    void fitBox(int box, const QString& path) override;
    void drawFullSizeCentered(const QString& path) override;
    void showBox(int box) override;
    void takeFromNext(int box, bool fromSavedCopy, bool moveGeometry) override;

protected:
    // The stage the boxes stand on.
    virtual StageGeometry::Stage stageArea() const = 0;

private:
    int style_ = 1;
    StageGeometry::Size size_ = StageGeometry::Size::FitToOrientationStyle;
    std::array<Box, 9> boxes_; // boxes 1 to 8
    Box saved_;
    Box preloaded_;
    QString preloading_;
    bool fullSize_ = false;
};
