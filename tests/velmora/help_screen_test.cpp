// The help screen: six pages on station levels and two on race levels (with the race rules under the pit
// cards), paging with the tab buttons,
// closing (with the first campaign's tutorial step), the cards drawn from the other screens' sprites,
// the task icons' shared animation and the cycling cards of the upgrade page.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/settings/game_config.h"
#include "app/ui/gui_vocabulary.h"
#include "plat/text.h"
#include "scene/menu_help.h"
#include "scene/menu_manager.h"
#include "scene/menu_submenu.h"
#include "scene/menu_transport.h"
#include "screen_harness.h"

namespace {

using testsupport::AtlasImage;
using testsupport::ScreenTest;

constexpr int kButtonWidth = 155;
constexpr int kButtonHeight = 35;
constexpr int kPanelY = 31;  // card positions are below the panel's top
constexpr int kTabY = 630;

std::wstring V(int entry) { return L"v" + std::to_wstring(entry); }
std::wstring Framed(const wchar_t* base, int frame)
{
    return base + std::wstring(frame < 10 ? L"0" : L"") + std::to_wstring(frame) + L".png";
}

class HelpScreenTest : public ScreenTest {
protected:
    HelpScreenTest()
    {
        WriteAtlas("menu_help",
            {{L"menue_big.png", 1024, 700}, {L"menue_big_help.png", 330, 180}, {L"menue_big_help2.png", 450, 180},
                {L"menue_big_help3.png", 480, 180}, {L"menue_button_kurz_off.png", kButtonWidth, kButtonHeight},
                {L"menue_button_kurz_over.png", kButtonWidth, kButtonHeight}, {L"ok.png", 40, 40},
                {L"not_ok.png", 40, 40}, {L"help_place_6_1.png", 130, 110}, {L"help_place_1_9.png", 130, 115},
                {L"help_place_25_9.png", 130, 110}, {L"help_place_25_7.png", 130, 110}, {L"help_01.png", 1024, 600},
                {L"help_02.png", 1024, 600}, {L"help_03.png", 1024, 600}});
        std::vector<AtlasImage> cars = {{L"gtcar_0002.png", 140, 120}, {L"buswhite_0000.png", 140, 120}};
        for (int frame = 0; frame < 6; ++frame)
            cars.push_back({L"11_000" + std::to_wstring(frame) + L".png", 60, 40});
        WriteAtlas("menu_transport", cars);
        std::vector<AtlasImage> icons;
        for (int frame = 0; frame < 15; ++frame)
            for (const wchar_t* base : {L"waitBenzin_00", L"waitDizel_00", L"waitGas_00"})
                icons.push_back({Framed(base, frame), 40, 40});
        WriteAtlas("menu_icon_wait", icons);
        WriteAtlas("menu_build", {{L"arrow_right.png", 66, 78}, {L"menue_baufeld_x.png", 96, 95}});
        WriteAtlas("menu_submenu", {{L"bonus1.png", 20, 20}, {L"bonus2.png", 20, 20}});
        for (int n = 0; n < GuiVocabulary::kEntryCount; ++n)
            GuiVocabulary::Instance().Set(n, V(n));

        Scene::MenuManager& screens = Scene::MenuManager::Instance();
        screens.CreateMenus();
        screens.Transport->SetActive(true);
        screens.Build->SetActive(true);
        screens.Submenu->SetActive(true);
        help = screens.Help;
    }
    ~HelpScreenTest() override { GuiVocabulary::Instance().Clear(); }

    // The HUD's help button: the game pauses and the help opens on its first page.
    void Open(int level, int modus = 1)
    {
        Data().Level = level;
        Data().Modus = modus;
        Data().ShowHelp = true;
        Data().SetPause(true);
        help->SetActive(false);
        help->SetActive(true);
    }
    // One frame of the help after the clock moved on, the mouse at (x, y), clicking when asked.
    void Frame(int milliseconds, int x = 0, int y = 0, bool click = false)
    {
        Step(milliseconds);
        MoveMouse(x, y);
        if (click)
            Click();
        drawn.clear();
        render.texts.clear();
        help->Update();
        Data().ConsumeClick();
    }
    void ClickButton(int x, int y) { Frame(0, x + 10, y + 10, true); }

