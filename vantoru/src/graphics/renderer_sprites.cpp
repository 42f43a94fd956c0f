// DrawSprite: one textured quad queued in the sprite batch, or a tiled texture drawn at once.
#include <cmath>

#include "graphics/renderer.h"
#include "graphics/simple_texture.h"
#include "graphics/tiled_drawing.h"
#include "graphics/tiled_texture.h"

namespace graphics {

// Fills the four corner colours in the order DrawSprite gives its quad (top-left, top-right,
// bottom-right, bottom-left). It uses the per-corner colours when they are set, otherwise the
// single current colour for all four.
void Renderer::CurrentCorners(ArgbColour corners[4]) const
{
    for (int i = 0; i < 4; ++i)
        corners[i] = m_cornerColours ? m_cornerColours[i] : m_colour;
}

// Every texture the engine hands out is a SimpleTexture (or a TiledTexture built on one).
d3d::Texture* Renderer::CurrentDeviceTexture() const
{
    return m_texture ? static_cast<SimpleTexture*>(m_texture)->DeviceTexture() : nullptr;
}

void Renderer::DrawSprite(const RECT* source, const RECT* destination, const FloatPoint* centre, float angleDegrees)
{
    ArgbColour corners[4];
    CurrentCorners(corners);
    auto* texture = static_cast<SimpleTexture*>(m_texture);
    // A tiled texture is drawn immediately by DrawTiled instead of being queued as one quad in the
    // sprite batch.
    if (texture && texture->IsTiled()) {
        DrawTiled(m_graphics->Device(), *static_cast<TiledTexture*>(texture), source, destination, corners, m_depth);
        return;
    }
    // An empty texture (its creation failed) draws nothing.
    if (texture && !texture->DeviceTexture())
        return;

    // Full-image texture coordinates are the image size times 1 / the device texture size. For
    // example, a 100x50 image in a 128x64 texture gives uMax 0.78125 and vMax 0.78125. Without a
    // texture both stay 1.
    float uMax = 1.0f, vMax = 1.0f;
    if (texture) {
        uMax = static_cast<float>(texture->GetWidth()) * texture->UScale();
        vMax = static_cast<float>(texture->GetHeight()) * texture->VScale();
    }
    // The screen area is the destination, else the source rectangle at the same place, else the
    // texture's own size at the origin. With none of these there is nothing to draw.
    RECT area;
    if (destination)
        area = *destination;
    else if (source)
        area = *source;
    else if (texture)
        area = RECT {0, 0, texture->GetWidth(), texture->GetHeight()};
    else
        return;

    // Corners are shifted by half a pixel so that texel centres land on pixel centres under
    // Direct3D's rasterisation rules.
    const float left = static_cast<float>(area.left) - 0.5f, top = static_cast<float>(area.top) - 0.5f;
    const float right = static_cast<float>(area.right) - 0.5f, bottom = static_cast<float>(area.bottom) - 0.5f;
    SpriteVertex quad[4] = {
        {left, top, m_depth, 1.0f, corners[0], 0.0f, 0.0f},
        {right, top, m_depth, 1.0f, corners[1], uMax, 0.0f},
        {right, bottom, m_depth, 1.0f, corners[2], uMax, vMax},
        {left, bottom, m_depth, 1.0f, corners[3], 0.0f, vMax},
    };
    // A source rectangle selects part of the texture: its pixel edges are scaled into coordinates.
    // For example, left 32 in a 128-wide texture gives u0 0.25.
    if (source && texture) {
        const float u0 = static_cast<float>(source->left) * texture->UScale();
        const float v0 = static_cast<float>(source->top) * texture->VScale();
        const float u1 = static_cast<float>(source->right) * texture->UScale();
        const float v1 = static_cast<float>(source->bottom) * texture->VScale();
        quad[0].u = quad[3].u = u0;
        quad[1].u = quad[2].u = u1;
        quad[0].v = quad[1].v = v0;
        quad[2].v = quad[3].v = v1;
    }
    if (angleDegrees != 0.0f) {
        // Clockwise on screen for a positive angle, about the centre given or the destination's middle.
        const float cx = centre ? centre->x : (static_cast<float>(area.left) + static_cast<float>(area.right)) / 2.0f;
        const float cy = centre ? centre->y : (static_cast<float>(area.top) + static_cast<float>(area.bottom)) / 2.0f;
        // Degrees to radians (pi / 180).
        const float radians = angleDegrees * 0.017453292f;
        const float c = std::cos(radians), s = std::sin(radians);
        for (SpriteVertex& v : quad) {
            const float dx = v.x - cx, dy = v.y - cy;
            // Each corner turns about (cx, cy). At 90 degrees, a corner 10 pixels right of the
            // centre moves to 10 pixels below it.
            v.x = cx + dx * c - dy * s;
            v.y = cy + dx * s + dy * c;
        }
    }
    // Queued as a four-vertex fan of two triangles. The batch takes its own reference on the
    // device texture and draws it at the next Flush.
    m_graphics->Batch().AppendDraw(quad, 4, D3DPT_TRIANGLEFAN, 2, texture ? texture->DeviceTexture() : nullptr);
}

}  // namespace graphics
