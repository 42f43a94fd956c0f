// BMP files: a 14-byte file header ("BM", the file size, the offset of the rows) before a DIB,
// whose reader reads the rest.
#pragma once

#include "images/byte_view.h"
#include "images/image.h"

namespace images {

bool LooksLikeBmp(ByteView file);
bool ReadBmpInfo(ByteView file, ImageInfo* info);
bool ReadBmp(ByteView file, DecodedImage* image);

}  // namespace images
