/*
 * Draws a loading screen straight to the engine's graphics device. Each progress change clears the
 * screen, advances the animation one step, clears again, then draws either the animation or a
 * panel with a shrinking ring and centred percentage text, and presents. A file-scope pointer
 * tracks the latest screen constructed, and the destructor clears it only if it still points at
 * that screen. Progress stays within 0..total and total is at least 1, so the percentage and ring
 * divisions never divide by zero.
 */
#include "app/ui/loading_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "plat/format.h"
#include "vantoru/bitmap_font.h"
#include "vantoru/font.h"
#include "vantoru/graphics.h"
#include "vantoru/render.h"

namespace {

LoadingScreen* g_current = nullptr;

constexpr float AnimationStep = 0.01f;
constexpr float DiscRadius = 100.0f;
constexpr float RingInner = 100.0f, RingOuter = 120.0f;
// The ring begins at 136 degrees and spans 340 degrees at zero progress, leaving a 20-degree gap.
constexpr float RingStart = 136.0f, RingSpan = 340.0f;
constexpr ArgbColour DiscColour = 0x80000000u;
constexpr ArgbColour RingColour = 0xFFE0B040u;
constexpr ArgbColour TextColour = 0xFFFFFFFFu;

// Angle 0 lies at (cx + radius, cy); for example, 90 degrees at radius 100 gives (cx, cy + 100).
Vertex2D OnCircle(float cx, float cy, float radius, float degrees)
{
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {cx + radius * std::cos(radians), cy + radius * std::sin(radians)};
}

// Draws with no source rectangle, scaled over area; a null texture draws nothing, so an unset
// panel image is simply skipped.
void DrawWhole(iTexture* texture, const RECT& area)
{
    if (!texture)
        return;
    g_render->SetTexture(texture);
    g_render->DrawSprite(nullptr, &area, nullptr, 0.0f);
}

}  // namespace

LoadingScreen::LoadingScreen(iFont* font, bool showAnimation)
    : m_font(font)
    , m_showAnimation(showAnimation)
{
    // Centres the panel; for example, 1024x768 gives left 358 and top 230.
    m_left = GameConfig::Instance().GetWidth() / 2 - PanelSize / 2;
    m_top = GameConfig::Instance().GetHeight() / 2 - PanelSize / 2;
    // The newest screen replaces any earlier one as current, and the earlier one is not restored
    // when this screen is destroyed.
    g_current = this;
}

LoadingScreen::LoadingScreen(iBitmapFont* font)
    : LoadingScreen(static_cast<iFont*>(nullptr), false)
{
    m_bitmapFont = font;
}

LoadingScreen::~LoadingScreen()
{
    // A newer screen may already have taken over; in that case it stays current.
    if (g_current == this)
        g_current = nullptr;
}

LoadingScreen* LoadingScreen::Current() { return g_current; }

void LoadingScreen::SetImages(iTexture* background, iTexture* panel, iTexture* overlay)
{
    m_background = background;
    m_panel = panel;
    m_overlay = overlay;
}

void LoadingScreen::SetProgress(int progress)
{
    // With total 100, a progress of 150 becomes 100 and a progress of -5 becomes 0.
    m_progress = std::clamp(progress, 0, m_total);
    Draw();
}

void LoadingScreen::Advance(int step)
{
    // A step of 0 or less counts as 1, and the result never passes the total.
    m_progress = std::min(m_total, m_progress + std::max(step, 1));
    Draw();
}

void LoadingScreen::SetTotal(int total)
{
    // Lowers the progress when the new total is smaller, so ProgressText and the ring stay within
    // 0..100%.
    m_total = std::max(total, 1);
    m_progress = std::min(m_progress, m_total);
}

std::wstring LoadingScreen::ProgressText() const
{
    // The 64-bit product cannot overflow. For example, 37 of 120 gives 3700 / 120 = 30, truncated,
    // and is shown as "label:  30%".
    const int percent = static_cast<int>(100LL * m_progress / m_total);
    return plat::WFormat(L"%ls: %3d%%", m_label.c_str(), percent);
}

