#pragma once

#include "playlist/Playlist.h"

#include <QMetaType>

// The insertion option as a column of a test's table; declared once for every test file that
// uses it, as files compiled in one batch see each other's declarations.
Q_DECLARE_METATYPE(InsertionOption)
