// The renderer's bitmap fonts: the two factories and the text drawn one sprite per glyph.
#include <memory>
#include <string>

#include "fonts/chunk_stream.h"
#include "graphics/bitmap_font.h"
#include "graphics/renderer.h"
#include "plat/text.h"

namespace graphics {
namespace {

// Loads a font from an opened stream and closes the stream. A font that reports height 0 is
// deleted and null is returned.
iBitmapFont* LoadFrom(GraphicsDevice* graphics, fonts::ChunkStream& stream)
{
    auto font = std::make_unique<BitmapFont>(graphics);
    font->Load(stream);
    stream.Close();
    return font->GetHeight() != 0 ? font.release() : nullptr;
}

}  // namespace

iBitmapFont* Renderer::LoadBitmapFontFromMemory(const void* data, unsigned size)
{
    fonts::ChunkStream stream;
    if (!stream.OpenMemory(data, size))
        return nullptr;
    return LoadFrom(m_graphics, stream);
}

iBitmapFont* Renderer::LoadBitmapFont(const wchar_t* path)
{
    fonts::ChunkStream stream;
    // A null path or a file that will not open gives null; the path is passed on as UTF-8.
    if (!path || !stream.OpenFile(plat::WideToUtf8(path).c_str()))
        return nullptr;
    return LoadFrom(m_graphics, stream);
}

void Renderer::DrawBitmapText(iBitmapFont* font, int x, int y, const wchar_t* text)
{
    if (!font || !text)
        return;
    // One line's height is the extent of an empty text.
    int extent[2] = {0, 0};
    font->GetTextExtent(L"", extent);
    // Characters without a glyph advance by the width of code 32.
    const int lineHeight = extent[1], spaceWidth = font->GetGlyphWidth(32);
    RECT destination {x, y, x, y + lineHeight};
    SetTexture(font->GetTexture());
    // Each glyph is drawn at its source width and one line's height, and the pen moves right by
    // that width. The font texture stays current afterwards.
    for (const wchar_t* c = text; *c; ++c) {
        // A newline returns to x and moves down one line.
        if (*c == L'\n') {
            destination.left = destination.right = x;
            destination.top += lineHeight;
            destination.bottom += lineHeight;
            continue;
        }
        RECT glyph;
        if (font->GetGlyphRect(static_cast<int>(*c), &glyph)) {
            destination.right += glyph.right - glyph.left;
            DrawSprite(&glyph, &destination, nullptr, 0.0f);
        } else {
            destination.right += spaceWidth;
        }
        destination.left = destination.right;
    }
}

}  // namespace graphics
