// Image files built in memory from A8R8G8B8 colours (rows from the top): PNG by libpng, JPEG by
// libjpeg, BMP, TGA, PPM and DIB by hand, and DDS files around texel data the caller supplies.
#pragma once

#include <cstdint>
#include <vector>

#include "vantoru/d3d_types.h"

namespace tools {

using Bytes = std::vector<std::uint8_t>;

// channels: 1 grey, 2 grey and alpha, 3 colour, 4 colour and alpha.
Bytes EncodePng(
    UINT width, UINT height, const std::vector<std::uint32_t>& argb, int channels = 4, bool interlaced = false);
// A palette of the distinct colours (at most 256, else nothing), with their alphas when any is
// below 255.
Bytes EncodePalettedPng(UINT width, UINT height, const std::vector<std::uint32_t>& argb, bool interlaced = false);
// 24 bits per pixel, bottom row first; with alpha 32 by bit fields.
Bytes EncodeBmp(UINT width, UINT height, const std::vector<std::uint32_t>& argb, bool alpha = false);
// channels: 1 grey, 3 colour, 4 colour and alpha; top row first, optionally run-length encoded.
Bytes EncodeTga(
    UINT width, UINT height, const std::vector<std::uint32_t>& argb, int channels = 4, bool runLength = false);
// Colour; quality 1 to 100; progressive: several scans of growing detail.
Bytes EncodeJpeg(
    UINT width, UINT height, const std::vector<std::uint32_t>& argb, int quality = 100, bool progressive = false);
// Binary "P6".
Bytes EncodePpm(UINT width, UINT height, const std::vector<std::uint32_t>& argb);
// A 40-byte information header and 24-bit rows, bottom row first (negative height: top first).
Bytes EncodeDib(UINT width, UINT height, const std::vector<std::uint32_t>& argb, bool topDown = false);

struct DdsHeader {
    UINT width = 0;
    UINT height = 0;
    // DXT1 to DXT5, or an uncompressed format given by its masks.
    D3DFORMAT format = D3DFMT_A8R8G8B8;
    // Written with the mip-map flag when above 1.
    UINT mipLevels = 1;
};
// The magic, the header and the data (every level, as the format lays it out).
Bytes EncodeDds(const DdsHeader& header, const Bytes& data);

// One DXT1 block: two 5:6:5 endpoints and sixteen 2-bit indices, texel 0 in the lowest bits.
Bytes Dxt1Block(std::uint16_t colour0, std::uint16_t colour1, std::uint32_t indices);
// One DXT5 block: two alpha endpoints and sixteen 3-bit alpha indices, then a colour block
// (always four colours).
Bytes Dxt5Block(std::uint8_t alpha0, std::uint8_t alpha1, std::uint64_t alphaIndices, std::uint16_t colour0,
    std::uint16_t colour1, std::uint32_t indices);

}  // namespace tools
