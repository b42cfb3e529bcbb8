/*
 * Builds the orientation dialog at fixed twips positions on a black, fixed-size window: six style
 * tiles, three size tiles, the two transition options and the controls for how pictures change.
 * Every control writes into choice_. Each tile click is followed by showChoice, which marks the
 * tiles from choice_ rather than from the click, so a style refused under Full Size Centered stays
 * unmarked. Style and size start from OrientationChoice's defaults, and the change controls from
 * the viewer's state. DONE hands choice_ to the viewer and closes the dialog.
 */
#include "OrientationDialog.h"

#include "common/Twips.h"
#include "common/WindowPlacement.h"
#include "viewer/ChoiceTile.h"
#include "viewer/StageGeometry.h"
#include "viewer/ViewerWindow.h"
#include "widgets/CaptionFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace
{

using Size = OrientationChoice::Size;

// The text wraps, in yellow over whatever lies behind it; a points value of 0 or less keeps the
// default font size.
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRectF& twips,
                 double points = 0)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: yellow; background: transparent;"));
    label->setWordWrap(true);
    if (points > 0) {
        QFont font = label->font();
        font.setPointSizeF(points);
        label->setFont(font);
    }
    Twips::place(label, twips);
    return label;
}

// Green boxes of a style's arrangement.
ChoiceTile::Pictogram arrangement(int style)
{
    return [style](QPainter& painter, const QRectF& area) {
        const int count = StageGeometry::boxCount(style);
        const int cols = StageGeometry::columnCount(style);
        // The boxes fill the area in cols columns and count / cols rows, each inset 2 px on every
        // side; with 4 boxes in 2 columns, box i = 3 lands in column 1, row 1.
        const int rows = count / cols;
        const double w = area.width() / cols;
        const double h = area.height() / rows;
        for (int i = 0; i < count; ++i)
            painter.fillRect(QRectF(area.left() + (i % cols) * w + 2,
                                    area.top() + (i / cols) * h + 2, w - 4, h - 4),
                             Qt::green);
    };
}

// A blue picture in a green box, as each size option places it.
ChoiceTile::Pictogram sizePictogram(Size size)
{
    return [size](QPainter& painter, const QRectF& area) {
        // The green box keeps 15% of the width clear on each side and leaves the lower 35% of the
        // height free.
        const QRectF box =
            area.adjusted(area.width() * 0.15, 0, -area.width() * 0.15, -area.height() * 0.35);
        painter.fillRect(box, Qt::green);
        QRectF picture = box;
        // Fit To Orientation Style fills the box. Best Fit keeps its middle half, so a 100-wide
        // box shows a 50-wide picture. Full Size Centered is narrower yet reaches 10% of the area
        // height past the box's top and bottom, overflowing it.
        if (size == Size::BestFit)
            picture = box.adjusted(box.width() * 0.25, 0, -box.width() * 0.25, 0);
        else if (size == Size::FullSizeCentered)
            picture = box.adjusted(box.width() * 0.2, -area.height() * 0.1, -box.width() * 0.2,
                                   area.height() * 0.1);
        painter.fillRect(picture.adjusted(3, 3, -3, -3), Qt::blue);
    };
}

} // namespace

