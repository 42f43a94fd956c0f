// An engine font: a face rasterised once into a glyph texture and drawn as textured quads through
// the sprite batch. It holds the characters 32 to 255 and a second block of 256 characters chosen
// by a code page; other characters get glyphs of their own when first measured or drawn. Made by
// the renderer's font factories and owned by the caller, who deletes it.
#pragma once

#include "plat/win_types.h"
#include "vantoru/draw_types.h"
#include "vantoru/export.h"

namespace d3d {
class Texture;
}

class VANTOR_API iFont {
public:
    // Releases the glyph textures.
    virtual ~iFont() = default;
    // The point size given at creation.
    virtual int GetSize() = 0;
    // Width and height of the text in pixels: the longest line, one line height per line.
    virtual void GetTextExtent(const wchar_t* text, int size[2]) = 0;
    virtual const wchar_t* GetFaceName() = 0;
    // Rasterises the glyphs into the glyph texture.
    virtual HRESULT CreateGlyphTexture() = 0;
    // The glyph texture of the two blocks (null until created).
    virtual d3d::Texture* GetD3DTexture() = 0;
    // Queues the text at (x, y) in the four colours; the flags are not used.
    virtual void Draw(int x, int y, float scale, const ArgbColour colours[4], const wchar_t* text, int flags) = 0;
};
