// The in-level help: a full-width panel of picture cards in tabs, drawn with the other screens' own
// sprites. Station levels get six pages (services, supplies, rules, upgrades), race levels two.
#pragma once

#include <string>

#include "app/stopwatch.h"
#include "scene/menu_prototype.h"

namespace Scene {

class MenuHelp : public MenuPrototype {
public:
    // The race rules under the pit cards, relative to the panel: the title's line, then the two rules
    // wrapped to kRaceRulesWidth from kRaceRulesTextY, kRaceRulesGap apart, which must end by
    // kRaceRulesBottom, above the tabs.
    static constexpr int kRaceRulesX = 20;
    static constexpr int kRaceRulesTitleY = 490;
    static constexpr int kRaceRulesTextY = 512;
    static constexpr int kRaceRulesWidth = 960;
    static constexpr int kRaceRulesGap = 4;
    static constexpr int kRaceRulesBottom = 595;
    static constexpr int kRaceRulesTitle = 189;
    static constexpr int kRaceRules[] = {190, 193};

    MenuHelp();

    // Loads the atlas and starts on the first page with the counters reset (every opening).
    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the help, while it is visible and GameData::ShowHelp is set.
    virtual void Update();

    // A car with a need, its task icon, an arrow and the place that serves it.
    void DrawServiceCard(int x, int y, int task, const std::wstring& car, int title);
    // A resource, the truck that brings it with its task icon, and the place that uses it.
    void DrawSupplyCard(int x, int y, int resource, const std::wstring& car, int task, int title);

    void DrawServicePage1();
    void DrawServicePage2();
    void DrawSupplyPage1();
    void DrawSupplyPage2();
    void DrawRulesPage();
    void DrawUpgradePage();
    void DrawRaceServicePage();
    void DrawRaceUpgradePage();
    // Picture helps that no tab shows, each on the panel with the station help's close button: two pages,
    // "help_01.png" then "help_02.png", turned with next and back; and one page, "help_03.png".
    void UpdatePictureHelp();
    void UpdateSinglePictureHelp();

    int Tab = 0;          // the page shown
    int PicturePage = 0;  // 0 or 1: the page of the two-page picture help
    cStopwatch FrameTimer;
    int AnimFrame = 0;  // 0..14, the frame of every task icon
    cStopwatch StepTimer;
    int StepCounter = 0;  // skip-marker frame of the rules page; cycling place type of the upgrade page
    cStopwatch CycleTimer;
    int CycleType = 3;  // 3, 5 or 14: the upgrade page's fifth card
    int ButtonWidth = 0;
    int ButtonHeight = 0;

private:
    void UpdateStationHelp();
    void UpdateRaceHelp();
    // The panel, the fade and the task-icon animation shared by both helps.
    void DrawPanel();
    // The station help's close button: closing resumes the game and moves the tutorial on.
    void UpdateStationClose();
    void AdvanceAnimation();
    bool Button(int caption, int x, int y);
    void DrawTitle(int entry, int x, int y, int alpha);
    // A title at the reading start of the span from left to right: from left, or right to left ending at right.
    void DrawLeadingTitle(int entry, int left, int right, int y, int alpha);
    // A card of a place with its upgrade cells.
    void DrawUpgradeCard(int x, int y, int placeType, int direction, int pictureDy, const int* ids, int idCount);
    void DrawRuleMatchCard(int x, int y, int placeType, const wchar_t* verdict, int title);
    void DrawPlacePicture(int type, int direction, int x, int y);
};

}  // namespace Scene
