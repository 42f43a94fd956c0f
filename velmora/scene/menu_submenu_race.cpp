// The race HUD's frame: the bottom bar (ratings, upgrades, help, pause, menu), the in-game menu, the time
// limit, the finish poll and the level end, which saves the progress and the team standings in both
// campaigns, and the top bar with the ratings table, the upgrade panel or the information box.
#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/ui/game_fonts.h"
#include "app/ui/gui_vocabulary.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/story.h"
#include "scene/draw_functions.h"
#include "scene/menu_submenu.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
constexpr int kNoStarsLevel = 24;  // from here on the level end shows no stars
constexpr int kCaptionR = 21, kCaptionG = 61, kCaptionB = 91;
constexpr int kHoverR = 156, kHoverG = 53, kHoverB = 37;

std::wstring Entry(int entry) { return GuiVocabulary::Instance().Entry(entry); }
}  // namespace

bool MenuSubmenu::RaceBarButton(int caption, int x, bool disabled)
{
    if (disabled) {
        ImageLabel(false, g_font2, L"menue_button_kurz_off.png", L"", Entry(caption), x, Y - 12, ButtonWidth,
            ButtonHeight, kCaptionR, kCaptionG, kCaptionB);
        return false;
    }
    return TextButton(false, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over2.png", Entry(caption), x,
        Y - 12, ButtonWidth, ButtonHeight, kCaptionR, kCaptionG, kCaptionB, kHoverR, kHoverG, kHoverB);
}

bool MenuSubmenu::RaceMenuButton(int caption, int x, int y)
{
    return TextButton(false, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over.png", Entry(caption), x, y,
        ButtonWidth, ButtonHeight, kCaptionR, kCaptionG, kCaptionB, kHoverR, kHoverG, kHoverB);
}

void MenuSubmenu::UpdateRaceLevel()
{
    GameData& data = GameData::Instance();
    Story& story = Story::Instance();
    const bool debug = GameConfig::Instance().debug;
    DrawSprite(L"menue_unten.png", X, Y);

    // 1. The bottom bar.
    if (!data.ShowHelp && !data.ShowTask && !debug && !data.InGameMenuOpen) {
        DrawSprite(L"menue_rand2.png", X, Y - 16);
        // Each button that shows something else closes the build panel a place click may have opened.
        if (RaceBarButton(252, 23, data.ModalOpen)) {
            data.CloseBuildPanel();
            data.RatingsOpen = true;
            data.UpgradePanelOpen = false;
        }
        if (data.RatingsOpen)
            DrawPressed(Entry(252), 23, 25);
        if (RaceBarButton(255, 228, data.ModalOpen)) {
            data.ShutBuildPanel();
            data.RatingsOpen = false;
            data.UpgradePanelOpen = true;
            data.ActiveHudButton = GameData::HudButton::None;
            data.ShowHigh = false;
            data.ShowHelp = false;
            data.SetPause(true);
        }
        if (data.UpgradePanelOpen)
            DrawPressed(Entry(255), 228, 230);
        if (RaceBarButton(42, 433, false)) {
            data.ShutBuildPanel();
            data.RatingsOpen = false;
            data.UpgradePanelOpen = false;
            data.ShowHelp = true;
            data.ShowTask = false;
            data.ShowHigh = false;
            data.SetPause(true);
            return;
        }
        if (RaceBarButton(254, 638, data.ModalOpen)) {
            if (data.IsPaused()) {
                data.SetPause(false);
                data.RatingsOpen = true;
                data.UpgradePanelOpen = false;
            } else {
                data.SetPause(true);
            }
        }
        if (data.IsPaused())
            DrawPressed(Entry(254), 638, 640);
        if (RaceBarButton(253, 842, false)) {
            data.ShutBuildPanel();
            data.InGameMenuOpen = true;
            data.SetPause(true);
            data.ActiveHudButton = GameData::HudButton::None;
            data.UpgradePanelOpen = false;
            data.RatingsOpen = false;
            story.CallScriptFunction("on_leave");
        }
    }

    // 2. The in-game menu.
    if (!data.ShowTask && !debug && !data.ShowBuild && data.InGameMenuOpen) {
        const int y = Y + 60;
        if (RaceMenuButton(5, 300, y)) {
            Leave();
            story.CallScriptFunction("on_leave");
            data.RestartRequested = true;
            return;
        }
        if (RaceMenuButton(6, 480, y)) {
            data.ShowHelp = false;
            data.ShowHigh = false;
            data.ShowOptions = !data.ShowOptions;
            if (data.ShowOptions) {
                data.SetPause(true);
            } else {
                data.SetPause(false);
                data.RatingsOpen = true;
                data.InGameMenuOpen = false;
            }
        }
        if (RaceMenuButton(37, 660, y)) {
            data.HighscoreDone = false;
            data.ShowHigh = !data.ShowHigh;
            data.SetPause(data.ShowHigh);
            data.ShowTask = false;
            data.ShowHelp = false;
            data.ShowOptions = false;
            data.UpgradePanelOpen = false;
            data.RatingsOpen = false;
            return;
        }
        if (RaceMenuButton(8, 840, y)) {
            data.UpgradePanelOpen = false;
            data.InGameMenuOpen = false;
            data.RatingsOpen = true;
            data.SetPause(false);
            return;
        }
        if (RaceMenuButton(31, 840, Y + 110)) {
            data.UpgradePanelOpen = false;
            data.RatingsOpen = false;
            LeaveToMainMenu();
            return;
        }
    }

    // 3. The time limit keeps the clock at the level's time.
    const bool timed = data.TimeLimit == 1 && data.TimeForLevel > 0;
    if (timed && data.CurrTime > data.TimeForLevel)
        data.CurrTime = data.TimeForLevel;

    // 4. The script is asked whether the level is won; the parameters are saved on the frame it says so,
    // also when it set the level state from another event.
    if (!data.LevelOver && !data.LevelState)
        story.CallScriptFunction("on_level_finish");
    if (data.LevelState && !data.LevelOver) {
        data.FinishTime = data.CurrTime;
        data.LevelOver = true;
        data.SaveParameters(data.Level);
        data.Brutal = false;
    }

    // 5. Time out.
    if (timed && data.CurrTime >= data.TimeForLevel) {
        data.CurrTime += 1;
        data.LevelOver = true;
        data.SetPause(true);
    }

    // 6. The level end.
    if (data.LevelOver && !UpdateRaceLevelEnd())
        return;

    // 7. The top bar.
    if (!data.NewGame)
        return;
    DrawSprite(L"menue_top.png", 0, 0);
    DrawTimerStripe();
    DrawMoneyAndClock();
    DrawBonusRows();
    // The ratings table and the upgrade panel fill the bottom box; the information box (the standing box
    // and the level text) takes it while neither is open.
    if (!data.ShowBuild && !data.ShowHelp && !data.RatingsOpen && !data.UpgradePanelOpen)
        DrawInfoPanel();
    // The race goals (race points, rounds) are the level's task bars, as on the station levels.
    DrawTaskBars();
    if (data.RatingsOpen && !data.ShowTask)
        DrawRatings();
    if (data.UpgradePanelOpen)
        DrawUpgradePanel();
}

