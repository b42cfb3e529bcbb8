#pragma once

#include "export/PictureInspector.h"
#include "export/StageBox.h"
#include "viewer/MusicShowBoxModel.h"

// The music show's picture boxes on the exported stage, kept by the live show's own box model
// without pixels: the pictures are looked at when they become the next one and decoded when a
// frame is painted.
class ExportMusicBoxes : public MusicShowBoxModel
{
public:
    // SW and SH: the stage in twips.
    ExportMusicBoxes(PictureInspector& inspector, int style, int sizeOption, double SW, double SH);

    LoadResult preload(const QString& path) override;

    // What the stage shows now; the boxes that have no picture yet are left out.
    QList<StageBox> stage() const;

private:
    QSizeF stageSize() const override { return stage_; }

    PictureInspector& inspector_;
    QSizeF stage_;
};
