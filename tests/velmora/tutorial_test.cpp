// The first carrier level's tutorial played from "help1" to "help9" through the screen manager's frames,
// started by the game state with a small level script laid out as the tutorial needs it. The steps of
// the build panel and the station view (demolish, the free plot, build, the petrol place, upgrade) are
// played with the mouse where the pointer points; the steps other screens own (closing the briefing and
// the help, the first service, taking a queue car) are played by doing what those screens do, below.
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/loop/application.h"
#include "build_panel_fixture.h"
#include "game/state_game.h"

namespace {

using testsupport::BuildPanelTest;

// The pointer's tip lies below its picture's top-left corner.
constexpr int kTipDX = 20;
constexpr int kTipDY = 120;

const char* const kLevelScript = R"(
function on_init()
  Story:SetMoney(1000)
  Story:AddPlace(2, "wash_01", 1, 200, 0)
  Story:AddPlace(6, "pump_01", 1, 300, 0)
  Story:SetNumberForBuild(2)
  Story:SetNumberForBuild(6)
  Story:AddUpgrade(2, 1, 19, 50, 0, 0)
  Story:AddUpgrade(6, 1, 0, 100, 0, 0)
  Story:AddBonus(1, "coin", 0, 0)
  Story:SetReservoar(6, 100)
  Story:SetResource(6, 100)
  Story:AddFundament(1, "plot", 1)
  Story:SetObjectOffsets(6, 1, 0, 60)
end
function on_load()
  Story:CreateFundament(1, 268, 492, 1, 2)
  Story:CreatePlace(2, 268, 492, 1, 1)
  Story:CreateFundament(1, 180, 310, 1, 6)
  Story:CreatePlace(6, 180, 310, 1, 1)
end
function ok_build() Story:AddMyBonus(1, 1) end
)";

class TutorialTest : public BuildPanelTest {
protected:
    TutorialTest()
    {
        WriteAtlas("menu_over_snow",
            {{L"menu.png", 1024, 768}, {L"wash_01_on.png", 200, 160}, {L"wash_01_over.png", 200, 160},
                {L"pump_01_on.png", 200, 160}, {L"pump_01_over.png", 200, 160}, {L"plot_on.png", 200, 100},
                {L"plot_over.png", 200, 100}, {L"bauplatz.png", 80, 40}});
        Scene::MenuManager::Instance().CreateMenus();
    }

    void GameFrame(int x, int y, bool click = false)
    {
        MoveMouse(x, y);
        if (click)
            Click();
        drawn.clear();
        render.texts.clear();
        Scene::MenuManager::Instance().Update();
        Data().ConsumeClick();
        Step(16);
    }
    // Where the pointer was drawn this frame; none when hidden.
    std::optional<std::pair<int, int>> Pointer() const
    {
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
            if (it->name.rfind(L"helpPointer_00", 0) == 0)
                return std::make_pair(it->x, it->y);
        }
        return std::nullopt;
    }
    // A frame with the mouse aside; the pointer it shows.
    std::optional<std::pair<int, int>> PointerNow()
    {
        GameFrame(5, 5);
        return Pointer();
    }
    // A click where the pointer points.
    void ClickThePointer()
    {
        const auto pointer = Pointer();
        ASSERT_TRUE(pointer.has_value());
        GameFrame(pointer->first + kTipDX, pointer->second + kTipDY, true);
    }
    static bool Has(const std::string& flag) { return Story::Instance().FlagPresent(flag); }
    static bool Queued(int step)
    {
        for (const SpeechRecord& message : Data().SpeechQueue) {
            if (message.Key == L"help" + std::to_wstring(step))
                return message.Text == V(240 + step) && message.Panel == L"help";
        }
        return false;
    }
    static void Advance(int from)
    {
        Story::Instance().RemoveFlag("help" + std::to_string(from));
        Story::Instance().SetFlag("help" + std::to_string(from + 1));
    }

    // What the other screens do at their tutorial steps.
    static void CloseBriefing() { Data().ShowTask = false; }
    static void CloseHelp() { Advance(1); }
    static void FirstService()
    {
        Advance(2);
        Data().HelpPointerX = Data().HelpPointerY = -1;
    }
    static void HudBuildButton()
    {
        Data().BuildMode = true;
        Data().SelectedPlace = -1;
    }
    static void TakeQueueCar() { Advance(9); }
};

