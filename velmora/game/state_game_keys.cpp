// The game state's keys: the frame's key latches and the hot keys, most of which are test keys that
// act only with the "localisation" setting on. A key acts once per press: its byte in the application's
// key table is cleared when it has acted, and set again only by the next key-down message.
#include <algorithm>

#include "app/loop/application.h"
#include "app/settings/game_config.h"
#include "game/state_game.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/saturating.h"
#include "model/story.h"
#include "plat/virtual_keys.h"

namespace {
constexpr int kMaxEditorMode = 4;
constexpr int kEditorPaletteLow = 580;
constexpr int kEditorPaletteHigh = 80;
constexpr int kTimeLeftAfterSkip = 15;
constexpr int kTimeSkip = 50;
constexpr int kRaceBonusesPerPlace = 4;
constexpr int kBonusesForSuperBonus = 8;
constexpr int kBonusesSpentOnSuperBonus = 5;

constexpr int Function(int n) { return static_cast<int>(VK_F1) + n - 1; }

// The awards page stands over the level and its OK lets the level run on; so, like the HUD's Awards button,
// it opens only while no window holds the level that the OK would leave on screen: the modal windows
// (briefing, task window, help, highscores, confirmation), the in-game menu with its options panel and the
// race's upgrade panel.
bool AwardsPageMayOpen(const GameData& data)
{
    return !data.ModalOpen && !data.InGameMenuOpen && !data.ShowOptions && !data.UpgradePanelOpen;
}

// The hot keys in the order they are asked; the first pressed one acts and ends the handling.
constexpr int kLetterKeys[] = {
    'A', 'B', 'C', 'E', 'G', 'J', 'K', 'L', 'D', 'M', 'N', 'O', 'I', 'P', 'R', 'S', 'T', 'U', 'W', 'Q', 'X', 'Y', 'Z'};
}  // namespace

bool cStateGame::Take(cApplication* app, int virtualKey)
{
    if (!app || !app->IsKeyDown(virtualKey))
        return false;
    app->ClearKey(virtualKey);
    return true;
}

bool cStateGame::SystemKeyDown(UINT virtualKey) const { return m_systemKeys.IsDown && m_systemKeys.IsDown(virtualKey); }

bool cStateGame::ControlShiftHeld() const { return SystemKeyDown(VK_LCONTROL) && SystemKeyDown(VK_LSHIFT); }

void cStateGame::HandleKeys(cApplication* app)
{
    GameData& data = GameData::Instance();
    data.KeyEnter = false;
    data.KeyTab = false;
    data.MenuClicked = false;
    data.KeyShift = false;
    data.KeyEscape = false;
    data.KeyDelete = false;
    // The shift and alt keys never act as keys of their own.
    if (SystemKeyDown(VK_LSHIFT)) {
        if (app)
            app->ClearKey(VK_SHIFT);
        data.KeyShift = true;
    }
    if (app && SystemKeyDown(VK_RSHIFT))
        app->ClearKey(VK_SHIFT);
    if (app && SystemKeyDown(VK_LMENU))
        app->ClearKey(VK_MENU);

    PollMouse(app);
    if (Take(app, VK_RETURN))
        data.KeyEnter = true;
    if (data.TextInputActive && HandleTextInput(app))
        return;
    if (app) {
        data.KeyLeft = app->IsKeyDown(VK_LEFT) != 0;
        data.KeyRight = app->IsKeyDown(VK_RIGHT) != 0;
        data.KeyUp = app->IsKeyDown(VK_UP) != 0;
        data.KeyDown = app->IsKeyDown(VK_DOWN) != 0;
    }
    if (app && (app->IsKeyDown(VK_BACK) || app->IsKeyDown(VK_DELETE))) {
        data.KeyDelete = true;
        app->ClearKey(VK_BACK);
        app->ClearKey(VK_DELETE);
        return;
    }
    if (HandleHotKeys(app))
        return;
    if (Take(app, VK_SNAPSHOT) && GameConfig::Instance().localisation) {
        data.GameScreenshotRequested = true;
        data.ScreenshotDelay = 1;
    }
}

