#pragma once

class BrowserController;
class BubbleHelp;
class QWidget;

// Connects the main window's bubble-help table to its controls.
namespace MainBubbleHelp
{

// Attaches every text of the table to the control of that name on the canvas; names with no
// control are left out. The pictures that grid cells and the preview name come from browser.
// Safe to run again once more controls exist.
void attachAll(QWidget* canvas, BubbleHelp& bubble, const BrowserController& browser);

} // namespace MainBubbleHelp
