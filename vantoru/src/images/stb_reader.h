// BMP, TGA, PNG and JPEG files, read by stb_image. Colour images report
// X8R8G8B8 or, with an alpha channel, A8R8G8B8; grey ones L8 or A8L8.
#pragma once

#include "images/byte_view.h"
#include "images/image.h"

namespace images {

bool ReadStbInfo(ByteView file, ImageInfo* info);
bool ReadStb(ByteView file, DecodedImage* image);

}  // namespace images