OrientationDialog::OrientationDialog(ViewerWindow& viewer)
    : QDialog(&viewer, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      viewer_(viewer)
{
    setObjectName(QStringLiteral("OrientationForm"));
    setWindowTitle(QStringLiteral("Picture Orientation"));
    // Deleted when closed, so an instance serves one showing; being non-modal, it leaves the
    // viewer usable meanwhile.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QDialog { background: black; }"));
    setFixedSize(Twips::toPixels(9015), Twips::toPixels(5310));

    addLabel(this, "Label1", "Choose Orientation Style:", {120, 120, 3615, 375}, 13.5);
    buildStyleTiles();
    addLabel(this, "Label2", "Choose Picture Transition:", {120, 1850, 3615, 375}, 13.5);
    slideOption_ =
        new QRadioButton(QStringLiteral("Slide Pictures From One Box to Next (Default)."), this);
    slideOption_->setObjectName(QStringLiteral("Option1"));
    // Slide starts checked, matching choice_'s default of no new pictures.
    slideOption_->setChecked(true);
    Twips::place(slideOption_, {360, 2280, 3615, 255});
    newPicturesOption_ =
        new QRadioButton(QStringLiteral("Show new pictures on every transition."), this);
    newPicturesOption_->setObjectName(QStringLiteral("Option2"));
    Twips::place(newPicturesOption_, {4440, 2280, 3975, 255});
    CaptionFit::lightOnDark(slideOption_);
    CaptionFit::lightOnDark(newPicturesOption_);
    // Only Option2 is connected: the two radio buttons share a parent and exclude each other, so
    // checking Slide toggles Option2 off and stores false.
    connect(newPicturesOption_, &QRadioButton::toggled, this,
            [this](bool on) { choice_.setNewPictures(on); });
    addLabel(this, "Label3", "Choose Picture Size Option:", {120, 2640, 3735, 375}, 13.5);
    buildSizeTiles();
    addLabel(this, "Label7", "Full Size Centered Works For Only Orientation Style 1 ",
             {4800, 3480, 2055, 495});
    buildChangeChoices();

    auto* doneClick = new QPushButton(QStringLiteral("DONE"), this);
    doneClick->setObjectName(QStringLiteral("DoneClick"));
    doneClick->setStyleSheet(QStringLiteral("background: red; color: white; font-weight: bold;"));
    Twips::place(doneClick, {3120, 4440, 2535, 615});
    connect(doneClick, &QPushButton::clicked, this, &OrientationDialog::done);

    CaptionFit::fitAll(this);
    for (QLabel* label : findChildren<QLabel*>())
        CaptionFit::fitLabel(label);
    WindowPlacement::centreOver(this, &viewer_);
    // showChoice reads every tile, so it must come after both tile builders; here it marks style 1
    // and Fit To Orientation Style, the defaults.
    showChoice();
}

void OrientationDialog::buildStyleTiles()
{
    for (int style = StageGeometry::OneBox; style <= StageGeometry::LastStyle; ++style) {
        auto* tile = new ChoiceTile(QStringLiteral("OrientMain%1").arg(style), Qt::yellow,
                                    arrangement(style), this);
        // The one-box tile stands apart, a little wider; the others follow in a row.
        const bool oneBox = style == StageGeometry::OneBox;
        // Tiles after the first step 1440 twips apart at 1335 wide, leaving 105 twips between
        // neighbours.
        const double left = oneBox ? 120 : 1680 + (style - StageGeometry::TwoSideBySide) * 1440;
        Twips::place(tile, {left, 600, oneBox ? 1455.0 : 1335.0, 1095});
        connect(tile, &ChoiceTile::clicked, this, [this, style] {
            choice_.clickStyle(style);
            showChoice();
        });
        // Slot style - 1 is the tile showChoice marks for style i + 1.
        styleTiles_[style - 1] = tile;
    }
}

void OrientationDialog::buildSizeTiles()
{
    struct SizeTile {
        const char* name;
        Size size;
        const char* label;
        const char* text;
    };
    const SizeTile tiles[] = {
        {"SizeImage1", Size::FitToOrientationStyle, "Label6",
         "      Fit To            Orientation           Style"},
        {"SizeImage2", Size::BestFit, "Label4", "Best Fit"},
        {"SizeImage3", Size::FullSizeCentered, "Label5", " Full Size Centered"},
    };
    for (int i = 0; i < 3; ++i) {
        const SizeTile& t = tiles[i];
        auto* tile = new ChoiceTile(t.name, Qt::white, sizePictogram(t.size), this);
        // Size tiles stand 1560 twips apart, at 120, 1680 and 3240.
        Twips::place(tile, {120.0 + i * 1560, 3120, 1455, 1095});
        // The runs of spaces in the captions placed line breaks in a fixed face; here the label
        // wraps the words itself.
        QLabel* label =
            addLabel(tile, t.label, QString::fromLatin1(t.text).simplified(), {60, 735, 1335, 330});
        label->setAlignment(Qt::AlignCenter);
        // Clicks on the caption pass through to the tile beneath it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(tile, &ChoiceTile::clicked, this, [this, size = t.size] {
            choice_.clickSize(size);
            showChoice();
        });
        sizeTiles_[i] = tile;
    }
}

