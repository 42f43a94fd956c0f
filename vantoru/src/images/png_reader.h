// PNG files, read by libpng: every colour type, bit depth and interlacing. Colour images report
// X8R8G8B8 or, with an alpha channel or transparency chunk, A8R8G8B8; grey ones L8 or A8L8.
// Samples of 16 bits are cut to 8, palettes and low bit depths expanded.
#pragma once

#include "images/byte_view.h"
#include "images/image.h"

namespace images {

bool LooksLikePng(ByteView file);
bool ReadPngInfo(ByteView file, ImageInfo* info);
bool ReadPng(ByteView file, DecodedImage* image);

}  // namespace images
