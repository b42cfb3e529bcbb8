#pragma once

#include "export/PictureInspector.h"
#include "export/StageBox.h"
#include "pictures/PictureSizeReader.h"
#include "viewer/MusicShowBoxes.h"

#include <QRectF>
#include <array>

// The music show's picture boxes on the exported stage: the same moves as the viewer's boxes,
// kept as paths and rectangles; the pictures themselves are decoded when a frame is painted.
class ExportMusicBoxes : public MusicShowBoxes
{
public:
    // SW and SH: the stage in twips.
    ExportMusicBoxes(PictureInspector& inspector, int style, int sizeOption, double SW, double SH);

    LoadResult preload(const QString& path) override;
    void showPreloaded(int box) override;
    void saveBoxCopy(int box) override;
    void fitBox(int box, const QString& path) override;
    void drawFullSizeCentered(const QString& path) override;
    void showBox(int box) override;
    void takeFromNext(int box, bool fromSavedCopy, bool moveGeometry) override;

    // What the stage shows now; the boxes that have no picture yet are left out.
    QList<StageBox> stage() const;

private:
    struct Box {
        QString path;
        QRectF rect;
        bool visible = false;
        PictureSize fitSize;
    };

    QRectF slotOf(int box) const;

    PictureInspector& inspector_;
    int style_;
    int sizeOption_;
    double SW_;
    double SH_;
    std::array<Box, 9> boxes_; // boxes 1 to 8
    Box saved_;
    Box preloaded_;
    bool fullSize_ = false;
};
