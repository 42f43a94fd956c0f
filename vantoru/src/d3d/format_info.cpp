/*
 * Maps pixel formats to their memory layout and depth and stencil bits, and primitive counts and
 * vertex formats to vertex counts and sizes. RowPitch and RowCount both go through LayoutOf, so a
 * compressed format is measured in 4x4 blocks and an unknown one gives 0 bytes per row.
 */
#include "d3d/format_info.h"

namespace d3d {

FormatLayout LayoutOf(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return {true, false, 4, 0};
    case D3DFMT_R8G8B8: return {true, false, 3, 0};
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
    case D3DFMT_A8P8:
    case D3DFMT_A8L8: return {true, false, 2, 0};
    case D3DFMT_R3G3B2:
    case D3DFMT_A8:
    case D3DFMT_P8:
    case D3DFMT_L8: return {true, false, 1, 0};
    case D3DFMT_DXT1: return {true, true, 0, 8};
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
    case D3DFMT_DXT4:
    case D3DFMT_DXT5: return {true, true, 0, 16};
    // An unknown format comes back not known with every size 0, so RowPitch gives 0 for it.
    default: return {};
    }
}

UINT RowPitch(D3DFORMAT format, UINT width)
{
    FormatLayout layout = LayoutOf(format);
    // The width rounds up to whole blocks: a DXT1 width of 10 is 3 blocks of 8 bytes, 24 bytes.
    if (layout.compressed)
        return (width + 3) / 4 * layout.blockBytes;
    return width * layout.bytesPerPixel;
}

// Compressed heights round up to block rows in the same way: a height of 10 is 3 rows.
UINT RowCount(D3DFORMAT format, UINT height) { return LayoutOf(format).compressed ? (height + 3) / 4 : height; }

bool IsDepthFormat(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_D16_LOCKABLE:
    case D3DFMT_D32:
    case D3DFMT_D15S1:
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D24X4S4:
    case D3DFMT_D16: return true;
    default: return false;
    }
}

UINT DepthBitsOf(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_D16_LOCKABLE:
    case D3DFMT_D16: return 16;
    case D3DFMT_D15S1: return 15;
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D24X4S4: return 24;
    case D3DFMT_D32: return 32;
    default: return 0;
    }
}

UINT StencilBitsOf(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_D15S1: return 1;
    case D3DFMT_D24S8: return 8;
    case D3DFMT_D24X4S4: return 4;
    default: return 0;
    }
}

UINT VertexCountOf(D3DPRIMITIVETYPE type, UINT primitiveCount)
{
    // Zero primitives give 0 even for strips and fans, which would otherwise need 1 or 2 vertices.
    if (primitiveCount == 0)
        return 0;
    switch (type) {
    case D3DPT_POINTLIST: return primitiveCount;
    case D3DPT_LINELIST: return primitiveCount * 2;
    case D3DPT_LINESTRIP: return primitiveCount + 1;
    case D3DPT_TRIANGLELIST: return primitiveCount * 3;
    case D3DPT_TRIANGLESTRIP:
    // Strips and fans share vertices between neighbours: 5 triangles in a strip take 7 vertices.
    case D3DPT_TRIANGLEFAN: return primitiveCount + 2;
    default: return 0;
    }
}

UINT VertexSizeOf(DWORD fvf)
{
    // Positions are pre-transformed (x, y, z, rhw); a colour and one pair of texture coordinates may follow.
    if ((fvf & ~(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1)) != 0 || (fvf & D3DFVF_XYZRHW) == 0)
        return 0;
    // The 16 bytes are the four position floats. Diffuse adds a 4-byte colour and TEX1 two floats,
    // so XYZRHW with DIFFUSE and TEX1 is 28 bytes.
    UINT size = 16;
    if (fvf & D3DFVF_DIFFUSE)
        size += 4;
    if (fvf & D3DFVF_TEX1)
        size += 8;
    return size;
}

}  // namespace d3d
