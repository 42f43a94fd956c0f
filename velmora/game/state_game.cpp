/*
 * Runs a level as an application state. Init resets GameData's per-level values through
 * ResetLevel, then loads the level's parameters, comics, sounds and text. It then starts the level
 * script and either continues the saved station or lets the script's on_load build one. Update is
 * one frame: it advances the game clock while unpaused, turns the new_minute story flag into an
 * on_timer call, updates sounds, draws through DrawFrame, reads input through HandleKeys and
 * delivers the story's flag event, then acts on the leave and restart requests. Almost all state
 * lives in the GameData, Story and MenuManager singletons, which the screens and scripts also read
 * and write.
 */
#include "game/state_game.h"

#include "app/audio/sound_manager.h"
#include "app/engine_pointers.h"
#include "app/log.h"
#include "app/settings/game_config.h"
#include "app/ui/cursor_manager.h"
#include "game/display_mode.h"
#include "model/game_clock.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/story.h"
#include "plat/system_keys.h"
#include "plat/window.h"
#include "scene/menu_manager.h"
#include "scene/screens.h"
#include "vantoru/graphics.h"
#include "vantoru/render.h"

namespace {
constexpr ArgbColour kGameBackground = 0x00031346;
constexpr int kCursorModeGame = 1;
constexpr std::uint16_t kCursorLockGame = 32;
constexpr int kCursorOpaque = 16;
constexpr int kAllSounds = 0;
constexpr int kAutobahnDelay = 5;
constexpr double kSpeedToFromStation = 0.06;
constexpr int kFirstExitX = 200;
constexpr int kFirstExitY = 100;
constexpr int kTutorialHelpFlags = 9;
// Story flag that Update polls each frame; it is removed before on_timer runs, so each time it is
// set yields one on_timer call.
const char* const kNewMinute = "new_minute";

// MenuManager's screens are null until CreateMenus has run, so a missing screen is skipped.
void CloseScreen(Scene::MenuPrototype* screen)
{
    if (screen)
        screen->SetActive(false);
}

// Empties what a level loads or builds: its catalogues, the station, the cars, the effects, bonuses and
// teams, the rain and snow particles. The level start and the release share it.
void ClearLevelLists(GameData& data)
{
    data.Transport.clear();
    data.PlaceTypes.clear();
    data.ClearPlaces();
    data.Stacks.clear();
    data.EffectTypes.clear();
    data.MyEffects.clear();
    data.BodyTextures.clear();
    data.Boden.clear();
    data.OverTextures.clear();
    data.AutoTypes.clear();
    data.SuperOvers.clear();
    data.Upgrades.clear();
    data.FundamentTypes.clear();
    data.SnowFlakes.clear();
    data.RainDrops.clear();
    data.Fundaments.clear();
    data.AutosInStation.clear();
    data.AutoBahn.clear();
    data.Bonuses.clear();
    data.MyBonuses.clear();
    data.Teams.clear();
}
}  // namespace

cStateGame::cStateGame()
    : iProcess(L"cStateGame")
    , m_systemKeys {plat::IsSystemKeyDown, plat::KeyboardLayoutName}
{
}

// True only for the carrier campaign, below kFirstRaceLevel, on a level for which OpensWorld is
// false; every other case builds its station through on_load.
bool cStateGame::UsesSavedStation(int modus, int level)
{
    return modus == kCarrierCampaign && level < kFirstRaceLevel && !OpensWorld(level);
}