bool cStateGame::HandleHotKeys(cApplication* app)
{
    GameData& data = GameData::Instance();
    GameConfig& config = GameConfig::Instance();
    const bool test = config.localisation;

    if (Take(app, Function(1))) {
        data.ShowHelp = !data.ShowHelp;
        data.SetPause(data.ShowHelp);
        return true;
    }
    if (Take(app, VK_SPACE)) {
        if (test && ++data.EditorMode > kMaxEditorMode)
            data.EditorMode = 0;
        return true;
    }
    if (Take(app, VK_UP) || Take(app, VK_DOWN))
        return true;
    if (app && (app->IsKeyDown(Function(3)) || app->IsKeyDown(Function(4))))
        return true;
    for (int key : {Function(2), Function(5), Function(6), Function(7), Function(8)})
        if (Take(app, key))
            return true;
    if (Take(app, Function(9))) {
        if (test) {
            config.debug = !config.debug;
            data.SetPause(config.debug);
            if (config.debug)
                data.EditorExportRequested = true;
            // The station view's palette choices let go, so that no object left on the mouse by an
            // earlier editing session is placed by the next click.
            data.EditorPlaceChoice = data.EditorOverChoice = data.EditorFundamentChoice = -1;
            data.MouseAuto = -1;
            data.StartGameRequested = false;
            data.LeaveLevel = false;
            data.ShowTask = false;
            data.ShowHelp = false;
            data.ShowHigh = false;
            data.ShowOptions = false;
            data.ShowBuild = false;
            data.ShowFileDialog = false;
        }
        return true;
    }
    if (Take(app, Function(10)))
        return true;
    if (Take(app, VK_TAB) && config.debug) {
        data.KeyTab = true;
        data.EditorPaletteY = data.EditorPaletteY == kEditorPaletteLow ? kEditorPaletteHigh : kEditorPaletteLow;
    }
    if (Take(app, VK_ESCAPE)) {
        data.KeyEscape = true;
        return true;
    }
    data.KeyControl = SystemKeyDown(VK_LCONTROL);
    for (int key : kLetterKeys)
        if (Take(app, key))
            return HandleLetterKey(app, key);
    return false;
}

bool cStateGame::HandleLetterKey(cApplication*, int key)
{
    GameData& data = GameData::Instance();
    Story& story = Story::Instance();
    const GameConfig& config = GameConfig::Instance();
    const bool test = config.localisation;
    switch (key) {
    case 'A':
        if (test && data.Mesto > 1) {
            --data.Mesto;
            data.SwapPlayerTeam();
        }
        if (AwardsPageMayOpen(data))
            data.ShowAwards = true;
        break;
    case 'B': {
        if (!test && !ControlShiftHeld())
            break;
        if (!test) {
            data.KeyShift = false;
            data.KeyControl = false;
        }
        data.AddMyBonus(1, 1);
        const int owned = data.MyBonusCount(1);
        if (data.Level >= kFirstRaceLevel) {
            if (owned > kRaceBonusesPerPlace) {
                story.DeleteMyBonus(1, kRaceBonusesPerPlace);
                data.Mesto = SaturatingAdd(data.Mesto, -1);
                data.SwapPlayerTeam();
                data.SortTeams();
            }
        } else if (owned > kBonusesForSuperBonus) {
            story.DeleteMyBonus(1, kBonusesSpentOnSuperBonus);
            story.AddMyBonus(2, 1);
        }
        break;
    }
    case 'J': data.ScreenModeChanged = true; break;
    case 'M': data.MinimiseRequest = true; break;
    case 'N':
        if (test) {
            data.AddMyBonus(2, 1);
            data.Mesto = std::max(1, SaturatingAdd(data.Mesto, -1));
            data.SwapPlayerTeam();
        }
        break;
    case 'O':
        if (test)
            story.SetRound(data.Round + 1);
        break;
    case 'R':
        if (test) {
            data.LoadComics(data.Level);
            data.LoadCssColours();
        }
        break;
    case 'T':
        if (test)
            data.CurrTime = data.TimeForLevel - kTimeLeftAfterSkip;
        break;
    case 'X':
        if (test) {
            data.Tutorial = false;
            data.ClearSpeechQueue();
        } else if (ControlShiftHeld()) {
            data.ClearSpeechQueue();
            data.Tutorial = false;
            data.KeyShift = false;
            data.KeyControl = false;
        } else {
            break;
        }
        // The script's Brutal() then ends the level.
        data.FinishTime = data.CurrTime;
        data.Brutal = true;
        break;
    case 'Z':
        if (test)
            data.CurrTime += kTimeSkip;
        break;
    default: break;
    }
    return true;
}
