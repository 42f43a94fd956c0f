// TGA files: an 18-byte header, an identification field, an optional colour map, then the pixels,
// uncompressed or run-length encoded. Read are colour-mapped images of 8-bit indices (map entries
// of 15, 16, 24 or 32 bits), true-colour images of 15, 16, 24 and 32 bits, and grey images of 8
// bits or 8 bits and alpha, from either vertical and horizontal origin. TGA has no signature: a
// header whose every field is one of these is taken for one.
#pragma once

#include "images/byte_view.h"
#include "images/image.h"

namespace images {

bool ReadTgaInfo(ByteView file, ImageInfo* info);
bool ReadTga(ByteView file, DecodedImage* image);

}  // namespace images
