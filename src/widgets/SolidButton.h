#pragma once

class QColor;
class QPushButton;

// A button the design paints in one colour (a warning red, a go green) shows that colour flat,
// edge to edge, not the style's light gradient made from it.
namespace SolidButton
{

void paint(QPushButton* button, const QColor& colour);
// Back to the style's own button.
void clear(QPushButton* button);

} // namespace SolidButton
