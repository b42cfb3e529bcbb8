#pragma once

#include "playlist/PlaylistDocument.h"

#include <QString>
#include <QStringList>

// The ".lst" play-list file: the one reader that the main window, the viewer and the music
// editor share, and the two writers. Files are written atomically.
namespace PlaylistFile
{

// Parses the lines of a file. Counts in the file are never trusted: what is read is bounded by
// the lines present, so a huge or negative count reads what the lines hold.
PlaylistDocument parse(const QStringList& lines);
// Reads a file; false (with the system's reason) when it cannot be opened.
bool read(const QString& path, PlaylistDocument& document, QString* error = nullptr);

QStringList plainLines(const QStringList& picturePaths);
// The music variant; the even form is written when document.evenForm is set or when the
// timing does not cover every picture.
QStringList musicLines(const PlaylistDocument& document);

bool writePlain(const QString& path, const QStringList& picturePaths, QString* error = nullptr);
bool writeMusic(const QString& path, const PlaylistDocument& document, QString* error = nullptr);

} // namespace PlaylistFile
