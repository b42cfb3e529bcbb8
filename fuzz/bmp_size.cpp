// Feeds arbitrary bytes to the BMP header size reader: it must end, read within the data and
// never crash, whatever the bytes claim.
#include "pictures/PictureSizeReader.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    PictureSizeReader::bmpSizeOf(buffer);
    return 0;
}
