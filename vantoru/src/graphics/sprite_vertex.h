// The one vertex format of the sprite batch: a pre-transformed screen-space vertex with a colour
// and one pair of texture coordinates (28 bytes).
#pragma once

#include "vantoru/d3d_types.h"
#include "vantoru/draw_types.h"

namespace graphics {

struct SpriteVertex {
    float x;  // pixels
    float y;
    float z;    // the current depth
    float rhw;  // always 1
    ArgbColour diffuse;
    float u;
    float v;
};
static_assert(sizeof(SpriteVertex) == 28);

constexpr DWORD SpriteVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

}  // namespace graphics
