// The length of an Ogg Vorbis stream found by walking its pages: the sum of the final granule positions of
// its chained streams, up to the first stream of another format.
#pragma once

#include "sonvexu/file_stream.h"

namespace Sonvex {

// Walks the pages from byte 0 and puts the stream back where it was. Stops at the first short read, damaged
// page or identification header whose channels or rate differ from the first one; the frames counted until
// then are the length (at most the largest int).
int ScanOggLength(InFileStream& stream);

}  // namespace Sonvex
