// Memory layout of the pixel formats the device layer holds: bytes per pixel, or 4x4 blocks for
// the compressed formats.
#pragma once

#include "vantoru/d3d_types.h"

namespace d3d {

struct FormatLayout {
    bool known = false;
    bool compressed = false;  // 4x4 blocks of blockBytes each
    UINT bytesPerPixel = 0;
    UINT blockBytes = 0;
};

FormatLayout LayoutOf(D3DFORMAT format);
// Bytes of one row of pixels (of blocks for compressed formats).
UINT RowPitch(D3DFORMAT format, UINT width);
// Rows of pixels (of blocks) that make up a height.
UINT RowCount(D3DFORMAT format, UINT height);

bool IsDepthFormat(D3DFORMAT format);
UINT DepthBitsOf(D3DFORMAT format);
UINT StencilBitsOf(D3DFORMAT format);

// Vertices a primitive count needs; 0 for an unknown type.
UINT VertexCountOf(D3DPRIMITIVETYPE type, UINT primitiveCount);
// Bytes of one vertex of a flexible vertex format; 0 for a format the layer cannot draw.
UINT VertexSizeOf(DWORD fvf);

}  // namespace d3d
