// The font factories and text drawing of the renderer.
#include "fonts/system_fonts.h"
#include "graphics/gdi_font.h"
#include "graphics/renderer.h"

namespace graphics {

iFont* Renderer::CreateFont(const wchar_t* face, int points, int style)
{
    // Passes code page 0 and pitch flag 0.
    return CreateFontEx(face, points, style, 0, 0);
}

iFont* Renderer::CreateFontEx(const wchar_t* face, int points, int style, int codePage, int pitchFlag)
{
    // Fonts use the renderer's source when one is set, else the application's fonts.
    fonts::FontSource* source = m_fontSource ? m_fontSource : &fonts::ApplicationFonts();
    // The font keeps a pointer to m_depth, so it sees later depth changes. A failed glyph texture
    // deletes the font and returns null.
    auto font = std::make_unique<GdiFont>(m_graphics, &m_depth, source, face, points, style, codePage, pitchFlag);
    if (FAILED(font->CreateGlyphTexture()))
        return nullptr;
    return font.release();
}

void Renderer::DrawText(iFont* font, int x, int y, const wchar_t* text, float scale, int flags)
{
    if (!font)
        return;
    ArgbColour corners[4];
    CurrentCorners(corners);
    font->Draw(x, y, scale, corners, text, flags);
}

}  // namespace graphics
