/*
 * Small wrappers that screens use for text: vocabulary lookup through GuiVocabulary, font
 * measurement, ARGB packing, and setting colours and drawing text through g_render. Each wrapper
 * skips the renderer or font call when g_render or the font is null.
 */
#include "scene/hud_text.h"

#include "app/engine_pointers.h"
#include "app/ui/gui_vocabulary.h"
#include "model/game_data.h"
#include "vantoru/font.h"
#include "vantoru/render.h"

namespace Scene {

std::wstring Vocab(int entry) { return GuiVocabulary::Instance().Entry(entry); }

int TextWidth(iFont* font, const std::wstring& text)
{
    int extent[2] = {0, 0};
    // Without a font the extent stays 0, which gives the documented width 0.
    if (font)
        font->GetTextExtent(text.c_str(), extent);
    return extent[0];
}

ArgbColour Argb(int a, int r, int g, int b)
{
    // Each component is cast to uint32 for MakeARGB; values outside 0..255 are not clamped here.
    return MakeARGB(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(g),
        static_cast<std::uint32_t>(b));
}

void SetTextColour(ArgbColour colour)
{
    if (g_render)
        g_render->SetColour(colour);
}

void SetShadow(ArgbColour colour)
{
    if (g_render)
        g_render->SetTextShadowColour(colour);
}

void DrawShadowed(iFont* font, const std::wstring& text, int x, int y)
{
    if (g_render && font)
        g_render->DrawTextShadow(font, x, y, text.c_str(), 1.0f, 0);
}

void DrawPlain(iFont* font, const std::wstring& text, int x, int y)
{
    if (g_render && font)
        g_render->DrawText(font, x, y, text.c_str(), 1.0f, 0);
}

}  // namespace Scene
