// The engine's bitmap font (iBitmapFont): the glyph rectangles and character map of a bitmap font
// file and its texture, A4R4G4B4 or DXT5, in a simple texture.
#pragma once

#include <memory>

#include "fonts/bitmap_font_file.h"
#include "vantoru/bitmap_font.h"

namespace graphics {

class GraphicsDevice;
class SimpleTexture;

class BitmapFont : public iBitmapFont {
public:
    explicit BitmapFont(GraphicsDevice* graphics);
    ~BitmapFont() override;
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // Reads the font from the stream's start and fills its texture; on failure the font is reset
    // (glyph height 0).
    bool Load(fonts::ChunkStream& stream);

    int GetHeight() override { return m_file.glyphHeight; }
    void GetTextExtent(const wchar_t* text, int size[2]) override;
    bool HasGlyph(int character) override { return GetGlyphWidth(character) > 0; }
    int GetGlyphWidth(int character) override { return m_file.GlyphWidth(character); }
    iTexture* GetTexture() override;
    bool GetGlyphRect(int character, RECT* out) override;

    int SpaceWidth() const { return m_file.spaceWidth; }
    int LineHeight() const { return m_file.lineHeight; }

private:
    bool MakeTexture();
    void Reset();

    GraphicsDevice* m_graphics;
    fonts::BitmapFontFile m_file;
    std::unique_ptr<SimpleTexture> m_texture;
};

}  // namespace graphics
