// The race HUD's panels: the ratings table of the twelve teams, the upgrade panel of the three pits, the
// race symbol at the mouse and the standing box.
#include <string>

#include "app/engine_pointers.h"
#include "app/ui/game_fonts.h"
#include "app/ui/gui_vocabulary.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/story.h"
#include "scene/menu_manager.h"
#include "scene/menu_over.h"
#include "scene/menu_submenu.h"
#include "vantoru/input.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
constexpr int kRaceKinds[3] = {25, 26, 27};  // fuel, tyres, repair
// Column c of the upgrade panel starts at X + 335·c; column 2, for example, starts at X + 670.
constexpr int kColumnPitch = 335;
// Three columns of four rows hold twelve teams; teams past the twelfth are not drawn.
constexpr int kRatingColumns = 3;
constexpr int kRatingRows = 4;
// An affordable offer that is not hovered flips between lit and plain every 0.4 seconds.
constexpr double kBlinkSeconds = 0.4;
// A price beyond this many items shows only this many icons (a script may set any price).
constexpr int kMaxPriceIcons = 32;
constexpr ArgbColour kBlack = 0xFF000000u;

std::wstring Entry(int entry) { return GuiVocabulary::Instance().Entry(entry); }

// Ids not listed here draw only the field frame, with no picture.
const wchar_t* RaceUpgradePicture(int id)
{
    switch (id) {
    case 0: return L"0Pump.png";
    case 1: return L"0personal.png";
    case 11: return L"0Tires_sport.png";
    case 12: return L"0carbon.png";
    default: return nullptr;
    }
}

// The first upgrade definition of the kind that is not installed on it; null when there is none.
const UpgradeRecord* FirstOffer(const GameData& data, int kind)
{
    // The order of the upgrade list decides which offer a kind shows first.
    for (const UpgradeRecord& upgrade : data.Upgrades)
        if (upgrade.PlaceType == kind && !data.HasUpgrade(kind, upgrade.UpgradeId))
            return &upgrade;
    return nullptr;
}

// Skips drawing when there is no renderer or no font.
void DrawText(iFont* font, int x, int y, const std::wstring& text)
{
    if (g_render && font)
        g_render->DrawTextShadow(font, x, y, text.c_str(), 1.0f, 0);
}
}  // namespace

// Gives the price of the kind's first definition, installed or not, or 0 when the kind has none.
// The panel charges the shown offer's own price instead.
int MenuSubmenu::GetUpgradeBonusPrice(int kind) const
{
    for (const UpgradeRecord& upgrade : GameData::Instance().Upgrades)
        if (upgrade.PlaceType == kind)
            return upgrade.BonusPrice1;
    return 0;
}

// Sorting first, even when there is no renderer, makes the list order the standing order that the
// table walks.
void MenuSubmenu::DrawRatings()
{
    GameData& data = GameData::Instance();
    data.SortTeams();
    if (!g_render)
        return;
    g_render->SetTextShadowColour(kBlack);
    for (int c = 0; c < kRatingColumns; ++c) {
        for (int r = 0; r < kRatingRows; ++r) {
            // The table fills column by column: row 2 of column 1 is team 6, drawn at x 275 and y
            // Y + 92.
            const std::size_t index = static_cast<std::size_t>(r + kRatingRows * c);
            if (index >= data.Teams.size())
                continue;
            const TeamRecord& team = data.Teams[index];
            const int y = Y + 38 + 27 * r;
            // The player's row uses the highlighted sprite, the default shadow and dark text;
            // other teams get light text on a black shadow.
            if (team.IsPlayer) {
                DrawSprite(L"rating_over", 20 + 255 * c, y);
                data.ApplyDefaultTextShadow();
                g_render->SetColour(CPageManager::MakeARGB(255, 21, 61, 91));
            } else {
                DrawSprite(L"rating_off", 20 + 255 * c, y);
                g_render->SetTextShadowColour(kBlack);
                g_render->SetColour(CPageManager::MakeARGB(255, 186, 235, 235));
            }
            DrawText(g_font2, 40 + 255 * c, y, std::to_wstring(team.Position) + L". " + team.Name);
        }
    }
    data.ApplyDefaultTextShadow();
    // The level text is wrapped to 200 pixels and drawn beside the table at x 800.
    data.TextWrap(false, data.LevelText, 200, g_font2);
    g_render->SetColour(Faded(21, 61, 91));
    DrawText(g_font2, 800, Y + 38, data.WrappedText);
}

