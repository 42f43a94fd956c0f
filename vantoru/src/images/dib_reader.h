// DIB files: a bitmap information header (40, 56, 108 or 124 bytes) with no file header before
// it, then the masks of a bit-field bitmap, the palette and the rows (bottom row first unless the
// height is negative), each padded to 4 bytes. Read are 1, 4, 8, 16, 24 and 32 bits per pixel,
// uncompressed or by bit fields; run-length compressed bitmaps are refused.
#pragma once

#include "images/byte_view.h"
#include "images/image.h"

namespace images {

bool LooksLikeDib(ByteView file);
bool ReadDibInfo(ByteView file, ImageInfo* info);
bool ReadDib(ByteView file, DecodedImage* image);

}  // namespace images
