/*
 * Runs the front end while no level is played. Init loads texts, sounds and colours, starts the
 * menu music and opens the mouse, whose failure makes Init fail. Each Update reads the mouse into
 * GameData's latches, clears and presents the frame with the cursor, and acts on MenuStartMode: 0
 * starts a level, 3 asks the application for state 2 and ends the state. Keys are read after the
 * cursor is drawn, so their latches reach the widgets of the following frame. Close unloads the
 * sound table.
 */
#include "scene/state_menu.h"

#include "app/application.h"
#include "app/cursor_manager.h"
#include "app/engine_pointers.h"
#include "app/game_config.h"
#include "app/game_fonts.h"
#include "app/log.h"
#include "app/music_player.h"
#include "app/sound_manager.h"
#include "app/zor_app.h"
#include "model/game_data.h"
#include "plat/virtual_keys.h"
#include "vantoru/graphics.h"
#include "vantoru/input.h"
#include "vantoru/render.h"

namespace {
constexpr int kCursorOpaque = 16;
// Keeps the mouse 8 pixels inside the window's right and bottom edges.
constexpr int kBoundsMargin = 8;
constexpr int kMenuStartLevel = 0;
constexpr int kMenuLeave = 3;
constexpr MouseButton kLeft = 0;
constexpr MouseButton kRight = 1;
}  // namespace

bool cStateMenu::Init(cApplication* app)
{
    m_app = app;
    GameData& data = GameData::Instance();
    const GameConfig& config = GameConfig::Instance();
    CursorManager::Instance().SetCursor(L"Standard", 1);
    data.SetPause(true);
    data.LoadCarrierDescription();
    data.LoadMissionDescription();
    SoundManager::Instance().Load(L"sound.csv");
    data.LoadCssColours();
    if (data.MenuStarted == 0)
        PlayMenuMusic();
    // Without a mouse device no widget can be used, so Init fails; a failed Acquire below only
    // logs a warning.
    if (!g_mouse || !g_mouse->Create(app ? app->GetWindow() : nullptr)) {
        Log().Error(L"Failed to open mouse device.");
        return false;
    }
    if (!g_mouse->Acquire())
        Log().Warning(L"Failed to acquire mouse device.");
    // Example: at 1024x768 the mouse is bounded to 0,0 to 1016,760.
    const RECT bounds {0, 0, config.GetWidth() - kBoundsMargin, config.GetHeight() - kBoundsMargin};
    g_mouse->SetBounds(&bounds);
    CursorManager::Instance().SetPosition(500, 400);
    return true;
}

// Init calls this only while MenuStarted is 0; setting it to 1 keeps later Inits from restarting
// the track. When muted it returns before that, so MenuStarted stays 0 and each later Init checks
// again.
void cStateMenu::PlayMenuMusic()
{
    GameData& data = GameData::Instance();
    if (GameConfig::Instance().mute)
        return;
    MusicPlayer::Play(L"data/sound/music/comic1.ogg");
    MusicPlayer::SetVolume(data.MusicVolume);
    data.MenuStarted = 1;
}

void cStateMenu::ReadMouse()
{
    GameData& data = GameData::Instance();
    // Wheel and button-down latches are cleared every frame, but MouseClicked is not, so a click
    // stays set until a widget takes it.
    data.WheelUp = data.WheelDown = false;
    data.RightButtonDown = data.RightClicked = data.LeftButtonDown = false;
    if (!g_mouse)
        return;
    const int wheel = g_mouse->GetWheelDelta();
    // A negative wheel delta counts as up, a positive one as down.
    data.WheelUp = wheel < 0;
    data.WheelDown = wheel > 0;
    if (g_mouse->IsDoubleClick(kLeft)) {
        data.MouseClicked = true;
        // The buttons are reset after a double click, which itself counts as a click.
        g_mouse->ResetButtons();
    }
    if (g_mouse->IsButtonReleased(kLeft)) {
        data.MouseClicked = true;
        data.ClickCursor = true;
    }
    data.LeftButtonDown = g_mouse->IsButtonDown(kLeft);
    data.RightButtonDown = g_mouse->IsButtonDown(kRight);
}

void cStateMenu::ReadKeys(cApplication& app)
{
    GameData& data = GameData::Instance();
    // Clearing the key after reading it keeps the next frame from seeing the same press unless the
    // application sets it again.
    const auto take = [&app](int key) {
        if (!app.IsKeyDown(key))
            return false;
        app.ClearKey(key);
        return true;
    };
    if (take('S'))
        data.ScreenshotRequested = true;
    if (take('W'))
        data.ShowAwards = !data.ShowAwards;
    if (take('J'))
        data.ScreenModeChanged = true;
    if (take(VK_RETURN))
        data.KeyEnter = true;
    // Escape also ends any text entry.
    if (take(VK_ESCAPE)) {
        data.KeyEscape = true;
        data.TextInputActive = false;
    }
}

bool cStateMenu::Update(cApplication* app)
{
    GameData& data = GameData::Instance();
    SoundManager::Instance().Update();
    ReadMouse();
    if (g_graphics) {
        g_graphics->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 0.0f, 0);
        g_graphics->BeginScene();
        g_graphics->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 0.0f, 0);
    }
    if (g_render)
        g_render->SetDepth(2.0f);

    // With too small a desktop only the message and cursor are drawn, and a click sets FatalError,
    // which later becomes the leave command.
    if (data.DesktopTooSmall) {
        if (g_render) {
            g_render->SetColour(0xFFFFFFFF);
            g_render->DrawText(g_font3, data.DesktopWidth / 2 - 250, data.DesktopHeight / 2,
                L"The desktop resolution must be at least 1024x768", 1.0f, 0);
        }
        if (g_graphics) {
            g_graphics->EndScene();
            g_graphics->Present();
        }
        CursorManager::Instance().Draw(kCursorOpaque);
        if (data.MouseClicked)
            data.FatalError = true;
        return true;
    }

    if (data.FatalError)
        data.MenuStartMode = kMenuLeave;
    // Without a cZorApp the start and leave commands change no state, but leave still ends this
    // state.
    auto* zorApp = dynamic_cast<cZorApp*>(app);
    if (data.MenuStartMode == kMenuStartLevel) {
        data.LevelEndPhase = 0;
        if (zorApp)
            zorApp->StartGame();
        data.TextInputActive = false;
    } else if (data.MenuStartMode == kMenuLeave) {
        if (zorApp)
            zorApp->SetNextState(2);
        return false;
    }

    if (g_render)
        g_render->SetColour(0xFFFFFFFF);
    CursorManager::Instance().Draw(kCursorOpaque);
    // Cleared just before the keys are read, so Enter or Escape pressed now stays latched until
    // this point of the next Update.
    data.KeyEscape = false;
    data.KeyEnter = false;
    if (app)
        ReadKeys(*app);
    if (g_graphics) {
        g_graphics->EndScene();
        g_graphics->Present();
    }
    if (data.ScreenshotRequested)
        data.CaptureScreenshot();
    return true;
}

void cStateMenu::Close(cApplication*)
{
    m_video.Close();
    SoundManager::Instance().Unload(0);
}
