// JPEG files, read by libjpeg: baseline and progressive, grey (L8) or colour (X8R8G8B8; YCbCr or
// RGB in the file). CMYK files are refused.
#pragma once

#include "images/byte_view.h"
#include "images/image.h"

namespace images {

bool LooksLikeJpeg(ByteView file);
bool ReadJpegInfo(ByteView file, ImageInfo* info);
bool ReadJpeg(ByteView file, DecodedImage* image);

}  // namespace images
