// Reading the rows of a surface in a device format back into 32-bit colours: the counterpart of
// the pixel writer for the uncompressed colour formats a back buffer or screenshot surface holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vantoru/d3d_types.h"

namespace images {

// Formats whose pixels can be read back as colours.
bool CanReadColours(D3DFORMAT format);
// A width x height area of rows pitch bytes apart as A8R8G8B8 colours, rows from the top; formats
// without alpha read as opaque. False for a format that cannot be read.
bool ReadPixels(const std::uint8_t* bits, std::size_t pitch, D3DFORMAT format, UINT width, UINT height,
    std::vector<std::uint32_t>* argb);

}  // namespace images
