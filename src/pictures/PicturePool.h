#pragma once

class QThreadPool;

// The program's own threads for decoding pictures and making thumbnails. Qt's global pool also
// runs the painter's work, so a picture that is slow to read must never hold one of its threads.
class PicturePool
{
public:
    static QThreadPool* instance();
};
