// The contents of a bitmap font file: a chunk file that starts with "FNT_" and holds the glyph
// rectangles ("SOFS"), an optional information record ("INFO"), the character map ("SMAP") and
// the texture's level-0 bits ("TEXT"). Every size is checked against the data.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "fonts/chunk_stream.h"

namespace fonts {

struct GlyphRect {
    std::uint16_t left, top, right, bottom;  // inclusive texel coordinates
};

struct BitmapFontFile {
    static constexpr std::uint8_t NoGlyph = 255;

    std::vector<GlyphRect> glyphs;
    std::array<std::uint8_t, 256> map {};  // glyph index of each character code; NoGlyph when none
    int glyphHeight = 0;                   // of glyph 0
    int spaceWidth = 0;
    int lineHeight = 0;
    bool dxt5 = false;  // texture data is DXT5 rather than A4R4G4B4
    std::vector<std::uint8_t> texels;

    // The glyph of a character code (above 255: entry ((c mod 256) + 112) mod 256); -1 when the map
    // has none or names a glyph the file does not hold.
    int GlyphIndex(int character) const;
    // The space width for 32, 0 without a glyph, else right - left + 1.
    int GlyphWidth(int character) const;
    // The side of the square texture that holds the texel data.
    std::uint32_t TextureSide() const;
};

// Reads a whole font from the stream's start; false when it does not start with "FNT_", lacks
// "SOFS", "SMAP" or "TEXT", or is cut short.
bool ReadBitmapFontFile(ChunkStream& stream, BitmapFontFile* out);

}  // namespace fonts
