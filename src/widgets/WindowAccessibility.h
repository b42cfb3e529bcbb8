#pragma once

// How the program's own windows present themselves to a screen reader. A window made from a
// plain widget would otherwise be read as a nameless part of some other window: it is presented
// as a window with its title, or as a dialog when it is one.
class WindowAccessibility
{
public:
    // Takes effect for every window the program opens afterwards; installing twice is harmless.
    static void install();
};
