// A bitmap font: glyphs pre-drawn in a texture that comes with the font file. Made by the renderer's
// bitmap-font factories and owned by the caller, who deletes it. Characters 0..255 go through the
// font's character map; a character above 255 uses the map entry ((c mod 256) + 112) mod 256.
#pragma once

#include "plat/win_types.h"
#include "vantoru/export.h"

class iTexture;

class VANTOR_API iBitmapFont {
public:
    // Frees the glyphs and the texture.
    virtual ~iBitmapFont() = default;
    // Height of glyph 0 (0 when nothing is loaded).
    virtual int GetHeight() = 0;
    // Width and height of the text in pixels: the longest line, one line height per line.
    virtual void GetTextExtent(const wchar_t* text, int size[2]) = 0;
    virtual bool HasGlyph(int character) = 0;
    // The space width for 32, 0 for an unmapped character, else its glyph's width.
    virtual int GetGlyphWidth(int character) = 0;
    virtual iTexture* GetTexture() = 0;
    // The glyph's rectangle (inclusive texel coordinates); false for 32 and unmapped characters.
    virtual bool GetGlyphRect(int character, RECT* out) = 0;
};
