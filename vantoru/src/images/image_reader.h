// Reading image files of any kind the engine knows, recognised by their contents: DDS, DIB, PPM
// and PGM, PNG, JPEG and BMP by their signatures, and TGA, which has none, last.
#pragma once

#include <cstddef>

#include "images/image.h"

namespace images {

// The size and own format of the image; false when the bytes are no readable image.
bool ReadImageInfo(const void* data, std::size_t size, ImageInfo* info);
// The image's top level; false when it cannot be decoded.
bool DecodeImage(const void* data, std::size_t size, DecodedImage* image);

}  // namespace images
