// The build panel's frame, its loading and the drawing routines it shares with the help screen.
#include "scene/menu_build.h"

#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/ui/game_fonts.h"
#include "app/ui/gui_vocabulary.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "scene/css_colour.h"
#include "scene/draw_functions.h"
#include "scene/upgrade_pictures.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
// Update sets Y to the screen height minus this every frame, so the panel keeps its place at any
// resolution: at a height of 768, Y is 633.
constexpr int kPanelFromBottom = 135;
constexpr int kStaffLabel = 194;
constexpr int kHelpTextWidth = 300;
// Vertical step between the wrapped lines of an upgrade name in DrawUpgradeCell: line i is drawn
// at textY + 30 + 18 * i.
constexpr int kHelpLineHeight = 18;
constexpr ArgbColour kWhite = 0xFFFFFFFFu;
}  // namespace

// Starts with a zero rectangle; Update works out Y again on every frame.
MenuBuild::MenuBuild()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuBuild::LoadTextures()
{
    // The short button's off image gives ButtonWidth and ButtonHeight for the whole panel.
    LoadImageSet(kMainSet, L"menu_build");
    ImageSets[kMainSet].GetImageSize(L"menue_button_kurz_off.png", ButtonWidth, ButtonHeight);
    HintBlinkTimer.Restart();
    HintBlink = 0;
    // After a reload the next ShowDescriptionOf always reads the table from disk, even for the
    // kind shown before the reload.
    DescriptionKind = -1;
}

void MenuBuild::FreeTextures() { ImageSets[kMainSet].Clear(); }

void MenuBuild::Update()
{
    // Fade and hover state are updated even while the panel is hidden, before the ShowBuild check
    // below.
    UpdateFade();
    Y = GameConfig::Instance().GetHeight() - kPanelFromBottom;
    IsMouseOver();
    const GameData& data = GameData::Instance();
    if (!data.ShowBuild)
        return;
    // The two flags are checked separately, so when both are set the catalogue and the place panel
    // both run in the same frame.
    if (data.BuildListOpen)
        UpdateCatalogue();
    if (data.PlacePanelOpen)
        DrawPlacePanel();
}

void MenuBuild::ShowDescriptionOf(int placeKind)
{
    // The table is read from disk: only when the kind shown changes.
    if (placeKind == DescriptionKind)
        return;
    GameData::Instance().LoadPlaceDescription(placeKind);
    DescriptionKind = placeKind;
}

void MenuBuild::DrawPrice(int price, int owned, int x, int y, int alpha, iFont* font)
{
    // An owned amount equal to the price counts as enough: a price of 500 with 500 owned is drawn
    // white, and with 300 owned in PriceText.
    if (!g_render)
        return;
    SetCssShadow(Css::PriceTextShadow);
    g_render->SetColour(owned < price ? CssArgb(Css::PriceText, alpha) : kWhite);
    DrawTextRight(true, std::to_wstring(price), x, y, font);
}

void MenuBuild::DrawArrowRight(int x, int y) { DrawSprite(L"arrow_right.png", x, y); }

void MenuBuild::DrawUpgradeCell(int upgradeId, int x, int y, int textX, int textY)
{
    DrawSprite(L"menue_baufeld_x.png", x, y);
    if (const wchar_t* picture = HelpUpgradePicture(upgradeId))
        DrawSprite(picture, x, y);
    // The name text appears only while the mouse is inside the 98 by 81 cell.
    if (!MenuInRect(x, y, x + 98, y + 81) || !g_render)
        return;
    GameData& data = GameData::Instance();
    data.TextWrap(false, GuiVocabulary::Instance().Entry(kFirstUpgradeName + upgradeId), kHelpTextWidth, g_font2);
    const std::vector<std::wstring> lines = data.WrappedLines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        g_render->SetColour(Faded(255, 255, 255));
        g_render->SetShadowColour(19, 19, 19, 255);
        g_render->DrawTextShadow(
            g_font2, textX, textY + 30 + kHelpLineHeight * static_cast<int>(i), lines[i].c_str(), 1.0f, 0);
        data.ApplyDefaultTextShadow();
    }
}

void MenuBuild::DrawStaffIcons(int place, int, int y)
{
    GameData& data = GameData::Instance();
    if (!data.IsPlaceIndex(place) || !g_render)
        return;
    const std::wstring label = GuiVocabulary::Instance().Entry(kStaffLabel) + L" ";
    g_render->DrawTextShadow(g_font2, X + 250, Y + y + 150, label.c_str(), 1.0f, 0);
    const int screenWidth = GameConfig::Instance().GetWidth();
    // Icons are 30 px apart and stop before the screen edge: with X at 0 on a 1024 wide screen the
    // last one starts at 1000, so at most 21 icons are shown.
    for (int i = 0; i < data.Places[place].Personal && X + 400 + 30 * i < screenWidth; ++i)
        DrawSprite(L"man.png", X + 400 + 30 * i, Y + y + 150);
}

}  // namespace Scene
