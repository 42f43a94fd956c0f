// The help's frame: the panel, the close and tab buttons, the task-icon animation and the page of the
// chosen tab; closing it moves the first campaign's tutorial on from "help1" to "help2".
#include "scene/menu_help.h"

#include <iterator>

#include "app/engine_pointers.h"
#include "app/ui/game_fonts.h"
#include "app/ui/gui_vocabulary.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/story.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
constexpr int kPanelY = 31;
constexpr int kPanelRight = 1004;
constexpr int kTabY = 630;
constexpr int kStationCloseY = 690;
constexpr int kCloseCaption = 210;
constexpr int kNextCaption = 8;
constexpr int kBackCaption = 31;
constexpr int kButtonGap = 10;
constexpr int kAnimFrames = 15;
constexpr double kAnimSeconds = 0.05;
constexpr int kUpgradeTab = 5;
constexpr int kUpgradeFirstStep = 6;

struct TabButton {
    int caption;
    int x;  // -1: at the right edge
};
// The fourth tab holds more supply trucks on a station level and the pits on a race level: two captions.
constexpr TabButton kStationTabs[] = {{230, 20}, {231, 185}, {232, 350}, {234, 515}, {256, 680}, {255, -1}};
// Race help tabs: the index into this table becomes Tab, so 0 is the pits page and 1 the upgrades
// page.
constexpr TabButton kRaceTabs[] = {{233, 515}, {255, 680}};
}  // namespace

MenuHelp::MenuHelp()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuHelp::LoadTextures()
{
    if (g_render)
        g_render->SetColour(0);
    LoadImageSet(kMainSet, L"menu_help");
    ImageSets[kMainSet].GetImageSize(L"menue_big.png", Width, Height);
    ImageSets[kMainSet].GetImageSize(L"menue_button_kurz_off.png", ButtonWidth, ButtonHeight);
    // Every load starts on the first tab, first picture page and first icon frame.
    Tab = 0;
    PicturePage = 0;
    AnimFrame = 0;
    StepCounter = 0;
    CycleType = 3;
    FrameTimer.Restart();
    StepTimer.Restart();
    CycleTimer.Restart();
}

void MenuHelp::FreeTextures() { ImageSets[kMainSet].Clear(); }

void MenuHelp::Update()
{
    if (!GameData::Instance().ShowHelp)
        return;
    // Levels below kFirstRaceLevel get the six-tab station help; all others get the two-tab race
    // help.
    if (GameData::Instance().Level < kFirstRaceLevel)
        UpdateStationHelp();
    else
        UpdateRaceHelp();
}

void MenuHelp::DrawPanel()
{
    // The panel is placed before the fade is updated, and it always spans from x 0.
    X = 0;
    Y = kPanelY;
    UpdateFade();
    DrawSprite(L"menue_big.png", 0, kPanelY);
}

void MenuHelp::AdvanceAnimation()
{
    // Frames move at most once per 0.05 seconds, so the 15 icon frames take at least 0.75 seconds
    // per cycle.
    if (FrameTimer.Elapsed() <= kAnimSeconds)
        return;
    FrameTimer.Restart();
    AnimFrame = (AnimFrame + 1) % kAnimFrames;
}

bool MenuHelp::Button(int caption, int x, int y)
{
    return TextButton(false, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over.png",
        GuiVocabulary::Instance().Entry(caption), x, y, ButtonWidth, ButtonHeight, 7, 60, 105, 156, 45, 31);
}

void MenuHelp::UpdateStationClose()
{
    if (!Button(kCloseCaption, kPanelRight - ButtonWidth, kStationCloseY))
        return;
    GameData& data = GameData::Instance();
    data.ShowHelp = false;
    data.ResumeAtStation();
    Story& story = Story::Instance();
    // The tutorial moves on only in the carrier campaign, with the tutorial running and the
    // "help1" flag still set.
    if (data.Modus == kCarrierCampaign && story.FlagPresent("help1") && data.Tutorial) {
        story.RemoveFlag("help1");
        story.SetFlag("help2");
        data.SpeechFadeOut = true;
    }
}

void MenuHelp::UpdatePictureHelp()
{
    DrawPanel();
    DrawSprite(PicturePage == 0 ? L"help_01.png" : L"help_02.png", 0, kPanelY);
    // Next and back share one spot; the else keeps the click that turns to page 1 from also
    // turning back on the same frame.
    if (PicturePage == 0 && Button(kNextCaption, kPanelRight - 2 * ButtonWidth - kButtonGap, kStationCloseY))
        PicturePage = 1;
    else if (PicturePage == 1 && Button(kBackCaption, kPanelRight - 2 * ButtonWidth - kButtonGap, kStationCloseY))
        PicturePage = 0;
    UpdateStationClose();
}

void MenuHelp::UpdateSinglePictureHelp()
{
    DrawPanel();
    DrawSprite(L"help_03.png", 0, kPanelY);
    UpdateStationClose();
}

void MenuHelp::UpdateStationHelp()
{
    DrawPanel();
    // Close is handled before the tabs, so a tab page is still drawn on the frame the help closes.
    UpdateStationClose();
    for (int i = 0; i < static_cast<int>(std::size(kStationTabs)); ++i) {
        const TabButton& tab = kStationTabs[i];
        // A tab with x of -1 lines up with the close button at the panel's right edge.
        if (!Button(tab.caption, tab.x < 0 ? kPanelRight - ButtonWidth : tab.x, kTabY))
            continue;
        Tab = i;
        // Every click on the upgrade tab restarts its cycle at step 6.
        if (i == kUpgradeTab)
            StepCounter = kUpgradeFirstStep;
    }
    AdvanceAnimation();
    switch (Tab) {
    case 0: DrawServicePage1(); break;
    case 1: DrawServicePage2(); break;
    case 2: DrawSupplyPage1(); break;
    case 3: DrawSupplyPage2(); break;
    case 4: DrawRulesPage(); break;
    case 5: DrawUpgradePage(); break;
    default: break;
    }
}

void MenuHelp::UpdateRaceHelp()
{
    GameData& data = GameData::Instance();
    DrawPanel();
    // The race help's close button sits in the tab row, not lower down as in the station help.
    if (Button(kCloseCaption, kPanelRight - ButtonWidth, kTabY)) {
        data.ShowHelp = false;
        data.ResumeAtStation();
    }
    for (int i = 0; i < static_cast<int>(std::size(kRaceTabs)); ++i)
        if (Button(kRaceTabs[i].caption, kRaceTabs[i].x, kTabY))
            Tab = i;
    AdvanceAnimation();
    // Tab values above 1 draw no race page.
    if (Tab == 0)
        DrawRaceServicePage();
    else if (Tab == 1)
        DrawRaceUpgradePage();
}

}  // namespace Scene
