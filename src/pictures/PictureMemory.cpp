#include "PictureMemory.h"

#include <malloc.h>

namespace PictureMemory
{

void keepFreedBlocks()
{
    // Blocks below this come from the heap and are reused; larger ones (a picture decoded at
    // full size for the actual-size view) are still mapped for themselves and returned at once.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    // The heap is shrunk only when this much is free at its top, which a few pictures never are.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

void releaseFreedBlocks()
{
    malloc_trim(0);
}

} // namespace PictureMemory
