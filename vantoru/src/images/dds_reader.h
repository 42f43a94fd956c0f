// DDS files: the magic "DDS ", a 124-byte header and the top level followed by its mip chain.
// Read are the block-compressed formats DXT1 to DXT5 and uncompressed pixels given by masks
// (RGB, luminance, alpha) of 8 to 32 bits; palettes, volume textures and other four-character
// codes are refused. The whole declared chain must lie inside the file.
#pragma once

#include "images/byte_view.h"
#include "images/image.h"

namespace images {

bool LooksLikeDds(ByteView file);
bool ReadDdsInfo(ByteView file, ImageInfo* info);
// The top level: the file's blocks for the compressed formats, else 32-bit colours.
bool ReadDds(ByteView file, DecodedImage* image);

}  // namespace images
