/*
 * Runs the level-choice screen one frame at a time. Update places the info field's Y from the
 * screen height, steps the fade, then draws either the trophy page or the background, the grey
 * locked worlds, the level buttons with Start, Back and Awards, and the plate naming the campaign
 * and the difficulty. The open levels follow the active campaign's progress, capped at kLastLevel.
 * Hovering an open button loads and shows that level's text, and a click stores the level in
 * GameData::Level. That level then blinks and shows its text whenever no other open button is
 * hovered. Start hides the floor and over screens and opens the task briefing.
 */
#include "scene/menu_overlux.h"

#include <algorithm>
#include <string>

#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/ui/composed_line.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/story.h"
#include "scene/draw_functions.h"
#include "scene/menu_floor.h"
#include "scene/menu_manager.h"
#include "scene/menu_over.h"
#include "scene/menu_start.h"
#include "scene/menu_task.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
// Side of the square hit box of a level button, measured from its top-left corner.
constexpr int kButtonSize = 50;
// Seconds between the two orange sprites of the chosen level's blink.
constexpr double kBlink = 0.2;
constexpr int kClickSound = 6;
constexpr ArgbColour kButtonTint = 0xE1FFFFFFu;  // (225, 255, 255, 255)
constexpr ArgbColour kOpaque = 0xFFFFFFFFu;
// The light plate on the bottom bar under the campaign and the difficulty: its width from the left edge,
// and its two lines.
constexpr int kPlateWidth = 252;
constexpr int kPlateFirstLineY = 622;
constexpr int kPlateLineStep = 15;

// kMissionCampaign reads MissionProgress; any other Modus reads CarrierProgress.
int Progress()
{
    const GameData& data = GameData::Instance();
    return data.Modus == kMissionCampaign ? data.MissionProgress : data.CarrierProgress;
}
}  // namespace

MenuOverlux::MenuOverlux()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuOverlux::LoadTextures()
{
    LoadImageSet(kMainSet, L"menu_overlux");
    // The short button's size is cached here for the Start, Back and Awards buttons, and the blink
    // starts in state 0.
    ImageSets[kMainSet].GetImageSize(L"menue_button_kurz_off.png", ButtonWidth, ButtonHeight);
    BlinkTimer.Restart();
    BlinkState = 0;
}

void MenuOverlux::FreeTextures() { ImageSets[kMainSet].Clear(); }

// Progress 5 opens levels 1..5; any progress above kLastLevel opens all of them.
int MenuOverlux::UnlockedLevels() { return std::min(Progress(), kLastLevel); }

// Six buttons per world, with world = k / 6. Even worlds start at x 80 and odd worlds at x 590,
// with steps of 60 px. Worlds 0 and 1 sit at y 250, the rest at y 553. For example, k = 14 is
// world 2, so x = 80 + 60 * 2 = 200 and y = 553.
void MenuOverlux::ButtonPosition(int k, int& x, int& y)
{
    const int world = k / 6;
    x = (world % 2 == 0 ? 80 : 590) + 60 * (k % 6);
    y = world < 2 ? 250 : 553;
}

void MenuOverlux::DrawBackground() { DrawSprite(L"choicelevels.png", 0, 0); }

void MenuOverlux::DrawLockedWorlds()
{
    const GameData& data = GameData::Instance();
    // Past level 18 no world is greyed. Otherwise progress below 7 greys the desert, below 13 the
    // forest, and up to 18 inclusive the race. For example, progress 10 greys the forest and the
    // race.
    if (data.Level > 18)
        return;
    const int progress = Progress();
    if (progress < 7)
        DrawSprite(L"desert_bw.png", 525, 13);
    if (progress < 13)
        DrawSprite(L"forest_bw.png", 17, 313);
    if (progress <= 18)
        DrawSprite(L"race_bw.png", 525, 313);
}

void MenuOverlux::DrawLevelButton(int k, const wchar_t* sprite, ArgbColour tint)
{
    int x = 0;
    int y = 0;
    ButtonPosition(k, x, y);
    ImageSets[kMainSet].DrawTinted(sprite, x, y, 0, 0, tint);
    // Without a renderer only the sprite is drawn, with no number.
    if (!g_render)
        return;
    g_render->SetShadowColour(0, 0, 0, 255);
    g_render->SetColour(kOpaque);
    wchar_t number[8];
    // "%2d" pads to two columns, so level 7 is drawn as " 7", centred over 57 px, 17 px below the
    // button's top.
    std::swprintf(number, 8, L"%2d", k + 1);
    DrawTextCentered(true, number, x, y + 17, 57, g_font2);
    // Restores the default shadow after the black one used for the number.
    GameData::Instance().ApplyDefaultTextShadow();
}