bool MenuSubmenu::UpdateRaceLevelEnd()
{
    GameData& data = GameData::Instance();
    data.LevelOver = true;
    data.SetPause(true);
    data.MouseAuto = -1;
    data.ShowBuild = false;
    if (!data.LevelState)
        return DrawRaceFailure();

    if (data.Level >= kNoStarsLevel) {
        if (data.LevelEndPhase == 0)
            data.LevelEndPhase = 1;
    } else if (!data.LevelCompleteShown) {
        PlayLevelComplete();
        return false;
    }
    OpenLevelHighscores();
    if (data.LevelEndPhase != 1)
        return true;
    data.LevelEndPhase = 2;
    // The campaign's progress and the station as on station levels; the standings in both campaigns
    // unless the campaign is done.
    const int next = data.Level + 1;
    if (next > kLastLevel)
        data.UpgradePanelOpen = false;
    if (!FinishLevel())
        return false;
    data.SaveTeams(next);
    return true;
}

bool MenuSubmenu::DrawRaceFailure()
{
    GameData& data = GameData::Instance();
    int w = 0;
    int h = 0;
    ImageSets[kMainSet].GetImageSize(L"menue_aufgabe.png", w, h);
    const GameConfig& config = GameConfig::Instance();
    const int px = config.GetWidth() / 2 - w / 2;
    const int py = config.GetHeight() / 2 - h / 2;
    DrawSprite(L"menue_aufgabe.png", px, py);
    data.SetShowTask(false);
    data.ShowHigh = false;
    data.MouseAuto = -1;
    data.TextWrap(false, Entry(34), w - 2 * kPanelTextInset, g_font2);
    if (g_render) {
        g_render->SetColour(CPageManager::MakeARGB(255, 255, 255, 200));
        DrawTextCentered(true, data.WrappedText, px, py + 70, w, g_font2);
    }
    if (!TextButton(false, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over2.png", Entry(210),
            px + (w - ButtonWidth) / 2, py + h - 45, ButtonWidth, ButtonHeight, kCaptionR, kCaptionG, kCaptionB,
            kHoverR, kHoverG, kHoverB))
        return true;
    data.MouseAuto = -1;
    data.UpgradePanelOpen = false;
    Leave();
    data.LevelOver = false;
    data.SetShowTask(true);
    data.ShowHigh = false;
    return false;
}

}  // namespace Scene
