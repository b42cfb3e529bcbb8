#pragma once

#include "export/PictureInspector.h"
#include "viewer/MusicShowBoxModel.h"

// The music show's picture boxes on the exported stage, kept by the live show's own box model
// without pixels: the pictures are looked at when they become the next one and decoded when a
// frame is painted.
class ExportMusicBoxes : public MusicShowBoxModel
{
public:
    ExportMusicBoxes(PictureInspector& inspector, StageGeometry::Style style,
                     StageGeometry::Size sizeOption, const StageGeometry::Stage& stage);

    LoadResult preload(const QString& path) override;

private:
    StageGeometry::Stage stageArea() const override { return stage_; }

    PictureInspector& inspector_;
    StageGeometry::Stage stage_;
};
