#pragma once

#include "viewer/OrientationChoice.h"

#include <QDialog>
#include <array>

class ChoiceTile;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class ViewerWindow;

// The orientation dialog: the user picks a style, a size option and a transition; DONE stores
// the choice into the viewer. Every opening starts from the design selections, except for how
// pictures change and move, which start as the show has them.
class OrientationDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OrientationDialog(ViewerWindow& viewer);

    const OrientationChoice& choice() const { return choice_; }

private:
    void buildStyleTiles();
    void buildSizeTiles();
    void buildChangeChoices();
    void showChoice();
    void done();

    ViewerWindow& viewer_;
    OrientationChoice choice_;
    std::array<ChoiceTile*, 6> styleTiles_{};
    std::array<ChoiceTile*, 3> sizeTiles_{};
    QRadioButton* slideOption_ = nullptr;
    QRadioButton* newPicturesOption_ = nullptr;
};
