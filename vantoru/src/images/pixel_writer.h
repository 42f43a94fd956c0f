// Writing a decoded image into the rows of a texture level or surface in a device format, the
// image in the top-left corner: colours are converted (channels cut to their bits), a colour key
// turns texels of exactly that colour into transparent black, and a compressed image goes into
// a level of its own format block by block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "images/image.h"

namespace images {

// Formats 32-bit colours can be written in.
bool CanWriteColours(D3DFORMAT format);
// Writes the image into a width x height area of the format (rows of pitch bytes, blocks for a
// compressed format); parts of the image outside the area are cut off, parts of the area outside
// the image are left as they are. A key of 0 keys nothing. False when the image cannot be
// written in the format.
bool WritePixels(const DecodedImage& image, D3DFORMAT format, std::uint32_t colourKey, std::uint8_t* bits,
    std::size_t pitch, UINT width, UINT height);
// One A8R8G8B8 colour in the format, as little-endian bytes; the number of bytes written.
UINT EncodeColour(std::uint32_t argb, D3DFORMAT format, std::uint8_t* out);

}  // namespace images
