/*
 * Holds one bitmap font: Load reads the font file into m_file, copies its texels into a managed
 * texture, and then drops the CPU copy of the texels. Glyph queries are answered from the file's
 * character map and glyph rectangles. Reset restores the empty state, both at construction and
 * after any failed load, so a failed load never leaves a half-built font.
 */
#include "graphics/bitmap_font.h"

#include <algorithm>
#include <cstring>

#include "graphics/simple_texture.h"

namespace graphics {

BitmapFont::BitmapFont(GraphicsDevice* graphics)
    : m_graphics(graphics)
{
    Reset();
}

BitmapFont::~BitmapFont() = default;

void BitmapFont::Reset()
{
    m_file = fonts::BitmapFontFile {};
    // Every character maps to NoGlyph, so queries made before a successful Load find no glyphs.
    m_file.map.fill(fonts::BitmapFontFile::NoGlyph);
    m_texture.reset();
}

bool BitmapFont::Load(fonts::ChunkStream& stream)
{
    // A failure in either the read or the texture step resets the whole font.
    if (!fonts::ReadBitmapFontFile(stream, &m_file) || !MakeTexture()) {
        Reset();
        return false;
    }
    // The bits live in the texture now.
    m_file.texels = {};
    return true;
}

bool BitmapFont::MakeTexture()
{
    const std::uint32_t side = m_file.TextureSide();
    const D3DFORMAT format = m_file.dxt5 ? D3DFMT_DXT5 : D3DFMT_A4R4G4B4;
    m_texture = std::make_unique<SimpleTexture>(m_graphics);
    m_texture->MakeEmpty(side, side, format, D3DPOOL_MANAGED);
    if (!m_texture->Valid())
        return false;
    // D3DLOCK_DISCARD gives no guarantee about the old contents, so rows the data does not reach
    // hold no set values.
    auto* bits = static_cast<std::uint8_t*>(m_texture->Lock(nullptr, D3DLOCK_DISCARD));
    if (!bits)
        return false;
    // The data fills whole rows from the top (block rows of 4x4 texels for DXT5), stepping by the pitch.
    const std::size_t rowBytes = m_file.dxt5 ? side * 4u : side * 2u;
    // For DXT5, one block row covers 4 texel rows at 16 bytes per block. For example, side 256
    // gives 64 blocks of 16 bytes, that is 1024 bytes per block row, and 64 block rows. A4R4G4B4
    // uses 2 bytes per texel: 512 bytes per row and 256 rows.
    const std::size_t rows = m_file.dxt5 ? side / 4u : side;
    // A negative pitch is treated as 0, which then fails the check below.
    const std::size_t pitch = static_cast<std::size_t>(std::max(m_texture->GetPitch(), 0));
    if (pitch < rowBytes) {
        m_texture->Unlock();
        return false;
    }
    // Copying stops at the end of the data. A short last row is copied in part, and later rows are
    // not written.
    for (std::size_t row = 0, at = 0; row < rows && at < m_file.texels.size(); ++row, at += rowBytes)
        std::memcpy(bits + row * pitch, m_file.texels.data() + at, std::min(rowBytes, m_file.texels.size() - at));
    m_texture->Unlock();
    return true;
}

iTexture* BitmapFont::GetTexture() { return m_texture.get(); }

bool BitmapFont::GetGlyphRect(int character, RECT* out)
{
    // The space character (32) never has a rectangle, even when the map gives it one.
    const int index = character == 32 ? -1 : m_file.GlyphIndex(character);
    if (index < 0 || !out)
        return false;
    const fonts::GlyphRect& glyph = m_file.glyphs[static_cast<std::size_t>(index)];
    *out = RECT {glyph.left, glyph.top, glyph.right, glyph.bottom};
    return true;
}

void BitmapFont::GetTextExtent(const wchar_t* text, int size[2])
{
    if (!text || !size)
        return;
    // The height starts at one line, so even empty text is one line high.
    int width = 0, line = 0, height = m_file.lineHeight;
    for (const wchar_t* c = text; *c; ++c) {
        if (*c == L'\n') {
            height += m_file.lineHeight;
            line = 0;
            continue;
        }
        // Spaces, and characters without a positive width, advance by the font's space width.
        const int glyph = *c == L' ' ? 0 : GetGlyphWidth(static_cast<int>(*c));
        line += glyph > 0 ? glyph : m_file.spaceWidth;
        width = std::max(width, line);
    }
    size[0] = width;
    size[1] = height;
}

}  // namespace graphics
