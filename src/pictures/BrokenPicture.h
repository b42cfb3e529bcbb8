#pragma once

#include <QPixmap>
#include <QSize>

// Stands for a picture that could not be read (missing, not a picture, not a regular file, or
// too slow to read), so its place stays visible instead of passing for another picture.
class BrokenPicture
{
public:
    static QPixmap make(QSize size);
};
