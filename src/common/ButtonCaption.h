#pragma once

class QAbstractButton;
class QWidget;

// The designed buttons are small, as on a classic desktop window, and a caption that does not fit
// must not be cut off. A push button's caption breaks onto two lines at the space nearest its
// middle, as classic command buttons wrapped their captions; what still does not fit, and the
// caption of an option or check box, is set in a smaller face (down to 6 points).
// The caption as first given is kept, so fitting again after a resize starts from it.
namespace ButtonCaption {

void fit(QAbstractButton* button);
// Fits every button in window.
void fitAll(QWidget* window);

} // namespace ButtonCaption
