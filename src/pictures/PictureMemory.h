#pragma once

// How the program's heap treats the blocks decoded pictures live in. A photograph decoded for the
// screen takes 6 to 12 MB, and the allocator's defaults hand a freed block that size straight
// back to the system, so the next picture's block is made again page by page: on a virtual
// machine each first touch of a page costs as much as decoding it, and a slide show of
// 12-megapixel photographs lost a third of its speed to that.
namespace PictureMemory
{

// Keeps freed blocks of up to 32 MB in the heap for the next picture. Called once, first thing
// in main, before any thread starts.
void keepFreedBlocks();

// Gives the memory freed so far back to the system: after work that decoded many pictures (a
// slide show closing, Make Thumbnails done), so the program does not hold its peak while idle.
void releaseFreedBlocks();

} // namespace PictureMemory