bool cStateGame::Init(cApplication* app)
{
    GameData& data = GameData::Instance();
    Story& story = Story::Instance();
    Scene::MenuManager& menus = Scene::MenuManager::Instance();
    // A fatal error set earlier, such as a missing required picture in the menu, refuses the level
    // before anything is reset.
    if (data.FatalError)
        return false;
    m_app = app;
    m_leave = false;
    data.Money = 0;
    data.SaveCounter.fill(0);
    story.ClearFlags();
    // A flag event still queued by the previous level, or the name it delivered last, would otherwise
    // reach (or hold back) the new level's on_story_flag.
    story.FlagEvents.clear();
    data.LastStoryFlag.clear();

    const GameConfig& config = GameConfig::Instance();
    m_width = config.GetWidth();
    m_height = config.GetHeight();
    data.DaylightSwitchA = true;
    data.DaylightSwitchB = false;
    data.MusicFlag = false;
    data.SavedVolume = data.MusicVolume;
    data.Music = nullptr;

    // ResetLevel runs first: it empties the lists that LoadParameters, LoadComics and the scripts
    // fill afterwards, and it leaves the game paused while the level loads.
    ResetLevel();
    // Parameters are looked up one below the level number, so Level 1 reads entry 0.
    data.LoadParameters(data.Level - 1);
    data.Parameters[1] = 0;
    data.Toplivo = 0;
    data.BriefingModal = 1;
    data.ShowTask = true;

    // The screens live across levels, so the briefing window's fade and page and the Straf
    // screen's text reveal restart here instead of showing the previous level's progress.
    if (menus.Task)
        menus.Task->RestartFade();
    data.LoadComics(data.Level);
    if (menus.Task)
        menus.Task->ResetPage();
    if (menus.Straf)
        menus.Straf->ResetTextReveal();

    data.LevelCompleteShown = false;
    data.StarsStarted = false;
    data.CurrTime = 0;
    data.FinishTime = 0;
    SoundManager::Instance().Load(L"sound.csv");
    Log().Message(L"+++ START LEVEL %d", data.Level);

    data.LevelEndPhase = 0;
    data.RatingsOpen = true;
    data.AutobahnDelay = kAutobahnDelay;
    data.SpeedToFromStation = kSpeedToFromStation;
    data.SpeechActive = false;
    data.OutPathX[0][0] = 0;
    data.OutPathX[1][0] = 0;
    data.OutX[0] = kFirstExitX;
    data.OutY[0] = kFirstExitY;
    // Only on the tutorial's first carrier level: all nine help flags are removed, then help1
    // alone is set so the tutorial begins at its first hint.
    if (data.Modus == kCarrierCampaign && data.Level == 1 && data.Tutorial) {
        for (int i = 1; i <= kTutorialHelpFlags; ++i)
            story.RemoveFlag("help" + std::to_string(i));
        story.SetFlag("help1");
    }
    data.SpeechFadeIn = true;
    data.SpeechAlpha = 0;
    data.Brutal = false;
    data.Reservoar.fill(0);
    data.Resource.fill(0);
    data.TrafficReset = true;
    data.LoadLevelText();
    data.StartGameRequested = false;

    story.StartLevelScript();
    // These levels continue the station saved when the previous level was won; without a readable save
    // the level builds its own.
    const bool continued = UsesSavedStation(data.Modus, data.Level) && data.LoadStation(data.Level);
    // A continued level is always below kFirstRaceLevel, so it never needs LoadTeams; its cars are
    // paired to places instead of running on_load.
    if (continued) {
        AssignNearestCars();
    } else {
        story.CallOnLoad();
        if (data.Modus == kCarrierCampaign && data.Level >= kFirstRaceLevel)
            data.LoadTeams(data.Level);
    }
    // A click still latched when loading ends is consumed, so it does not act in the level's first
    // frame.
    data.ConsumeClick();
    return true;
}

void cStateGame::AssignNearestCars()
{
    const GameData& data = GameData::Instance();
    for (std::size_t i = 0; i < data.Places.size(); ++i)
        Scene::MenuBuild::AssignNearestCar(static_cast<int>(i), 0, data.Places[i].Personal);
}

void cStateGame::ResetLevel()
{
    GameData& data = GameData::Instance();
    data.ConsumeClick();
    data.ResetClickState();
    // A loaded savegame gets on_after_load and the flag is cleared, so a later restart counts as
    // new; otherwise NewGame marks a fresh start.
    if (data.LoadedGame) {
        Story::Instance().CallScriptFunction("on_after_load");
        data.LoadedGame = false;
    } else {
        data.NewGame = true;
    }
    // The level stays paused until something unpauses it; Update advances GameClock only while
    // unpaused.
    data.SetPause(true);

    ClearLevelLists(data);
    data.ClearSpeechQueue();
    // A new level starts under a clear sky: no rain, snow or stars of the previous one.
    data.Raining = false;
    data.Snowing = false;
    data.Stars.clear();
    // Race levels get their teams initialised here; Init may fill them afterwards through
    // LoadTeams when on_load builds the station.
    if (IsRaceLevel(data.Level))
        data.InitTeams();

    data.BodenType = 1;
    data.BodenChanged = false;
    // All kIdSlots message slots are emptied along with MessageCount, so no text or target of the
    // previous level is shown.
    for (std::size_t i = 0; i < GameData::kIdSlots; ++i) {
        data.MessageText[i].clear();
        data.MessageReal[i] = 0;
        data.MessageTarget[i] = 0;
        data.MessageStatus[i] = false;
    }
    data.MessageCount = 0;
    data.LevelState = false;
    data.LevelOver = false;
    data.TrafficTimerB.Restart();
    data.TrafficTimerA.Restart();
    data.NumberForBuildCount = 0;
    // The Over screen is closed so it does not stay up into the new level.
    CloseScreen(Scene::MenuManager::Instance().Over);
}

