// HUD pieces that no frame of the game draws: the fuel colour chooser and the toolbar captions.
#include <array>
#include <string>

#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "plat/format.h"
#include "scene/hud_text.h"
#include "scene/menu_submenu.h"

namespace Scene {

namespace {
constexpr int kSwatchSize = 35;

struct Swatch {
    int kind;
    const wchar_t* sprite;
};
// Bio shares the green swatch with gas: the atlas has four colours for the five fuels.
constexpr std::array<Swatch, 5> kSwatches
    = {{{6, L"blau"}, {7, L"gruen"}, {8, L"rot"}, {9, L"yellow"}, {10, L"gruen"}}};
}  // namespace

void MenuSubmenu::DrawColourChooser(int kind, int x, int y)
{
    const Swatch* swatch = nullptr;
    for (const Swatch& candidate : kSwatches)
        if (candidate.kind == kind)
            swatch = &candidate;
    if (!swatch)
        return;
    GameData& data = GameData::Instance();
    const bool over = MenuInRect(x, y, x + kSwatchSize, y + kSwatchSize);
    DrawHudSprite(std::wstring(swatch->sprite) + (over ? L"_over.png" : L".png"), x, y);
    if (over && data.MouseClicked) {
        data.ConsumeClick();
        data.ColourKind = kind;
    }
}

int MenuSubmenu::DrawToolbarText(const std::wstring& text, int x, int y, ArgbColour colour)
{
    SetTextColour(colour);
    DrawPlain(g_font2, text, x + 5, y);
    return x + TextWidth(g_font2, text) + 10;
}

int MenuSubmenu::DrawToolbarNumber(int value, int x, int y, ArgbColour colour)
{
    return DrawToolbarText(plat::WFormat(L" %d", value), x, y, colour);
}

}  // namespace Scene
