// libFuzzer target for the ".lst" play-list reader: any bytes must parse without a crash, a leak,
// a hang or an allocation sized by a count in the file.
//   FUZZ_SECONDS=600 bash scripts/fuzz.sh lst_reader
#include "common/TextFile.h"
#include "playlist/PlaylistFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    const PlaylistDocument doc = PlaylistFile::parse(TextFile::splitLines(content));
    // Whatever was read must also write back.
    if (doc.hasMusic)
        PlaylistFile::musicLines(doc);
    else
        PlaylistFile::plainLines(doc.picturePaths);
    return 0;
}
