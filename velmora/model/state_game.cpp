/*
 * Runs the in-level game state. Each update advances the game clock unless the game is paused,
 * then draws one frame of menus and cursor. A set LeaveLevel ends the state once and becomes
 * ReturnToMenu; otherwise m_leave ends it. FreeLevelData empties the level's lists and places in
 * GameData.
 */
#include "model/state_game.h"

#include "app/cursor_manager.h"
#include "app/engine_pointers.h"
#include "app/sound_manager.h"
#include "model/game_clock.h"
#include "model/game_data.h"
#include "scene/menu_manager.h"
#include "vantoru/graphics.h"
#include "vantoru/render.h"

namespace {
constexpr ArgbColour kGameBackground = 0x00031346;
constexpr int kCursorModeGame = 1;
constexpr std::uint16_t kCursorLockGame = 32;
constexpr int kCursorOpaque = 16;
}  // namespace

bool cStateGame::Init(cApplication* app)
{
    GameData& data = GameData::Instance();
    // A start stopped by the settings reader keeps this state from starting.
    if (data.FatalError)
        return false;
    m_app = app;
    m_leave = false;
    return true;
}

bool cStateGame::Update(cApplication*)
{
    GameData& data = GameData::Instance();
    // While paused the clock stands still, but frames are still drawn.
    if (!data.IsPaused())
        GameClock::Instance().Update();
    DrawFrame();
    if (data.LeaveLevel) {
        data.ReturnToMenu = true;
        // Cleared so that the request ends the state only once.
        data.LeaveLevel = false;
        return false;
    }
    return !m_leave;
}

void cStateGame::CreateMenus()
{
    Scene::MenuManager::Instance().CreateMenus();
    SoundManager::Instance().Unload(0);
}

void cStateGame::FreeLevelData()
{
    GameData& data = GameData::Instance();
    data.Bonuses.clear();
    data.Transport.clear();
    data.PlaceTypes.clear();
    data.ClearPlaces();
    data.Stacks.clear();
    data.EffectTypes.clear();
    data.MyEffects.clear();
    data.BodyTextures.clear();
    data.OverTextures.clear();
    data.Boden.clear();
    data.SuperOvers.clear();
    data.AutoTypes.clear();
    data.Upgrades.clear();
    data.FundamentTypes.clear();
    data.SnowFlakes.clear();
    data.RainDrops.clear();
    data.Fundaments.clear();
    data.AutosInStation.clear();
    data.AutoBahn.clear();
    data.MyBonuses.clear();
    data.Teams.clear();
}

void cStateGame::DrawFrame()
{
    GameData& data = GameData::Instance();
    CursorManager& cursor = CursorManager::Instance();
    if (g_graphics) {
        // The first clear comes before BeginScene; the second, inside the scene, fills target and
        // depth with the game background.
        g_graphics->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 0.0f, 0);
        g_graphics->BeginScene();
        g_graphics->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kGameBackground, 0.0f, 0);
    }
    if (g_render)
        g_render->SetDepth(2.0f);
    cursor.SetMode(kCursorModeGame);
    // While awards show, the game is held paused and the menus are not updated.
    if (data.ShowAwards)
        data.SetPause(true);
    else
        Scene::MenuManager::Instance().Update();
    cursor.SetLockCode(kCursorLockGame);
    // The cursor is drawn only when MouseAuto and SelectedTask are both -1. ClickCursor is reset
    // after each drawing, so it lasts a single frame unless it is set again.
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
}
