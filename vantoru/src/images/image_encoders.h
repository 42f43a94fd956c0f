// Image files encoded in memory from 32-bit colours (A8R8G8B8, rows from the top) for screenshots:
// every format keeps the colour channels only, as a 24-bit picture. Each returns false, leaving out
// empty, when the picture cannot be encoded.
#pragma once

#include <cstdint>
#include <vector>

#include "vantoru/d3d_types.h"

namespace images {

using EncodedFile = std::vector<std::uint8_t>;

// Uncompressed 24-bit rows, bottom row first.
bool EncodeBmpFile(UINT width, UINT height, const std::vector<std::uint32_t>& argb, EncodedFile* out);
// 256 colours of a 6x6x6 colour cube and a grey ramp, LZW-compressed.
bool EncodeGifFile(UINT width, UINT height, const std::vector<std::uint32_t>& argb, EncodedFile* out);
// Uncompressed 8-bit RGB strips, little-endian.
bool EncodeTiffFile(UINT width, UINT height, const std::vector<std::uint32_t>& argb, EncodedFile* out);
bool EncodePngFile(UINT width, UINT height, const std::vector<std::uint32_t>& argb, EncodedFile* out);
// quality 1..100; colour kept at full resolution (no chroma subsampling).
bool EncodeJpegFile(UINT width, UINT height, const std::vector<std::uint32_t>& argb, int quality, EncodedFile* out);

}  // namespace images