void OrientationDialog::buildChangeChoices()
{
    const ViewerState& state = viewer_.state();
    choice_.setTransition(state.pictureTransition);
    // A stored value outside the allowed range is clamped here, before the spin box shows it.
    choice_.setTransitionSeconds(state.transitionSeconds);
    choice_.setMotion(state.motion);

    addLabel(this, "Label8", "Choose How Pictures Change:", {6960, 2640, 1935, 375}, 10);
    auto* kind = new QComboBox(this);
    kind->setObjectName(QStringLiteral("TransitionKind"));
    using Transition = ShowLook::Transition;
    kind->addItem(QStringLiteral("Cut (Default)"), int(Transition::None));
    kind->addItem(QStringLiteral("Dissolve"), int(Transition::Dissolve));
    kind->addItem(QStringLiteral("Fade Through Black"), int(Transition::FadeThroughBlack));
    kind->addItem(QStringLiteral("Push"), int(Transition::Push));
    // findData picks the item whose data is the enum value; a value matching no item gives index
    // -1, leaving no item selected.
    kind->setCurrentIndex(kind->findData(int(choice_.transition())));
    kind->setAccessibleName(QStringLiteral("How pictures change"));
    Twips::place(kind, {6960, 3060, 1935, 345});

    auto* seconds = new QDoubleSpinBox(this);
    seconds->setObjectName(QStringLiteral("TransitionSeconds"));
    seconds->setRange(ShowLook::ShortestTransition, ShowLook::LongestTransition);
    seconds->setSingleStep(0.1);
    seconds->setDecimals(1);
    seconds->setSuffix(QStringLiteral(" s"));
    seconds->setValue(choice_.transitionSeconds());
    // With Cut (Transition::None) the seconds have no use, so the box is disabled; the index
    // handler below keeps this in step.
    seconds->setEnabled(choice_.transition() != Transition::None);
    seconds->setAccessibleName(QStringLiteral("Seconds a change takes"));
    seconds->setToolTip(QStringLiteral("How long one picture takes to give way to the next."));
    Twips::place(seconds, {6960, 3480, 1935, 345});

    auto* motion = new QCheckBox(QStringLiteral("Gentle Motion (Pan And Zoom)"), this);
    motion->setObjectName(QStringLiteral("Motion"));
    motion->setChecked(choice_.motion());
    motion->setToolTip(QStringLiteral("Each picture moves slowly over its time on screen."));
    Twips::place(motion, {6960, 3900, 1995, 345});
    CaptionFit::lightOnDark(motion);

    connect(kind, &QComboBox::currentIndexChanged, this, [this, kind, seconds] {
        choice_.setTransition(Transition(kind->currentData().toInt()));
        seconds->setEnabled(choice_.transition() != Transition::None);
    });
    // The spin box's range equals the clamp in setTransitionSeconds, so its values pass through
    // unchanged.
    connect(seconds, &QDoubleSpinBox::valueChanged, this,
            [this](double value) { choice_.setTransitionSeconds(value); });
    connect(motion, &QCheckBox::toggled, this, [this](bool on) { choice_.setMotion(on); });
}

void OrientationDialog::showChoice()
{
    // Tiles are marked from choice_'s stored style and size, with sizes in the same order as
    // buildSizeTiles created them.
    for (int i = 0; i < 6; ++i)
        styleTiles_[i]->setSelected(choice_.style() == i + 1);
    const Size sizes[] = {Size::FitToOrientationStyle, Size::BestFit, Size::FullSizeCentered};
    for (int i = 0; i < 3; ++i)
        sizeTiles_[i]->setSelected(choice_.size() == sizes[i]);
}

void OrientationDialog::done()
{
    // The viewer receives the choice before close, which deletes this dialog.
    viewer_.storeOrientation(choice_);
    close();
}