bool cStateGame::Update(cApplication* app)
{
    GameData& data = GameData::Instance();
    Story& story = Story::Instance();
    // The clock stands still while paused, so help, debug mode and the awards page, which all
    // pause, also hold back new_minute.
    if (!data.IsPaused())
        GameClock::Instance().Update();
    if (story.FlagPresent(kNewMinute)) {
        story.RemoveFlag(kNewMinute);
        story.CallScriptFunction("on_timer");
        // Race levels refresh their table once per minute, after the script's on_timer has run.
        if (IsRaceLevel(data.Level))
            data.UpdateRaceTable();
    }
    SoundManager::Instance().Update();
    // Drawing comes before HandleKeys, so the screens drawn here read the input latches that
    // HandleKeys set in the previous frame.
    DrawFrame();
    HandleKeys(app);
    story.DeliverFlagEvent();
    // Leaving releases the script and sounds, asks for the menu and ends the state by returning
    // false; the request is cleared so it does not fire again in the next level.
    if (data.LeaveLevel) {
        ReleaseLevel();
        data.ReturnToMenu = true;
        data.LeaveLevel = false;
        return false;
    }
    // A restart releases the level but keeps the state running; Init clears StartGameRequested
    // when the level starts again.
    if (data.StartGameRequested) {
        Scene::MenuManager& menus = Scene::MenuManager::Instance();
        CloseScreen(menus.Over);
        CloseScreen(menus.Floor);
        ReleaseLevel();
    }
    return !m_leave;
}

void cStateGame::ReleaseLevel()
{
    Story::Instance().UnloadLevelScript();
    SoundManager::Instance().Unload(kAllSounds);
}

void cStateGame::DropSounds() { SoundManager::Instance().Unload(kAllSounds); }

void cStateGame::CreateMenus() { Scene::MenuManager::Instance().CreateMenus(); }

void cStateGame::FreeLevelData() { ClearLevelLists(GameData::Instance()); }

void cStateGame::DrawFrame()
{
    GameData& data = GameData::Instance();
    CursorManager& cursor = CursorManager::Instance();
    // Each graphics step is skipped when its engine pointer is null. The target is cleared once
    // outside the scene and again inside it, this time together with the depth buffer and in
    // kGameBackground.
    if (g_graphics) {
        g_graphics->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 0.0f, 0);
        g_graphics->BeginScene();
        g_graphics->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kGameBackground, 0.0f, 0);
    }
    if (g_render)
        g_render->SetDepth(2.0f);
    cursor.SetMode(kCursorModeGame);
    Scene::MenuManager& menus = Scene::MenuManager::Instance();
    if (data.ShowAwards) {
        // The awards page of the campaign stands over the paused level; its OK resumes the level.
        data.SetPause(true);
        if (menus.Start)
            menus.Start->DrawAwards(data.Modus);
    } else {
        menus.Update();
    }
    cursor.SetLockCode(kCursorLockGame);
    // The menu cursor is drawn only while no car hangs on the mouse and no task is chosen;
    // ClickCursor, latched by PollMouse on a left release, shows Click for one frame and is then
    // cleared.
    if (data.MouseAuto == -1 && data.SelectedTask == -1) {
        if (data.ClickCursor)
            cursor.SetCursor(L"Click", 2);
        else
            cursor.SetCursor(L"Standard", 1);
        data.ClickCursor = false;
        cursor.Draw(kCursorOpaque);
    }
    if (g_graphics) {
        g_graphics->EndScene();
        g_graphics->Present();
    }
    // A level screenshot is taken on the third frame after its key, with the HUD drawn.
    if (data.ScreenshotDelay > 2)
        data.CaptureScreenshot();
    // The counter runs only once the screenshot key has set it to 1: 1 becomes 2, 2 becomes 3, and
    // at 3 the capture is taken; at 0 nothing happens.
    if (data.ScreenshotDelay >= 1)
        ++data.ScreenshotDelay;
}

void cStateGame::ChangeDisplayMode(GameConfig& config)
{
    // The display switches at the configured size first, and the desktop's size is read only after
    // the switch.
    SwitchDisplayMode(config.GetWidth(), config.GetHeight(), true);
    int width = 0;
    int height = 0;
    plat::GetDesktopSize(&width, &height);
    config.SetResolution(width, height);
}

bool cStateGame::SaveLevelScreenshot(iGraphics* graphics, const GameConfig& config)
{
    GameData& data = GameData::Instance();
    // The callback gives the file name for a candidate number from the configuration;
    // SaveScreenshotAs decides which numbers it tries.
    return data.SaveScreenshotAs(
        graphics, config, [&](int number) { return data.LevelScreenshotName(config, number); });
}
