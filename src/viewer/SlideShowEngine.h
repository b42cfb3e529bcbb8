#pragma once

#include "pictures/PictureSizeReader.h"
#include "viewer/StageBox.h"
#include "viewer/StageGeometry.h"

#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

struct ViewerState;

// One picture box of the show as the engine sees it; the window draws what this says.
struct ShowBox {
    int picture = -1;    // index into showPictures, -1 while the box holds nothing
    QString path;        // the picture's file
    QRectF rect;         // geometry in twips of the viewer's client area
    PictureSize fitSize; // the size a Best Fit box was fitted to
    bool visible = false;
    bool fullSize = false; // covered by its picture box, the picture at its natural size
};

// What the show learns about a picture before a box receives it.
struct PictureCheck {
    enum Status { Ready, Missing, Unreadable };
    Status status = Ready;
    PictureSize fitSize; // the size Best Fit uses (as shown, orientation applied)
    QString problem;     // a remark to show the user even when the picture can be shown
};

// The slide show without music: every tick() fills the boxes of the orientation style, slides
// the pictures one box on or puts new pictures in every box, and the list repeats without end.
// The engine keeps only the boxes' model; pictures are decoded elsewhere and asked about
// through the inspector.
class SlideShowEngine
{
public:
    using Inspector = std::function<PictureCheck(const QString& path)>;

    SlideShowEngine(ViewerState& state, Inspector inspector);

    // Hides every image box (a Full Size Centered picture stays) and gives the boxes of the
    // current style their slots on the stage.
    void prepareStage(const StageGeometry::Stage& stage);
    // The stage changed size: boxes keep their pictures and move to their new slots.
    void resizeStage(const StageGeometry::Stage& stage);
    void tick();
    void advancePictureIndex();

    const std::array<ShowBox, StageGeometry::MaxBoxes>& boxes() const { return boxes_; }
    // What the stage shows now: the boxes of the style that are shown.
    QList<StageBox> stage() const;
    int boxesInUse() const;
    // The slot of a box (1-based) in the current style on the current stage.
    QRectF slotOf(int box) const;
    const StageGeometry::Stage& stageArea() const { return stage_; }
    // Messages about pictures that could not be shown, each picture told once; taking them
    // empties the list.
    QStringList takeMessages();
    // The pictures (indexes) the next `ticks` ticks will put into boxes, in order.
    QList<int> picturesAhead(int ticks) const;

private:
    int lastIndex() const;
    int nextIndex(int index) const;
    QString pathOf(int index) const;
    void fill(int count);
    // Box (1-based) receives the picture at pictureIndex as the size option says.
    void receive(int box);
    void slide();
    void report(const QString& path, const QString& message);

    ViewerState& state_;
    Inspector inspector_;
    StageGeometry::Stage stage_;
    std::array<ShowBox, StageGeometry::MaxBoxes> boxes_;
    QStringList messages_;
    QSet<QString> reported_;
};
