#pragma once

#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

// The designed controls are small, as on a classic desktop window, and a caption that does not fit
// must not be cut off. A push button's caption breaks onto two lines at the space nearest its
// middle, as classic command buttons wrapped their captions; what still does not fit, and the
// caption of an option or check box, is set in a smaller face (down to 6 points).
// The caption as first given is kept, so fitting again after a resize starts from it.
namespace CaptionFit
{

// The smallest face a caption or a help line is set in to fit: smaller is no longer read.
inline constexpr double SmallestPoints = 6.0;

void fit(QAbstractButton* button);
// Fits every button in window.
void fitAll(QWidget* window);
// A label's text as it stands, wrapped where the label wraps, is set in a smaller face (down to
// 6 points) until it fits the label. For a label whose text changes, widestText is the widest
// text it will hold, and the face fits that.
void fitLabel(QLabel* label, const QString& widestText = {});
// A white caption for a control on a dark ground. Set through the palette: a style-sheet colour
// would also whiten the mark of a chosen option or a ticked box.
void lightOnDark(QWidget* control);

} // namespace CaptionFit
