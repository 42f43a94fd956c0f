// The drawing helpers every screen uses: centred and right-aligned text, rectangle outlines and fills,
// the point-in-polygon test of the place outlines, and 8-bit to wide text. Text and lines are drawn in
// the renderer's current colour.
#pragma once

#include <string>

class iFont;

namespace Scene {

// The text centred over x..x+width at y (halvings by integer division), with the renderer's shadow when
// shadow is set.
void DrawTextCentered(bool shadow, const std::wstring& text, int x, int y, int width, iFont* font);
// The text ending at x.
void DrawTextRight(bool shadow, const std::wstring& text, int x, int y, iFont* font);
// Four one-line edges of the rectangle.
void DrawRectOutline(int x1, int y1, int x2, int y2);
// Two triangles covering (x, y)..(x + w, y + h) in the colour (a, r, g, b).
void FillRect(float x, float y, int w, int h, int a, int r, int g, int b);
// Even-odd crossing test of the point against the polygon of n points; horizontal edges never count.
bool PointInPolygon(int n, const int xs[], const int ys[], int px, int py);
// An 8-bit string (the system code page, UTF-8 here) as wide text; null gives an empty text.
std::wstring ToWide(const char* text);
std::wstring ToWideString(const char* text);
inline std::wstring ToWideString(const std::string& text) { return ToWide(text.c_str()); }

}  // namespace Scene