void MenuOverlux::DrawLevelButtons()
{
    const int unlocked = UnlockedLevels();
    // Levels past the unlocked count get the opaque blue sprite, open ones the tinted green.
    for (int k = 0; k < kLastLevel; ++k)
        DrawLevelButton(k, k + 1 > unlocked ? L"menue_choise_button_blue.png" : L"menue_choise_button_green.png",
            k + 1 > unlocked ? kOpaque : kButtonTint);
    const int level = GameData::Instance().Level;
    // The chosen level is drawn orange over its earlier button.
    if (level >= 1 && level <= kLastLevel)
        DrawLevelButton(level - 1, L"menue_choise_button_orange.png", kOpaque);
}

void MenuOverlux::LoadCampaignText(int level)
{
    GameData& data = GameData::Instance();
    // The campaign text is reloaded only when the level changes, so hovering one button over many
    // frames loads it once.
    if (data.TextLevel == level)
        return;
    data.LoadCampaignText(level);
    data.TextLevel = level;
}

void MenuOverlux::DrawLevelInfo(int level)
{
    GameData& data = GameData::Instance();
    if (!g_render)
        return;
    g_render->SetTextShadowColour(MakeARGB(255, 19, 19, 19));
    g_render->SetColour(Faded(255, 255, 0));
    // Title is vocabulary 33 and the level number, composed in the configured language.
    DrawTextCentered(true,
        ComposedLine(GameConfig::Instance().language, {data.Vocabulary(33), L" ", std::to_wstring(level)}), kInfoX,
        Y + kInfoTitleTop, kInfoWidth, g_font3);
    // Wrapped in the font it is drawn in, inside the field's inset.
    data.TextWrap(true, data.CampaignText, kInfoWidth - 2 * kInfoTextInset, g_font3);
    g_render->SetColour(Faded(255, 255, 0));
    DrawTextCentered(true, data.WrappedText, kInfoX, Y + kInfoTextTop, kInfoWidth, g_font3);
    data.ApplyDefaultTextShadow();
}

void MenuOverlux::Update()
{
    GameData& data = GameData::Instance();
    const GameConfig& config = GameConfig::Instance();
    // The info field hangs from Y; a height of 768 puts it at 610.
    Y = config.GetHeight() - 158;
    UpdateFade();
    if (data.ShowTrophy) {
        // The trophy page replaces the whole level choice for as long as ShowTrophy stays set.
        UpdateTrophy();
        return;
    }
    DrawBackground();
    DrawLockedWorlds();
    UpdateLevelButtons();
    if (!g_render)
        return;
    // The plate's colour has a fixed alpha of 155 and does not follow the fade.
    g_render->SetColour(MakeARGB(155, 7, 60, 105));
    DrawTextCentered(
        true, data.Vocabulary(data.Modus == kMissionCampaign ? 25 : 24), 0, kPlateFirstLineY, kPlateWidth, g_font2);
    const int difficulty = config.complexity;
    // Complexity 0, 1 and 2 map to vocabulary 271, 44 and 45; any other value draws an empty line.
    const std::wstring word = difficulty == 0 ? data.Vocabulary(271)
        : difficulty == 1                     ? data.Vocabulary(44)
        : difficulty == 2                     ? data.Vocabulary(45)
                                              : std::wstring();
    DrawTextCentered(true, word, 0, kPlateFirstLineY + kPlateLineStep, kPlateWidth, g_font2);
}

void MenuOverlux::UpdateTrophy()
{
    GameData& data = GameData::Instance();
    const int player = data.GetPlayerTeamIndex();
    DrawSprite(L"pokal.png", 0, 0);
    if (g_render) {
        g_render->SetTextShadowColour(MakeARGB(255, 30, 30, 30));
        // Only when the player's team index is 0 is the wrapped vocabulary 239 drawn at (580,
        // 160); the team list then moves 30 px lower.
        if (player == 0) {
            data.TextWrap(false, data.Vocabulary(239), 400, g_fontLarge);
            g_render->SetColour(Faded(255, 255, 0));
            g_render->DrawTextShadow(g_fontLarge, 580, 160, data.WrappedText.c_str(), 1.0f, 0);
        }
        for (std::size_t i = 0; i < 6 && i < data.Teams.size(); ++i) {
            const std::wstring line = std::to_wstring(i + 1) + L". " + data.Teams[i].Name;
            g_render->SetColour(Faded(255, 255, 0));
            g_render->DrawTextShadow(
                g_fontLarge, 580, 160 + 90 + 30 * static_cast<int>(i) + (player == 0 ? 30 : 0), line.c_str(), 1.0f, 0);
        }
    }
    // MenuStartMode is reset on every trophy frame. Any click is consumed and closes the page, so
    // that click reaches no button.
    data.MenuStartMode = -1;
    if (data.MouseClicked) {
        data.ConsumeClick();
        data.ShowTrophy = false;
    }
    data.ApplyDefaultTextShadow();
}

