// The level's HUD with the in-game menu and the level end, and the race HUD.
#pragma once

#include <array>
#include <string>

#include "app/stopwatch.h"
#include "scene/menu_prototype.h"

namespace Scene {

class MenuSubmenu : public MenuPrototype {
public:
    static constexpr int kResourceKindSlots = 10;
    // The HUD's box sits this far above the bottom of the screen.
    static constexpr int kBottomOffset = 158;

    MenuSubmenu();

    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the HUD.
    virtual void Update();
    // The race level's symbol at the mouse while a race task is chosen.
    virtual void DrawRaceSymbols();
    // The label of the place type under the mouse.
    virtual void DrawPlaceIcon();
    // The tutorial of the first carrier level: its message and its pointer, drawn last.
    virtual void DrawHelpPointers();

    // The bottom box's gauges, one per stocked place kind; a click on one asks for advice.
    void DrawResourcePanel();
    // Queues the low-stock hint at most every 15 seconds while a stock runs low.
    void QueueSupplyHint();
    // Queues the buy-upgrades hint halfway through a timed level while no upgrade is installed.
    void QueueUpgradeHint();
    // The gauge icon of a stocked kind; nothing for another kind.
    void DrawResourceIcon(int kind, int x, int y);
    bool HasResourceKind(int kind) const;

    std::array<int, kResourceKindSlots> ResourceKinds {};  // the gauges' kinds, rebuilt every frame
    int ResourceKindCount = 0;

    // The frame of campaign levels 1..18: bottom bar, in-game menu, time limit, finish poll, level end
    // and top bar (menu_submenu_level.cpp).
    void UpdateCampaignLevel();
    // One frame of the level-complete stars; when they are gone the award burst is made ready.
    void PlayLevelComplete();
    // One frame of the award animation.
    void DrawAwardAnimation();

    // Pieces of the top bar and the bottom box (menu_submenu_hud.cpp).
    void DrawTimerStripe();
    void DrawMoneyAndClock();
    void DrawBonusRows();
    void DrawInfoPanel();
    void DrawTaskBars();
    // A sprite of the HUD's atlas at (x, y), full size, opaque white.
    void DrawHudSprite(const std::wstring& name, int x, int y);

    int ButtonWidth = 0;
    int ButtonHeight = 0;
    bool CongratulationSeen = false;
    cStopwatch CongratulationTimer;
    int PointerFrame = 0;
    cStopwatch PointerTimer;
    int ResourceBlink = 0;
    cStopwatch ResourceBlinkTimer;
    cStopwatch SupplyHintTimer;
    cStopwatch UpgradeHintTimer;
    std::array<int, 3> UpgradeBlink {};
    std::array<cStopwatch, 3> UpgradeBlinkTimers;
    cStopwatch CelebrationTimer;

private:
    // The window's minimise and screen-mode buttons and the drag strip; false in full screen.
    void UpdateWindowButtons();
    // The six buttons of the bottom bar; false when a button ended the frame.
    bool UpdateBottomBar();
    // The in-game menu; false when a button ended the frame.
    bool UpdateInGameMenu();
    // The finish poll, the time limit and the level end; false when the frame ends.
    bool UpdateLevelEnd();
    // The progress, station and settings saved once when the highscores open; false when the frame ends.
    bool FinishLevel();
    void DrawFailurePanel();
    // Sets the flags that hand the level back to the game state, which ends it next frame.
    void Leave();
    void CloseBuild();
    // The bottom bar's look of a pressed button.
    void DrawPressed(const std::wstring& caption, int x, int captionX);
    bool TutorialAllows() const;
};

}  // namespace Scene
