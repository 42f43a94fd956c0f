// The 4x4 block-compressed formats DXT1 to DXT5: the size of a level, and decoding a level into
// 32-bit colours.
#pragma once

#include <cstdint>
#include <vector>

#include "images/byte_view.h"
#include "vantoru/d3d_types.h"

namespace images {

// Bytes of one block: 8 for DXT1, 16 for DXT2 to DXT5; 0 for other formats.
UINT DxtBlockBytes(D3DFORMAT format);
// Bytes of a level of the size: whole blocks, at least one in each direction.
std::uint64_t DxtLevelBytes(D3DFORMAT format, UINT width, UINT height);
// Decodes the blocks of a width x height level into A8R8G8B8 colours, rows from the top. False
// when the blocks are too few. DXT2 and DXT4 decode as DXT3 and DXT5, their colours as stored.
bool DecodeDxt(D3DFORMAT format, ByteView blocks, UINT width, UINT height, std::vector<std::uint32_t>& argb);

}  // namespace images
