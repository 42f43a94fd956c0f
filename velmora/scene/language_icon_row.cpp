/*
 * Draws the language icons one step apart and tests each against the mouse in order. The first
 * hovered icon with a click this frame ends the loop, and its code is returned.
 */
#include "scene/language_icon_row.h"

#include <array>

#include "app/engine_pointers.h"
#include "model/game_data.h"
#include "scene/draw_functions.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
constexpr int kIconStep = 35;
constexpr int kIconWidth = 24;
constexpr int kIconHeight = 15;
constexpr int kHitWidth = 30;
constexpr ArgbColour kRed = 0xFFFF0000u;
// Nine slots; the empty third code turns into the image name "icon.png" and a returned code of "".
constexpr std::array<const wchar_t*, 9> kIconCodes {
    L"ger", L"eng", L"", L"usa", L"rus", L"bul", L"esp", L"kaz", L"chi"};
}  // namespace

std::optional<std::wstring> UpdateLanguageIconRow(MenuPrototype& screen, int x, int y)
{
    GameData& data = GameData::Instance();
    for (std::size_t i = 0; i < kIconCodes.size(); ++i) {
        const std::wstring code = kIconCodes[i];
        // For example, the third icon (i 2) starts at x + 70.
        const int left = x + kIconStep * static_cast<int>(i);
        screen.ImageSets[MenuPrototype::kMainSet].DrawStretched(
            (code + L"icon.png").c_str(), left, y, kIconWidth, kIconHeight, 255, 255, 255, 255);
        // The hit area is 30 wide against a 24-wide icon, so 5 of its 35-pixel step is empty.
        if (!screen.MenuInRect(left, y, left + kHitWidth, y + kIconHeight))
            continue;
        // The outline is one pixel wider than the icon on each side, the hit area wider to the right.
        if (g_render)
            g_render->SetColour(kRed);
        DrawRectOutline(left - 1, y - 1, left + kIconWidth + 1, y + kIconHeight + 1);
        // Only a click over a hovered icon is taken; the loop stops at that icon, so icons after
        // it are neither outlined nor tested.
        if (data.MouseClicked) {
            data.ConsumeClick();
            return code;
        }
    }
    return std::nullopt;
}

}  // namespace Scene
