// Drawing a tiled texture at once, piece by piece through its 256x256 piece texture: one piece
// for a source of at most 256x256 pixels, else whole 256x256 source blocks spread evenly over
// the destination (a remainder of the source is not drawn).
#pragma once

#include "d3d/device.h"
#include "graphics/tiled_texture.h"

namespace graphics {

// Source null: the whole image; destination null: the source area. Corner colours top-left,
// top-right, bottom-right, bottom-left; depth the z of every vertex.
void DrawTiled(d3d::Device* device, TiledTexture& texture, const RECT* source, const RECT* destination,
    const ArgbColour corners[4], float depth);

}  // namespace graphics
