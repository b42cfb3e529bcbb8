#pragma once

class QWidget;

// Text grows with its controls: a window drawn larger than designed (Twips::setScale) sets every
// face on it larger by the same factor, so that captions keep their designed share of their
// buttons. Each control's designed face is remembered when first seen, and every later scaling
// starts from it; a face the program set since then is taken as meant for the scale of that time.
namespace FontScale
{

// Sets the face of area and of every control inside it (other windows excepted) to its designed
// size times scale. A face sized in pixels is left as it is.
void apply(QWidget* area, double scale);

} // namespace FontScale