    Scene::MenuHelp* help = nullptr;
};

TEST_F(HelpScreenTest, StationLevelsHaveSixTabsAndRaceLevelsTwo)
{
    struct Case {
        int level;
        std::vector<int> tabs;
        std::vector<int> absent;
        // The title of the first page's first card and where it is.
        int title, titleX, titleY;
    };
    const Case cases[] = {
        // The fourth tab shows more supplies on a station level and the pits on a race level.
        {18, {230, 231, 232, 234, 256, 255}, {233}, 181, 15, kPanelY + 20},
        {19, {233, 255}, {230, 231, 232, 234, 256}, 181, 65, kPanelY + 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Open(c.level);
        Frame(0);
        EXPECT_EQ(help->Width, 1024);
        for (int tab : c.tabs)
            EXPECT_NE(LastText(V(tab)), nullptr) << tab;
        for (int tab : c.absent)
            EXPECT_EQ(LastText(V(tab)), nullptr) << tab;
        EXPECT_NE(TextAt(V(c.title), c.titleX, c.titleY), nullptr);
        EXPECT_NE(LastText(V(210)), nullptr);  // close
    }
}

TEST_F(HelpScreenTest, TabsPageForwardAndBack)
{
    struct Page {
        int tabX;         // the tab's button
        int title, x, y;  // a title only that page shows
    };
    const int right = 1004 - kButtonWidth;
    const Page station[] = {{185, 187, 15, kPanelY + 20}, {350, 171, 33, kPanelY + 20}, {515, 170, 33, kPanelY + 20},
        {680, 168, 352, kPanelY + 30}, {right, 54, 30, kPanelY + 25}, {20, 181, 15, kPanelY + 20},
        {515, 170, 33, kPanelY + 20}};
    Open(5);
    for (const Page& page : station) {
        SCOPED_TRACE(page.title);
        ClickButton(page.tabX, kTabY);
        Frame(0);
        EXPECT_NE(TextAt(V(page.title), page.x, page.y), nullptr);
    }
    const Page race[] = {{680, 73, 30, kPanelY + 135}, {515, 181, 65, kPanelY + 130}, {680, 74, 525, kPanelY + 135}};
    Open(21);
    for (const Page& page : race) {
        SCOPED_TRACE(page.title);
        ClickButton(page.tabX, kTabY);
        Frame(0);
        EXPECT_NE(TextAt(V(page.title), page.x, page.y), nullptr);
    }
    // A new opening starts on the first page.
    Open(21);
    Frame(0);
    EXPECT_EQ(help->Tab, 0);
}

TEST_F(HelpScreenTest, RacePitsPageSaysTheRaceRulesUnderTheCards)
{
    Open(19);
    Frame(0);
    // The title, then the rule of earning places and below it the rule of losing them, each wrapped.
    EXPECT_NE(TextAt(V(189), 20, kPanelY + 490), nullptr);
    const auto* earn = TextAt(V(190) + L"\n", 20, kPanelY + 512);
    ASSERT_NE(earn, nullptr);
    const auto* lose = LastText(V(193) + L"\n");
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->x, 20);
    EXPECT_GT(lose->y, earn->y);
    EXPECT_LT(lose->y, kTabY - 10);
    // The title and the card captions start where their language reads from: right to left the title
    // ends where the rules' lines do, and a caption keeps its room from the card's frame, which ends 8
    // columns before the edge of its picture (the fuel pit's card, 450 wide, from x 55).
    for (const auto& [language, rightToLeft] : {std::pair {L"eng", false}, std::pair {L"heb", true}}) {
        SCOPED_TRACE(plat::WideToUtf8(language));
        GameConfig::Instance().language = language;
        render.texts.clear();
        Frame(0);
        const int title = rightToLeft ? 20 + 960 - 4 * kFont3Advance : 20;
        const int caption = rightToLeft ? 55 + 450 - 8 - 8 - 4 * kFont3Advance : 65;
        EXPECT_NE(TextAt(V(189), title, kPanelY + 490), nullptr);
        EXPECT_NE(TextAt(V(181), caption, kPanelY + 130), nullptr);
    }
    GameConfig::Instance().language = L"eng";
    // The upgrade page and the station help do not show them.
    ClickButton(680, kTabY);
    Frame(0);
    EXPECT_EQ(LastText(V(190) + L"\n"), nullptr);
    Open(18);
    Frame(0);
    EXPECT_EQ(LastText(V(190) + L"\n"), nullptr);
}

TEST_F(HelpScreenTest, CloseResumesAndMovesOnlyTheFirstCampaignsTutorial)
{
    struct Case {
        const char* what;
        int level, modus;
        bool help1, tutorial;
        bool movesOn;
    };
    const Case cases[] = {
        {"tutorial step", 1, 1, true, true, true},
        {"second campaign", 1, 2, true, true, false},
        {"tutorial off", 1, 1, true, false, false},
        {"no help1", 1, 1, false, true, false},
        {"race help", 19, 1, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Story& story = Story::Instance();
        story.ClearFlags();
        if (c.help1)
            story.SetFlag("help1");
        Data().Tutorial = c.tutorial;
        Data().SpeechFadeOut = false;
        Data().ActiveHudButton = -1;
        Open(c.level, c.modus);
        const int closeY = c.level < 19 ? 690 : kTabY;
        ClickButton(1004 - kButtonWidth, closeY);
        EXPECT_FALSE(Data().ShowHelp);
        EXPECT_FALSE(Data().IsPaused());
        EXPECT_EQ(Data().ActiveHudButton, 3);
        EXPECT_EQ(story.FlagPresent("help2"), c.movesOn);
        EXPECT_EQ(story.FlagPresent("help1"), c.help1 && !c.movesOn);
        EXPECT_EQ(Data().SpeechFadeOut, c.movesOn);
        // Closed, the help draws nothing.
        Frame(0);
        EXPECT_TRUE(drawn.empty());
    }
}

TEST_F(HelpScreenTest, CardsShowTheCarTaskArrowAndTitleAndAMissingPictureLeavesItsPlaceEmpty)
{
    Open(3);
    Frame(0);
    // The petrol card at (0, 10): its frame opaque, the car, its need, the arrow to the place.
    const int y = kPanelY + 10;
    const auto* frame = LastDrawn(L"menue_big_help.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->colour >> 24, 255u);
    EXPECT_TRUE(DrawnAt(L"menue_big_help.png", 5, y + 6));
    EXPECT_TRUE(DrawnAt(L"gtcar_0002.png", -10, y + 70));
    EXPECT_TRUE(DrawnAt(L"waitBenzin_0000.png", 10, y + 50));
    EXPECT_TRUE(DrawnAt(L"arrow_right.png", 95, y + 70));
    EXPECT_EQ(DrawCount(L"menue_big_help.png"), 5);

    // The supply page's trucks are not in the atlas: their cards keep the frame, icons, arrows and title.
    ClickButton(350, kTabY);
    Frame(0);
    EXPECT_EQ(DrawCount(L"menue_big_help3.png"), 5);
    EXPECT_EQ(DrawCount(L"arrow_right.png"), 10);
    EXPECT_NE(TextAt(V(171), 33, y + 10), nullptr);
    EXPECT_EQ(DrawCount(L"lkwbenzin_01.png"), 0);
}

// The levels build none of these kinds (their catalogue is empty): the cards show the help's own
// picture of the kind, in the direction the card asks for, where the card puts its place.
TEST_F(HelpScreenTest, CardsShowTheHelpsOwnPictureOfAKindTheLevelLacks)
{
    const struct {
        int level, tabX;
        const wchar_t* picture;
        int x, y;
    } cards[] = {
        {3, 20, L"help_place_6_1.png", 170, kPanelY + 60},                    // petrol service card
        {3, 1004 - kButtonWidth, L"help_place_1_9.png", 525, kPanelY + 420},  // office upgrade card
        {21, 515, L"help_place_25_9.png", 60, kPanelY + 170},                 // fuel pit service card
        {21, 680, L"help_place_25_7.png", 30, kPanelY + 170},                 // fuel pit upgrade card
    };
    for (const auto& card : cards) {
        SCOPED_TRACE(plat::WideToUtf8(card.picture));
        Open(card.level);
        ClickButton(card.tabX, kTabY);
        Frame(0);
        EXPECT_TRUE(DrawnAt(card.picture, card.x, card.y));
    }
}

TEST_F(HelpScreenTest, TaskIconsAnimateTogetherThroughFifteenFrames)
{
    Open(3);
    Frame(0);
    EXPECT_EQ(DrawCount(L"waitBenzin_0000.png"), 1);
    EXPECT_EQ(DrawCount(L"waitDizel_0000.png"), 1);
    Frame(40);  // not yet 0.05 s
    EXPECT_EQ(DrawCount(L"waitBenzin_0000.png"), 1);
    for (int frame = 1; frame < 15; ++frame) {
        Frame(60);
        EXPECT_EQ(DrawCount(Framed(L"waitBenzin_00", frame)), 1) << frame;
        EXPECT_EQ(DrawCount(Framed(L"waitDizel_00", frame)), 1) << frame;
        EXPECT_EQ(DrawCount(Framed(L"waitGas_00", frame)), 1) << frame;
    }
    Frame(60);
    EXPECT_EQ(help->AnimFrame, 0);
    EXPECT_EQ(DrawCount(L"waitBenzin_0000.png"), 1);
}

TEST_F(HelpScreenTest, UpgradePageCyclesItsPlacesAndTheRulesMarkerStartsAgain)
{
    Open(3);
    ClickButton(1004 - kButtonWidth, kTabY);
    const int firstTitleY = kPanelY + 25;
    const int fifthTitleY = kPanelY + 380 + 15;
    // The first card: 6, 7, 8, 9, 10, 6 every 2.5 s; the fifth: 3, 5, 14, 3.
    const int first[] = {6, 7, 8, 9, 10, 6};
    const int fifth[] = {3, 5, 14, 3, 5, 14};
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        Frame(step == 0 ? 0 : 2600);
        EXPECT_NE(TextAt(V(48 + first[step]), 30, firstTitleY), nullptr);
        EXPECT_NE(TextAt(V(48 + fifth[step]), 30, fifthTitleY), nullptr);
    }
    // The rules page after it: the skip marker returns to frame 0 at its next step, then cycles 0..5.
    ClickButton(680, kTabY);
    ASSERT_GE(help->StepCounter, 6);
    for (int frame = 0; frame < 8; ++frame) {
        Frame(150);
        EXPECT_EQ(DrawCount(L"11_000" + std::to_wstring(frame % 6) + L".png"), 1) << frame;
    }
    // The ok and not-ok cards and the bonus exchange.
    EXPECT_TRUE(DrawnAt(L"not_ok.png", 170 + 260, kPanelY + 200 + 26));
    EXPECT_TRUE(DrawnAt(L"ok.png", 504 + 260, kPanelY + 200 + 26));
    EXPECT_EQ(DrawCount(L"bonus1.png"), 8);
    EXPECT_EQ(DrawCount(L"bonus2.png"), 1);
}

TEST_F(HelpScreenTest, PictureHelpsTurnTheirPagesAndCloseLikeTheStationHelp)
{
    const int nextX = 1004 - 2 * kButtonWidth - 10;
    const int closeX = 1004 - kButtonWidth;
    const auto frame = [this](bool single, int x = 0, int y = 0, bool click = false) {
        MoveMouse(x, y);
        if (click)
            Click();
        drawn.clear();
        render.texts.clear();
        if (single)
            help->UpdateSinglePictureHelp();
        else
            help->UpdatePictureHelp();
        Data().ConsumeClick();
    };
    Open(3);
    frame(false);
    EXPECT_TRUE(DrawnAt(L"help_01.png", 0, kPanelY));
    EXPECT_NE(LastText(V(8)), nullptr);  // next
    EXPECT_EQ(LastText(V(31)), nullptr);
    frame(false, nextX + 10, 700, true);
    frame(false);
    EXPECT_TRUE(DrawnAt(L"help_02.png", 0, kPanelY));
    EXPECT_EQ(DrawCount(L"help_01.png"), 0);
    EXPECT_NE(LastText(V(31)), nullptr);  // back
    EXPECT_EQ(LastText(V(8)), nullptr);
    frame(false, nextX + 10, 700, true);
    frame(false);
    EXPECT_TRUE(DrawnAt(L"help_01.png", 0, kPanelY));

    // A new opening starts on the first picture; the one-page help has only its picture and close.
    frame(false, nextX + 10, 700, true);
    Open(3);
    frame(false);
    EXPECT_TRUE(DrawnAt(L"help_01.png", 0, kPanelY));
    frame(true);
    EXPECT_TRUE(DrawnAt(L"help_03.png", 0, kPanelY));
    EXPECT_EQ(LastText(V(8)), nullptr);
    EXPECT_EQ(LastText(V(31)), nullptr);

    // Closing either moves the first campaign's tutorial on, as the station help's close does.
    for (bool single : {false, true}) {
        Story::Instance().ClearFlags();
        Story::Instance().SetFlag("help1");
        Data().Tutorial = true;
        Open(1, 1);
        frame(single, closeX + 10, 700, true);
        EXPECT_FALSE(Data().ShowHelp);
        EXPECT_FALSE(Data().IsPaused());
        EXPECT_TRUE(Story::Instance().FlagPresent("help2"));
    }
}

}  // namespace
