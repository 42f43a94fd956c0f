// Front-end widgets that no page of the game uses: a captioned picture button and a framed box.
#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/ui/game_fonts.h"
#include "game/state_menu.h"
#include "model/game_data.h"
#include "scene/draw_functions.h"
#include "vantoru/font.h"
#include "vantoru/render.h"

namespace {
constexpr int kBoxSide = 200;
constexpr int kWideScreen = 1600;
}  // namespace

bool cStateMenu::CaptionButton(iTexture* normal, iTexture* hover, const std::wstring& caption, int x, int y, int w,
    int h, ArgbColour normalCaption, ArgbColour hoverCaption)
{
    // The hit test runs before the renderer check, so with no renderer the button returns false
    // and leaves the frame's click unconsumed.
    const bool over = MouseInRect(x, y, x + w, y + h);
    if (!g_render)
        return false;
    const RECT area {x, y, x + w, y + h};
    g_render->SetColour(0xFFFFFFFFu);
    g_render->SetTexture(over ? hover : normal);
    g_render->DrawSprite(nullptr, &area, nullptr, 0.0f);
    int extent[2] = {0, 0};
    if (g_font2)
        g_font2->GetTextExtent(caption.c_str(), extent);
    g_render->SetColour(over ? hoverCaption : normalCaption);
    // Vertical centring uses the caption's measured height, e.g. h = 40 and a 16 pixel tall
    // caption give y + 12; without g_font2 the extent stays 0, so the caption starts at y + h / 2.
    Scene::DrawTextCentered(true, caption, x, y + (h - extent[1]) / 2, w, g_font2);
    GameData& data = GameData::Instance();
    if (!over || !data.MouseClicked)
        return false;
    data.ConsumeClick();
    return true;
}

void cStateMenu::DrawFramedBox()
{
    const GameConfig& config = GameConfig::Instance();
    // At 1024 x 768 the box spans x = 412 to 612, y = 520 to 720.
    const int x = config.GetWidth() / 2 - kBoxSide / 2;
    int y = config.GetHeight() * 550 / 768 - 30;
    if (config.GetWidth() == kWideScreen)
        y -= 10;
    Scene::FillRect(static_cast<float>(x), static_cast<float>(y), kBoxSide, kBoxSide, 170, 14, 17, 107);
    // The fill above is drawn even without g_render; only the frame colour depends on it.
    if (g_render)
        g_render->SetColour(0xFF54BCF7u);
    Scene::DrawRectOutline(x, y, x + kBoxSide, y + kBoxSide);
}
