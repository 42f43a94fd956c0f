// Binary PPM and PGM files ("P6" colour, "P5" grey): a text header of width, height and the
// largest sample value (comments allowed), one white-space character, then the samples, one byte
// each up to 255 and two (most significant first) above. Samples are scaled to 8 bits.
#pragma once

#include "images/byte_view.h"
#include "images/image.h"

namespace images {

bool LooksLikePnm(ByteView file);
bool ReadPnmInfo(ByteView file, ImageInfo* info);
bool ReadPnm(ByteView file, DecodedImage* image);

}  // namespace images