void LoadingScreen::Draw()
{
    if (!g_graphics || !g_render)
        return;
    const int width = GameConfig::Instance().GetWidth(), height = GameConfig::Instance().GetHeight();
    // The first pass advances the animation one step. The clear after it wipes that picture, so
    // only what is drawn after the second clear is presented.
    g_graphics->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    g_graphics->BeginScene();
    DrawAnimation(width, height, true);
    g_graphics->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    g_render->SetDepth(2.0f);
    if (m_showAnimation)
        DrawAnimation(width, height, false);
    else
        DrawPanel(width, height);
    g_graphics->EndScene();
    g_graphics->Present();
}

void LoadingScreen::DrawAnimation(int width, int height, bool advance)
{
    if (!m_animation.GetTexture())
        return;
    // Update returning false marks the animation finished, and the flag is never cleared
    // afterwards.
    if (advance && !m_animation.Update(AnimationStep, true, false))
        m_finished = true;
    g_render->SetColour(0xFFFFFFFFu);
    DrawWhole(m_animation.GetTexture(), RECT {0, 0, width, height});
}

void LoadingScreen::DrawPanel(int width, int height)
{
    const RECT panel {m_left, m_top, m_left + PanelSize, m_top + PanelSize};
    g_render->SetColour(0xFFFFFFFFu);
    g_render->SetBlendMode(BlendMode::Alpha);
    DrawWhole(m_background, RECT {0, 0, width, height});
    DrawWhole(m_panel, panel);

    const float cx = static_cast<float>(width) / 2.0f, cy = static_cast<float>(height) / 2.0f;
    std::vector<Vertex2D> points;
    // The disc: one triangle per degree.
    for (int degree = 0; degree < 360; ++degree) {
        points.push_back({cx, cy});
        points.push_back(OnCircle(cx, cy, DiscRadius, static_cast<float>(degree)));
        points.push_back(OnCircle(cx, cy, DiscRadius, static_cast<float>(degree + 1)));
    }
    g_render->SetColour(DiscColour);
    g_render->DrawTriangles(points.data(), 360, nullptr, static_cast<int>(points.size()));

    // The ring: what is left to load, one quad per degree.
    const int degrees
        = static_cast<int>(RingSpan - RingSpan * static_cast<float>(m_progress) / static_cast<float>(m_total));
    points.clear();
    for (int degree = 0; degree < degrees; ++degree) {
        const float from = RingStart + static_cast<float>(degree), to = from + 1.0f;
        const Vertex2D innerFrom = OnCircle(cx, cy, RingInner, from), outerFrom = OnCircle(cx, cy, RingOuter, from);
        const Vertex2D innerTo = OnCircle(cx, cy, RingInner, to), outerTo = OnCircle(cx, cy, RingOuter, to);
        // Two triangles per degree span the gap between the inner and outer radii.
        points.insert(points.end(), {innerFrom, outerFrom, outerTo, innerFrom, outerTo, innerTo});
    }
    if (degrees > 0) {
        g_render->SetColour(RingColour);
        g_render->DrawTriangles(points.data(), degrees * 2, nullptr, static_cast<int>(points.size()));
    }

    g_render->SetColour(TextColour);
    DrawText(ProgressText(), width, height);
    // The overlay goes on last, over the ring and the text.
    DrawWhole(m_overlay, panel);
}

void LoadingScreen::DrawText(const std::wstring& text, int width, int height)
{
    int size[2] = {0, 0};
    // The bitmap font is used when set. With neither font set, no text is drawn, though the panel
    // still is.
    if (m_bitmapFont) {
        m_bitmapFont->GetTextExtent(text.c_str(), size);
        // Centres the text on the screen using the measured extent, taking size[0] as the width
        // and size[1] as the height.
        g_render->DrawBitmapTextShadow(m_bitmapFont, width / 2 - size[0] / 2, height / 2 - size[1] / 2, text.c_str());
    } else if (m_font) {
        m_font->GetTextExtent(text.c_str(), size);
        g_render->DrawTextShadow(m_font, width / 2 - size[0] / 2, height / 2 - size[1] / 2, text.c_str(), 1.0f, 0);
    }
}
