#pragma once

#include "widgets/BubbleHelp.h"

#include <QString>
#include <QStringList>
#include <optional>

// The bubble-help lines of the main window's controls, all in one table. The strip slots and
// the grid scroll bar's drag write their own lines, from the play list and the source list.
namespace MainBubbleTexts
{

// What a text depends on at the moment the mouse moves over the control.
struct Context {
    bool ticked = false; // the control's own box, or for a grid cell the box of its row
    QString picturePath; // the picture a grid cell or the preview shows
};

// Every control that has a text here.
const QStringList& controlNames();
// The lines for a control; std::nullopt when it writes nothing at this moment (a grid cell of
// a row whose box is not ticked, or a name with no text).
std::optional<BubbleText> textFor(const QString& name, const Context& context);
// The row box (1 to 5) of grid cell Image1 to Image20; 0 for any other name.
int rowBoxOfGridCell(const QString& name);

} // namespace MainBubbleTexts
