/*
 * Creates the editor as a top-level, disabled widget that holds the main window.
 */
#include "Music.h"

#include "shell/Form1.h"

Music::Music(Form1& form) : QWidget(nullptr), form_(form)
{
    setObjectName(QStringLiteral("Music"));
    setEnabled(false);
}

void Music::openFromMainWindow() {}