TEST_F(TutorialTest, FirstCarrierLevelRunsThroughThePanelsFromHelp1ToHelp9)
{
    ASSERT_TRUE(WriteLevelScript(kLevelScript, 1, 1));
    cApplication app;
    cStateGame level;
    ASSERT_TRUE(level.Init(&app));
    GameData& data = Data();
    ASSERT_EQ(data.Places.size(), 2u);
    EXPECT_TRUE(Has("help1"));
    // Behind the briefing the tutorial waits.
    EXPECT_EQ(PointerNow(), std::nullopt);
    CloseBriefing();

    EXPECT_EQ(PointerNow(), std::make_pair(710, 480));
    EXPECT_TRUE(Queued(1));
    CloseHelp();

    EXPECT_EQ(PointerNow(), std::make_pair(880, 230));
    data.MouseAuto = 3;
    EXPECT_EQ(PointerNow(), std::make_pair(300, 200));
    data.MouseAuto = -1;
    EXPECT_TRUE(Queued(2));
    FirstService();

    // Demolish the wash on the tutorial's plot: the Build button, the place, its first row, "Yes".
    EXPECT_EQ(PointerNow(), std::make_pair(220, 480));
    HudBuildButton();
    EXPECT_EQ(PointerNow(), std::make_pair(320, 390));
    // The tutorial's plot, with the wash standing on it, opens the place panel.
    ClickThePointer();
    ASSERT_TRUE(data.PlacePanelOpen);
    EXPECT_EQ(data.SelectedPlace, Story::Instance().FindPlace(2, 268, 492, 1));
    EXPECT_EQ(PointerNow(), std::make_pair(415, 560));
    EXPECT_TRUE(Queued(3));
    ClickThePointer();
    ASSERT_TRUE(data.ConfirmDialogOpen);
    EXPECT_EQ(PointerNow(), std::make_pair(kDualX + 78, kDualY + kDualHeight - 145));
    ClickThePointer();
    EXPECT_FALSE(data.ConfirmDialogOpen);
    EXPECT_EQ(Story::Instance().FindPlace(2, 268, 492, 1), -1);
    EXPECT_EQ(data.Fundaments[0].Value, -1);
    EXPECT_EQ(data.Money, 950);
    EXPECT_TRUE(Has("help4"));
    EXPECT_FALSE(Has("help3"));

    EXPECT_EQ(PointerNow(), std::make_pair(320, 390));
    ClickThePointer();
    ASSERT_TRUE(Has("help5"));
    EXPECT_TRUE(data.BuildListOpen);
    EXPECT_EQ(PointerNow(), std::make_pair(470, 570));
    EXPECT_TRUE(Queued(5));
    // The catalogue offers the wash again (the petrol place exists); the script grants a bonus for it.
    ClickThePointer();
    EXPECT_NE(Story::Instance().FindPlace(2, 268, 492, 1), -1);
    EXPECT_EQ(data.Money, 750);
    EXPECT_EQ(data.MyBonusCount(1), 1);
    EXPECT_FALSE(Has("help6"));
    ASSERT_TRUE(Has("help7"));

    EXPECT_EQ(PointerNow(), std::make_pair(280, 200));
    EXPECT_TRUE(Queued(7));
    const int petrol = Story::Instance().FindPlace(6, 180, 310, 1);
    ClickThePointer();
    ASSERT_TRUE(Has("help8"));
    EXPECT_EQ(data.SelectedPlace, petrol);
    EXPECT_EQ(PointerNow(), std::make_pair(410, 560));
    ClickThePointer();
    EXPECT_TRUE(data.PlaceHasUpgrade(petrol, 0));
    EXPECT_EQ(data.Places[static_cast<std::size_t>(petrol)].Personal, 4);
    EXPECT_EQ(data.Money, 650);
    ASSERT_TRUE(Has("help9"));

    EXPECT_EQ(PointerNow(), std::nullopt);
    EXPECT_TRUE(Queued(9));
    TakeQueueCar();
    EXPECT_EQ(PointerNow(), std::nullopt);
    EXPECT_FALSE(Queued(10));
}

TEST_F(TutorialTest, OnlyTheFirstCarrierLevelWithTheTutorialOnHasIt)
{
    struct Case {
        const char* what;
        int modus;
        int level;
        bool tutorial;
        bool pointer;
        bool message;
    };
    const Case cases[] = {
        {"carrier 1", 1, 1, true, true, true},
        {"tutorial off", 1, 1, false, true, false},
        {"carrier 2", 1, 2, true, false, false},
        {"mission 1", 2, 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameData();
        Scene::MenuManager::Instance().CreateMenus();
        Story::Instance().ClearFlags();
        Data().Modus = c.modus;
        Data().Level = c.level;
        Data().Tutorial = c.tutorial;
        Story::Instance().SetFlag("help7");
        EXPECT_EQ(PointerNow().has_value(), c.pointer);
        EXPECT_EQ(Queued(7), c.message);
    }
}

TEST_F(TutorialTest, PointerFollowsTheBuildListAndAnimates)
{
    Data().Modus = 1;
    Data().Level = 1;
    Story::Instance().SetFlag("help5");
    Data().BuildListOpen = true;
    EXPECT_EQ(PointerNow(), std::make_pair(470, 570));
    Data().BuildListOpen = false;
    EXPECT_EQ(PointerNow(), std::make_pair(320, 390));
    const std::wstring first = drawn.back().name;
    Step(40);
    GameFrame(5, 5);
    EXPECT_NE(drawn.back().name, first);
    EXPECT_EQ(Data().HelpPointerX, 320);
}

}  // namespace