void MenuOverlux::UpdateLevelButtons()
{
    GameData& data = GameData::Instance();
    const int unlocked = UnlockedLevels();
    // Start shows when Level lies in 0..unlocked, or when Level equals CarrierProgress within
    // 0..kLastLevel. For example, in the mission campaign with MissionProgress 3, CarrierProgress
    // 8 and Level 8, the first test fails (8 > 3) but the second passes.
    const bool startShown = (data.Level >= 0 && data.Level <= unlocked)
        || (data.Level == data.CarrierProgress && data.Level >= 0 && data.Level <= kLastLevel);
    if (startShown
        && TextButton(true, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over.png", data.Vocabulary(32),
            850, 630, ButtonWidth, ButtonHeight, 7, 60, 105, 156, 53, 37)) {
        // TextButton has consumed the click. The early return skips the rest of the frame, so no
        // level button, Back or Awards also fires.
        MenuManager& menus = MenuManager::Instance();
        data.MenuStartMode = 0;
        if (menus.Floor)
            menus.Floor->SetActive(false);
        if (menus.Over)
            menus.Over->SetActive(false);
        data.ShowTask = true;
        data.ShowHigh = false;
        if (menus.Task)
            menus.Task->ResetPage();
        Story::Instance().StopMusic();
        data.BriefingModal = 1;
        if (menus.Task)
            menus.Task->RestartFade();
        return;
    }

    // Records whether an open button is hovered, so the chosen level's info does not overdraw the
    // hovered one's.
    bool hoveredOpen = false;
    for (int k = 0; k < kLastLevel; ++k) {
        if (k + 1 > unlocked) {
            DrawLevelButton(k, L"menue_choise_button_blue.png", kOpaque);
            continue;
        }
        int x = 0;
        int y = 0;
        ButtonPosition(k, x, y);
        // The hit box includes both edges: x..x+50 and y..y+50.
        if (!MenuInRect(x, y, x + kButtonSize, y + kButtonSize)) {
            DrawLevelButton(k, L"menue_choise_button_green.png", kButtonTint);
            continue;
        }
        hoveredOpen = true;
        LoadCampaignText(k + 1);
        DrawLevelButton(k, L"menue_choise_button_orange.png", kButtonTint);
        // The click is consumed here, so Back and Awards further down cannot take it in the same
        // frame.
        if (data.MouseClicked) {
            Story::Instance().StartSound(kClickSound);
            data.ConsumeClick();
            data.Level = k + 1;
            // The comics follow the newly chosen level before its info is drawn.
            data.LoadComics(data.Level);
        }
        DrawLevelInfo(k + 1);
    }

    if (data.Level >= 1 && data.Level <= kLastLevel) {
        // Toggles between the two orange sprites at most once per 0.2 s, however fast frames come.
        if (BlinkTimer.Elapsed() > kBlink) {
            BlinkTimer.Restart();
            BlinkState = 1 - BlinkState;
        }
        DrawLevelButton(data.Level - 1,
            BlinkState == 0 ? L"menue_choise_button_orange.png" : L"menue_choise_button_orange2.png", kOpaque);
        if (!hoveredOpen) {
            LoadCampaignText(data.Level);
            DrawLevelInfo(data.Level);
        }
    }

    if (TextButton(true, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over.png", data.Vocabulary(31), 850,
            718, ButtonWidth, ButtonHeight, 7, 60, 105, 156, 53, 37)
        || data.KeyEscape) {
        // Back or Escape: clears the Escape latch, returns to the start menu and saves the
        // settings. The start screen's traffic and panels are reset so the panels slide in again.
        data.KeyEscape = false;
        data.MenuStartMode = -1;
        data.ShowStartMenu = true;
        data.SaveSettings();
        if (MenuStart* start = MenuManager::Instance().Start) {
            start->ResetTraffic();
            start->ResetPanels();
        }
    }
    if (TextButton(true, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over.png", data.Vocabulary(312),
            850, 675, ButtonWidth, ButtonHeight, 7, 60, 105, 156, 53, 37))
        data.ShowAwards = true;
    // Every frame that did not press Start ends with MenuStartMode at -1.
    data.MenuStartMode = -1;
}

}  // namespace Scene
