#pragma once

class Form1;

// Connects the main window's bubble-help table to its controls.
namespace MainBubbleHelp {

// Attaches every text of the table to the control of that name on the canvas; controls that do
// not exist are left out. Safe to run again once more controls exist.
void attachAll(Form1& form);

} // namespace MainBubbleHelp
