// The engine's GDI-style font (iFont): the face rasterised once into one A4R4G4B4 glyph texture
// (white, coverage in alpha) holding characters 32 to 255 and the 256-character block of the code
// page, and drawn as two triangles per character through the sprite batch. A character outside
// the two blocks is rasterised when first measured or drawn into extra glyph pages laid out by the
// same rules; a page grows (a power of two) as it fills, and a full page starts another.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "d3d/device.h"
#include "fonts/rasteriser.h"
#include "graphics/glyph_layout.h"
#include "vantoru/font.h"

namespace graphics {

class GraphicsDevice;

class GdiFont : public iFont {
public:
    static constexpr int BlockGlyphs = 480;  // characters 32 to 255, then the code page's block
    static constexpr int MaxFaceName = 79;

    // style: bit 0 bold, bit 1 italic. depth is read at each draw (the renderer's current depth).
    GdiFont(GraphicsDevice* graphics, const float* depth, fonts::FontSource* source, const wchar_t* face, int points,
        int style, int codePage, int fixedPitch);
    ~GdiFont() override;
    GdiFont(const GdiFont&) = delete;
    GdiFont& operator=(const GdiFont&) = delete;

    int GetSize() override { return m_points; }
    void GetTextExtent(const wchar_t* text, int size[2]) override;
    const wchar_t* GetFaceName() override { return m_face.c_str(); }
    HRESULT CreateGlyphTexture() override;
    d3d::Texture* GetD3DTexture() override { return m_texture; }
    void Draw(int x, int y, float scale, const ArgbColour colours[4], const wchar_t* text, int flags) override;

    struct Entry {
        float left, top, right, bottom;  // texture coordinates
    };
    // The first character of the second block for a code page.
    static char32_t BlockStartOf(int codePage);
    UINT TextureWidth() const { return m_width; }
    UINT TextureHeight() const { return m_height; }
    float FontScale() const { return m_fontScale; }
    char32_t BlockStart() const { return m_blockStart; }
    const Entry& GlyphEntry(int index) const { return m_entries[index]; }
    // The em height in pixels the face was rasterised at.
    int PixelHeight() const { return m_pixelHeight; }
    // Extra glyph pages: how many, and the size of one.
    std::size_t PageCount() const { return m_pages.size(); }
    UINT PageWidth(std::size_t page) const { return m_pages[page].width; }
    UINT PageHeight(std::size_t page) const { return m_pages[page].height; }

private:
    // A glyph as drawn: its texture, its texture coordinates and the texture's size.
    struct Glyph {
        d3d::Texture* texture = nullptr;
        Entry entry {};
        float width = 0.0f;
        float height = 0.0f;
    };
    struct Page {
        d3d::Texture* texture = nullptr;  // null until the first upload or after growth
        UINT width = 0;
        UINT height = 0;
        GlyphCursor cursor {0};
        std::vector<std::uint8_t> coverage;  // width x height, kept for growth
        bool dirty = false;
    };
    struct ExtraGlyph {
        std::size_t page = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };

    void ReleaseTextures();
    // Characters 0 to 255 and the code page's block.
    bool InBlocks(char32_t c) const;
    // The glyph of a character; false below 32 or when it has none.
    bool Find(char32_t c, Glyph* glyph);
    // Rasterises a character of neither block into a page (once); null when that fails.
    const ExtraGlyph* Extra(char32_t c);
    // Rasterises the text's characters of neither block and uploads the pages they changed.
    void Prepare(const wchar_t* text);
    void UploadPages();
    HRESULT Upload(d3d::Texture*& texture, UINT width, UINT height, const std::uint8_t* coverage);

    GraphicsDevice* m_graphics;
    const float* m_depth;
    fonts::FontSource* m_source;
    std::wstring m_face;
    int m_points;
    int m_style;
    int m_codePage;
    int m_fixedPitch;
    d3d::Texture* m_texture = nullptr;
    UINT m_width = 0;
    UINT m_height = 0;
    char32_t m_blockStart;
    float m_fontScale = 1.0f;
    Entry m_entries[BlockGlyphs] {};
    int m_pixelHeight = 0;
    std::unique_ptr<fonts::Rasteriser> m_rasteriser;
    std::vector<Page> m_pages;
    std::map<char32_t, ExtraGlyph> m_extras;
    std::map<char32_t, bool> m_failed;  // characters no page could take
};

}  // namespace graphics
