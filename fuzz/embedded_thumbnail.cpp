// Feeds arbitrary bytes, as a picture file, to the reader of a JPEG's EXIF preview: it must end,
// read within the file and never crash, whatever the segments and directories claim.
#include "pictures/EmbeddedThumbnail.h"
#include "support/ScratchFiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = ScratchFiles::folder("embedded_thumbnail") + QStringLiteral("/p.jpg");
    ScratchFiles::writeRaw(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    EmbeddedThumbnail::read(path, QSize(1, 1));
    return 0;
}
