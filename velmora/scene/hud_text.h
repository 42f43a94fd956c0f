// Text helpers of the HUD and its panels: colours named by the style table, vocabulary entries and
// measured text.
#pragma once

#include <string>

#include "vantoru/draw_types.h"

class iFont;

namespace Scene {

// Entries of GameData::CssColour by name.
enum class CssColour {
    MenuTop = 0,
    MenuTopCount = 1,
    MenuTopShadow = 2,
    MenuStatusShadow = 5,
    NameOverPlace = 6,
    NameOverPlaceShadow = 7
};

std::wstring Vocab(int entry);
// The text's width in the font; 0 without one.
int TextWidth(iFont* font, const std::wstring& text);
// The style colour, opaque.
ArgbColour Css(CssColour colour);
void SetTextColour(ArgbColour colour);
void SetShadow(ArgbColour colour);
void DrawShadowed(iFont* font, const std::wstring& text, int x, int y);
void DrawPlain(iFont* font, const std::wstring& text, int x, int y);

}  // namespace Scene