void MenuSubmenu::DrawUpgradePanel()
{
    GameData& data = GameData::Instance();
    Story& story = Story::Instance();
    MenuOver* over = MenuManager::Instance().Over;
    for (std::size_t c = 0; c < std::size(kRaceKinds); ++c) {
        const int kind = kRaceKinds[c];
        const int x0 = X + kColumnPitch * static_cast<int>(c);
        DrawSprite(L"menue_update_boden.png", x0 + 10, Y + 25);
        if (over)
            over->DrawPlaceTypeImage(kind, 7, x0 + 25, Y + 35);

        const UpgradeRecord* offer = FirstOffer(data, kind);
        // A kind with nothing left to install shows entry 269 in place of the offer.
        if (!offer) {
            if (g_render) {
                g_render->SetTextShadowColour(kBlack);
                g_render->SetColour(Faded(255, 255, 255));
                DrawText(g_font2, x0 + 110, Y + 35, Entry(269));
            }
            data.ApplyDefaultTextShadow();
            continue;
        }
        // The offer's own price is shown and charged.
        const int id = offer->UpgradeId;
        const int need = offer->BonusPrice1;
        const int have = story.GetMyBonus(1);
        // Each column keeps its own blink timer and state.
        if (UpgradeBlinkTimers[c].Elapsed() > kBlinkSeconds) {
            UpgradeBlinkTimers[c].Restart();
            UpgradeBlink[c] = 1 - UpgradeBlink[c];
        }
        // Without a pit of the kind the upgrade would go nowhere, so it cannot be bought.
        const bool affordable = have >= need && data.PlaceCount(kind) > 0;
        // Hovering an affordable offer highlights it. A click installs the upgrade on the kind and
        // takes its price from bonus 1.
        if (affordable && MenuInRect(x0 + 65, Y + 35, x0 + 165, Y + 135)) {
            DrawSprite(L"menue_auswahlfeld_over_x.png", x0 + 65, Y + 35);
            if (TakeClick()) {
                data.AddUpgradeToType(kind, id);
                story.DeleteMyBonus(1, need);
            }
        } else {
            const bool lit = affordable && UpgradeBlink[c] == 1;
            DrawSprite(lit ? L"menue_auswahlfeld_over_x.png" : L"menue_baufeld_x.png", x0 + 65, Y + 35);
        }
        if (const wchar_t* picture = RaceUpgradePicture(id))
            DrawSprite(picture, x0 + 65, Y + 35);

        if (g_render) {
            // The offer's name comes from the vocabulary entry kFirstUpgradeName plus the upgrade
            // id.
            data.TextWrap(false, Entry(kFirstUpgradeName + id), 165, g_font2);
            g_render->SetTextShadowColour(kBlack);
            g_render->SetColour(Faded(160, 230, 250));
            DrawText(g_font2, x0 + 167, Y + 35, data.WrappedText);
            data.ApplyDefaultTextShadow();
            g_render->SetTextShadowColour(kBlack);
            g_render->SetColour(CPageManager::MakeARGB(255, 160, 230, 250));
            DrawText(g_font2, x0 + 167, Y + 110, Entry(20) + L": ");
            data.ApplyDefaultTextShadow();
        }
        // With a price of 5 and 3 bonuses held, three owned icons are drawn at Y + 95 and two
        // needed icons at Y + 105.
        const int icons = need < kMaxPriceIcons ? need : kMaxPriceIcons;
        for (int k = 0; k < icons; ++k) {
            if (k < have)
                DrawSprite(L"bonus1.png", x0 + 250 + 20 * k, Y + 95);
            else
                DrawSprite(L"bonus1_need.png", x0 + 250 + 20 * k, Y + 105);
        }
    }
}

// Draws a symbol at the mouse for selected tasks 6, 11 and 5; any other task draws nothing.
void MenuSubmenu::DrawRaceSymbols()
{
    if (!g_mouse)
        return;
    const int task = GameData::Instance().SelectedTask;
    const wchar_t* symbol = task == 6 ? L"symbols_benzin.png"
        : task == 11                  ? L"symbols_reifen.png"
        : task == 5                   ? L"symbols_parts.png"
                                      : nullptr;
    if (symbol)
        DrawSprite(symbol, g_mouse->GetX(), g_mouse->GetY());
}

// Shows Mesto and Round as yellow numbers in the larger font, beside white labels.
void MenuSubmenu::DrawRaceStandingBox()
{
    GameData& data = GameData::Instance();
    DrawSprite(L"menue_textfeld_02.png", 10, Y + 30);
    if (g_render) {
        g_render->SetTextShadowColour(kBlack);
        const ArgbColour white = 0xFFFFFFFFu;
        const ArgbColour yellow = CPageManager::MakeARGB(255, 255, 255, 0);
        g_render->SetColour(white);
        DrawText(g_font2, 20, Y + 50, Entry(192));
        g_render->SetColour(yellow);
        DrawText(g_font3, 240, Y + 50, std::to_wstring(data.Mesto));
        g_render->SetColour(white);
        DrawText(g_font2, 20, Y + 80, Entry(191));
        g_render->SetColour(yellow);
        DrawText(g_font3, 240, Y + 80, std::to_wstring(data.Round));
    }
    data.ApplyDefaultTextShadow();
}

}  // namespace Scene
