// Text helpers of the screens: colours, vocabulary entries and measured text.
#pragma once

#include <string>

#include "scene/css_colour.h"
#include "vantoru/draw_types.h"

class iFont;

namespace Scene {

std::wstring Vocab(int entry);
// The text's width in the font; 0 without one.
int TextWidth(iFont* font, const std::wstring& text);
// A colour from its alpha, red, green and blue, each 0..255.
ArgbColour Argb(int a, int r, int g, int b);
void SetTextColour(ArgbColour colour);
void SetShadow(ArgbColour colour);
void DrawShadowed(iFont* font, const std::wstring& text, int x, int y);
void DrawPlain(iFont* font, const std::wstring& text, int x, int y);

}  // namespace Scene
