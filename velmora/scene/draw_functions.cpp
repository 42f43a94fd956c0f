/*
 * Draws text, rectangles and fills through g_render, tests points against polygons, and converts
 * 8-bit text to wide text. Each drawing helper returns without drawing when g_render, or the font
 * the text helpers need, is missing.
 */
#include "scene/draw_functions.h"

#include <cstdint>

#include "app/engine_pointers.h"
#include "plat/text.h"
#include "vantoru/font.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
int TextWidth(const std::wstring& text, iFont* font)
{
    // The extent holds width then height; it starts at 0 so an unwritten extent gives width 0.
    int extent[2] = {0, 0};
    font->GetTextExtent(text.c_str(), extent);
    return extent[0];
}

void DrawTextAt(bool shadow, const std::wstring& text, int x, int y, iFont* font)
{
    if (shadow)
        g_render->DrawTextShadow(font, x, y, text.c_str(), 1.0f, 0);
    else
        g_render->DrawText(font, x, y, text.c_str(), 1.0f, 0);
}
}  // namespace

void DrawTextCentered(bool shadow, const std::wstring& text, int x, int y, int width, iFont* font)
{
    if (!g_render || !font)
        return;
    // Example: for x 100, width 200 and text 50 wide, the text starts at 100 + 100 - 25 = 175.
    DrawTextAt(shadow, text, x + width / 2 - TextWidth(text, font) / 2, y, font);
}

void DrawTextRight(bool shadow, const std::wstring& text, int x, int y, iFont* font)
{
    if (!g_render || !font)
        return;
    // The text starts one text width left of x, so its end falls at x.
    DrawTextAt(shadow, text, x - TextWidth(text, font), y, font);
}

void DrawRectOutline(int x1, int y1, int x2, int y2)
{
    if (!g_render)
        return;
    const auto fx1 = static_cast<float>(x1);
    const auto fy1 = static_cast<float>(y1);
    const auto fx2 = static_cast<float>(x2);
    const auto fy2 = static_cast<float>(y2);
    // Top, bottom, left and right edges, each one pair of end points.
    const Vertex2D edges[4][2]
        = {{{fx1, fy1}, {fx2, fy1}}, {{fx1, fy2}, {fx2, fy2}}, {{fx1, fy1}, {fx1, fy2}}, {{fx2, fy1}, {fx2, fy2}}};
    for (const auto& edge : edges)
        g_render->DrawLines(edge, 1, false);
}

void FillRect(float x, float y, int w, int h, int a, int r, int g, int b)
{
    if (!g_render)
        return;
    const ArgbColour colour = MakeARGB(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(r),
        static_cast<std::uint32_t>(g), static_cast<std::uint32_t>(b));
    const float right = x + static_cast<float>(w);
    const float bottom = y + static_cast<float>(h);
    const ColouredVertex2D triangles[6] = {{x, y, colour}, {right, y, colour}, {right, bottom, colour}, {x, y, colour},
        {right, bottom, colour}, {x, bottom, colour}};
    // Two triangles from six vertices: (x,y),(right,y),(right,bottom) and
    // (x,y),(right,bottom),(x,bottom).
    g_render->DrawColouredTriangles(triangles, 2, nullptr, 6);
}

bool PointInPolygon(int n, const int xs[], const int ys[], int px, int py)
{
    if (n <= 0 || !xs || !ys)
        return false;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge from point n-1 to point 0 is
    // also tested.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        // The half-open span counts a vertex shared by two edges once, and a horizontal edge never
        // passes.
        if ((ys[i] <= py && py < ys[j]) || (ys[j] <= py && py < ys[i])) {
            // In 64 bits, so that outlines far off screen cannot overflow; the quotient truncates as
            // the 32-bit division would.
            const std::int64_t crossing = static_cast<std::int64_t>(xs[j] - static_cast<std::int64_t>(xs[i]))
                    * (py - static_cast<std::int64_t>(ys[i])) / (ys[j] - static_cast<std::int64_t>(ys[i]))
                + xs[i];
            // Toggles for each edge crossing right of the point. Example: square
            // (0,0),(10,0),(10,10),(0,10) and point (5,5): the edge at x 10 gives crossing 10 and
            // toggles, the edge at x 0 gives crossing 0 and does not, so the point is inside.
            if (px < crossing)
                inside = !inside;
        }
    }
    return inside;
}

std::wstring ToWide(const char* text) { return text ? plat::Utf8ToWide(text) : std::wstring(); }

// Forwards to ToWide, so null gives an empty text here too.
std::wstring ToWideString(const char* text) { return ToWide(text); }

}  // namespace Scene
