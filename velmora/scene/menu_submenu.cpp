/*
 * Draws one frame of a level's HUD. LoadTextures loads image set 3, reads the box and short-button
 * sizes, and sets the box kBottomOffset above the screen bottom. It also restarts every hint,
 * blink and celebration timer, so their intervals count from the load. Update re-anchors the box,
 * fades, and then runs the campaign frame or the race frame by level number. After that it draws
 * the logo, times out the congratulation flag and handles the window buttons. A pending game start
 * or the debug mode ends the frame before any of this.
 */
#include "scene/menu_submenu.h"

#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "plat/format.h"
#include "scene/hud_text.h"
#include "vantoru/input.h"

namespace Scene {

namespace {
// Levels above this number run the race frame instead of the campaign frame.
constexpr int kLastCampaignLevel = 18;
}  // namespace

MenuSubmenu::MenuSubmenu()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuSubmenu::LoadTextures()
{
    LoadImageSet(3, L"menu_submenu");
    ImageSets[kMainSet].GetImageSize(L"menue_big.png", Width, Height);
    ImageSets[kMainSet].GetImageSize(L"menue_button_kurz_off.png", ButtonWidth, ButtonHeight);
    X = 0;
    Y = GameConfig::Instance().GetHeight() - kBottomOffset;
    for (cStopwatch* timer : {&CongratulationTimer, &PointerTimer, &ResourceBlinkTimer, &SupplyHintTimer,
             &UpgradeHintTimer, &CelebrationTimer})
        timer->Restart();
    for (cStopwatch& timer : UpgradeBlinkTimers)
        timer.Restart();
    ResourceBlink = 0;
    UpgradeBlink.fill(0);
    // Without this reset, a congratulation left from an earlier level would count as already seen
    // and be cleared early.
    CongratulationSeen = false;
}

void MenuSubmenu::FreeTextures() { ImageSets[3].Clear(); }

void MenuSubmenu::Update()
{
    GameData& data = GameData::Instance();
    const GameConfig& config = GameConfig::Instance();
    // Recomputed every frame, so a change of screen height moves the box.
    Y = config.GetHeight() - kBottomOffset;
    UpdateFade();
    if (data.StartGameRequested)
        return;
    // In debug mode only the mouse position is drawn, once at a fixed spot and once just below the
    // editor palette.
    if (config.debug) {
        const int mx = g_mouse ? g_mouse->GetX() : 0;
        const int my = g_mouse ? g_mouse->GetY() : 0;
        SetTextColour(0xFF000000u);
        const std::wstring text = plat::WFormat(L"mouse: %d - %d", mx, my);
        DrawShadowed(g_font2, text, 530, 720);
        DrawShadowed(g_font2, text, 100, data.EditorPaletteY + 80);
        return;
    }
    IsMouseOver();
    if (data.Level <= kLastCampaignLevel)
        UpdateCampaignLevel();
    else
        UpdateRaceLevel();
    if (config.intro)
        DrawHudSprite(L"logo.png", 774, -5);
    // Two steps: the first frame with the flag restarts the timer, and the first frame more than
    // 1.0 s later clears the flag. For example, a flag set at t 0 stays set through t 1.0.
    if (data.TaskCongratulation) {
        if (!CongratulationSeen) {
            CongratulationSeen = true;
            CongratulationTimer.Restart();
        } else if (CongratulationTimer.Elapsed() > 1.0) {
            data.TaskCongratulation = false;
            CongratulationSeen = false;
        }
    }
    UpdateWindowButtons();
}

void MenuSubmenu::UpdateWindowButtons()
{
    GameData& data = GameData::Instance();
    // Screen mode 0 is the window, the only mode with a minimise button and a drag strip.
    const bool window = GameConfig::Instance().screenMode == 0;
    if (window) {
        if (MenuInRect(kMinimiseButtonX, 0, kMinimiseButtonX + 23, 23)) {
            ImageSets[kMainSet].Draw(L"close1_over.png", kMinimiseButtonX, 1, 0, 0, 155, 255, 255, 255);
            // Minimise reacts while the button is held; the screen-mode button goes through
            // TakeClick.
            if (data.LeftButtonDown)
                data.MinimiseRequest = true;
        } else {
            DrawHudSprite(L"close1_off", kMinimiseButtonX, 1);
        }
    }
    if (MenuInRect(996, 0, 1019, 23)) {
        ImageSets[kMainSet].Draw(window ? L"close2_over.png" : L"close3_over.png", 996, 1, 0, 0, 155, 255, 255, 255);
        if (TakeClick())
            data.ScreenModeChanged = true;
    } else {
        DrawHudSprite(window ? L"close2_off.png" : L"close3_off.png", 996, 1);
    }
    // The drag strip is the top 60 pixels of the screen, and only in the window.
    if (!window || !MenuInRect(0, 0, 1024, 60))
        return;
    // Releasing the button ends the drag.
    if (!data.LeftButtonDown) {
        data.DragStarted = false;
        return;
    }
    const int mx = g_mouse ? g_mouse->GetX() : 0;
    const int my = g_mouse ? g_mouse->GetY() : 0;
    // The window moves by ten times the mouse movement since the last frame: x from 100 to 103
    // adds 30. Storing the new start makes the next frame measure from here.
    data.WindowOffsetX += (mx - data.DragStartX) * 10;
    data.WindowOffsetY += (my - data.DragStartY) * 10;
    data.DragStartX = mx;
    data.DragStartY = my;
    data.WindowMoved = true;
}

}  // namespace Scene
