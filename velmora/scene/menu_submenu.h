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
    // The side frames of the failure panel with a little air: its text is wrapped this far inside each edge.
    static constexpr int kPanelTextInset = 40;
    // The race top bar's place: its label from x kRacePlaceX, a word's space, then the place (right to left
    // the place first, then the label), ending clear of the minimise button at kMinimiseButtonX.
    static constexpr int kRacePlaceX = 900;
    static constexpr int kRacePlaceSpacing = 4;
    static constexpr int kMinimiseButtonX = 966;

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
    // The same test over the second list of kinds, which the game never fills.
    bool HasSpareResourceKind(int kind) const;

    std::array<int, kResourceKindSlots> ResourceKinds {};  // the gauges' kinds, rebuilt every frame
    int ResourceKindCount = 0;
    std::array<int, kResourceKindSlots> SpareResourceKinds {};
    int SpareResourceKindCount = 0;

    // The frame of campaign levels 1..18: bottom bar, in-game menu, time limit, finish poll, level end
    // and top bar (menu_submenu_level.cpp).
    void UpdateCampaignLevel();
    // One frame of the level-complete stars; when they are gone the award burst is made ready.
    void PlayLevelComplete();
    // One frame of the award animation.
    void DrawAwardAnimation();

    // The frame of race levels (19 and above): bottom bar, in-game menu, time limit, finish poll, level
    // end with the team standings saved, and the top bar with the ratings or the upgrade panel
    // (menu_submenu_race.cpp).
    void UpdateRaceLevel();
    // The twelve teams in three columns and the level text (menu_submenu_race_panels.cpp).
    void DrawRatings();
    // One column per race place kind with the first upgrade not yet installed, bought with kind-1 items.
    void DrawUpgradePanel();
    // The kind-1 bonus price of the first upgrade definition of the place kind; 0 when there is none.
    int GetUpgradeBonusPrice(int kind) const;
    // The race position and round in the bottom information box.
    void DrawRaceStandingBox();

    // Pieces of the top bar and the bottom box (menu_submenu_hud.cpp).
    void DrawTimerStripe();
    void DrawMoneyAndClock();
    void DrawBonusRows();
    void DrawInfoPanel();
    void DrawTaskBars();
    // A sprite of the HUD's atlas at (x, y), full size, opaque white.
    void DrawHudSprite(const std::wstring& name, int x, int y);
    // The tasks as text in the information box: a title with the level, then one row per active task,
    // reached ones faint (menu_submenu_hud.cpp).
    void DrawTaskList();

    // HUD pieces that no frame of the game draws (menu_submenu_tools.cpp).
    // The swatch of a fuel kind (6 to 10) at (x, y), lit under the mouse; a click picks the kind into
    // GameData::ColourKind. Nothing for another kind.
    void DrawColourChooser(int kind, int x, int y);
    // A toolbar caption at x + 5 in the colour; returns where the next one starts (x + width + 10).
    int DrawToolbarText(const std::wstring& text, int x, int y, ArgbColour colour);
    int DrawToolbarNumber(int value, int x, int y, ArgbColour colour);
    // One advice line per present "need ..." story flag, rising from above the HUD's box.
    void DrawNeedsList();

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
    // Leaves the level for the main menu: settings saved, the script told, the music and hints stopped.
    void LeaveToMainMenu();
    // The won level's result goes to the highscore table, which opens once.
    void OpenLevelHighscores();
    // The bottom bar's look of a pressed button.
    void DrawPressed(const std::wstring& caption, int x, int captionX);
    bool TutorialAllows() const;
    // A button of the race bottom bar; drawn as a label without reacting when disabled.
    bool RaceBarButton(int caption, int x, bool disabled);
    bool RaceMenuButton(int caption, int x, int y);
    // The race level end; false when the frame ends there.
    bool UpdateRaceLevelEnd();
    bool DrawRaceFailure();
};

}  // namespace Scene
