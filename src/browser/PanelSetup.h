#pragma once

class BrowserCommands;
class BrowserMenus;
class BrowsingState;
class HoverHelp;
class QWidget;

// What the main window hands each panel that works on the browser's pictures (the play list and
// the organiser): the window that owns its messages and dialogs, the canvas its controls are
// placed on, the help lines it writes, and the browser: its commands, what it shows (read-only)
// and its pop-up menus, whose items the panel's commands answer.
struct PanelSetup {
    QWidget& window;
    QWidget* canvas;
    HoverHelp& bubbleHelp;
    BrowserCommands& browser;
    const BrowsingState& browsing;
    BrowserMenus& browserMenus;
};
