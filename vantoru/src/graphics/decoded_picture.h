// The renderer's picture: an image file's size and format and its decoded top level, read once and kept
// until a texture is made of it.
#pragma once

#include <cstddef>

#include "images/image.h"
#include "vantoru/picture.h"

namespace graphics {

struct DecodedPicture final : iPicture {
    // Reads and decodes the bytes; touches nothing else, so any thread may make one.
    DecodedPicture(const void* data, std::size_t size);

    images::ImageInfo info;
    images::DecodedImage image;
    bool read = false;  // the size and format could be read
    bool decoded = false;
};

}  // namespace graphics
