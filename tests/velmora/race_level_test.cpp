// A race level played headless from its own Lua script through the game state and the screen manager:
// race cars arrive by road, a pit's task dropped on a car runs for its time and earns the car's points,
// the standings move each minute, a pit upgrade is bought with bonus items on the race HUD, and the won
// level saves the progress and the team standings.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/loop/application.h"
#include "app/ui/gui_vocabulary.h"
#include "game/state_game.h"
#include "model/game_clock.h"
#include "scene/menu_manager.h"
#include "screen_harness.h"

namespace {

using testsupport::AtlasImage;
using testsupport::ScreenTest;

// A fuel pit, one queue slot reached by road, three cars to serve; each served car brings a bonus item
// and the next round.
constexpr const char* kRaceScript = R"lua(
local RACER = 30
served = 0
points = 0
function on_init()
    Story:SetTimeForLevel(60)
    Story:MaxPoints(10)
    Story:SetSpeedForPoints(100.0)
    Story:SetProcessTimeInStation(2.0)
    Story:SetSpeedToFromStation(0.05)
    for _, direction in ipairs({ 1, 3, 7, 9 }) do
        Story:AddAuto(RACER, direction, string.format("racer_%04d", direction))
    end
    Story:AddPlace(25, "pit_fuel", 7, 0, 0)
    Story:SetStackCoordinateAndDirection(1, 800, 200, 1)
    Story:SetPathCoordinate(1, 1000, 60, 600, 340)
    Story:AddUpgrade(25, 1, 0, 0, 2, 0)
    Story:AddBonus(1, "bonus1", 0, 0)
end
function on_load()
    Story:CreatePlace(25, 200, 250, 7, 1)
end
function on_timer()
    if Story:StackFree(1) == 1 then
        Story:ClearTaskList(1)
        Story:AddToTaskList(1, 6)
        Story:AddToInput(1, 0, RACER)
        Story:PathInStack(1, 1, RACER)
    end
end
function formula_points()
    served = served + 1
    points = points + Story:GetCurrentPoints()
    Story:AddMyBonus(1, 0)
    Story:SetRound(served)
end
function on_level_finish()
    if served >= 3 then Story:SetState(1) end
end
)lua";

constexpr int kFrameMs = 20;
constexpr int kLevel = 20;
constexpr int kHudY = 768 - 158;
// Over the car in slot 1 at (800, 200), drawn 70 pixels up and left on race levels.
constexpr int kCarX = 780;
constexpr int kCarY = 170;

// A mouse whose left button the test holds down.
struct HoldingMouse : testsupport::SettableMouse {
    bool held = false;
    bool IsButtonDown(MouseButton button) override { return button == 0 && held; }
};

class RaceLevelTest : public ScreenTest {
protected:
    void SetUp() override
    {
        std::vector<AtlasImage> cars;
        for (const wchar_t* direction : {L"0001", L"0003", L"0007", L"0009"})
            cars.push_back({std::wstring(L"racer_") + direction + L".png", 140, 120});
        WriteAtlas("menu_transport", cars);
        WriteAtlas("menu_submenu",
            {{L"menue_big.png", 1024, 158}, {L"menue_button_kurz_off.png", 155, 35},
                {L"menue_button_kurz_over2.png", 155, 35}, {L"menue_auswahlfeld_over_x.png", 96, 95},
                {L"menue_baufeld_x.png", 96, 95}, {L"bonus1.png", 20, 20}});
        for (int n = 0; n < GuiVocabulary::kEntryCount; ++n)
            GuiVocabulary::Instance().Set(n, L"v" + std::to_wstring(n));
        GameClock::Instance().SetTime(0, 0);
        GameClock::Instance().SecondAccumulator = 0.0f;
        Data().SetVocabularySource(&GuiVocabulary::Instance());
        Scene::MenuManager::Instance().CreateMenus();
        ASSERT_TRUE(WriteLevelScript(kRaceScript, 1, kLevel));
        ASSERT_TRUE(state.Init(&app));
        // The briefing closed: the race starts.
        Data().ShowTask = false;
        Data().BriefingModal = 0;
        Data().SetPause(false);
    }
    void TearDown() override { GuiVocabulary::Instance().Clear(); }

    void Frame()
    {
        state.Update(&app);
        Data().ConsumeClick();
        Step(kFrameMs);
    }
    template <class Condition> bool FramesUntil(Condition condition, int most = 3000)
    {
        for (int i = 0; i < most; ++i) {
            if (condition())
                return true;
            Frame();
        }
        return condition();
    }
    int Count(const std::string& event) const
    {
        return static_cast<int>(std::count(scriptEvents.begin(), scriptEvents.end(), event));
    }
    const StackRecord& Slot() const { return Data().Stacks.at(0); }

    // The fuel pit's task dropped on the waiting car (the station view sets the task when the pit is
    // pressed; the button comes up over the car), then the action's frames until the car is gone.
    void ServeCar()
    {
        ASSERT_TRUE(FramesUntil([&] { return Slot().AutoType >= 0 && Slot().Arrived; }));
        const int before = Count("formula_points");
        Data().SelectedTask = 6;
        MoveMouse(kCarX, kCarY);
        Frame();
        MoveMouse(0, 0);
        ASSERT_TRUE(Slot().RaceAction);
        ASSERT_TRUE(FramesUntil([&] { return Count("formula_points") > before; }));
    }

    cApplication app;
    cStateGame state;
};

TEST_F(RaceLevelTest, CarsArriveArePittedEarnPointsBuyAnUpgradeAndTheWonRaceSavesTheStandings)
{
    ASSERT_EQ(Data().Teams.size(), 12u);
    EXPECT_TRUE(Data().RatingsOpen);
    EXPECT_EQ(Data().Mesto, 10);  // until the first standings update; the player's team is 11th

    // The first minute brings a car by road; the standings update with it.
    ASSERT_TRUE(FramesUntil([&] { return Slot().Arrived; }));
    EXPECT_EQ(Slot().RacePoints, 10);
    const auto player
        = std::find_if(Data().Teams.begin(), Data().Teams.end(), [](const TeamRecord& t) { return t.IsPlayer; });
    ASSERT_NE(player, Data().Teams.end());
    EXPECT_EQ(Data().Mesto, player->Position);

    // The pit action takes the level's service time (2 s with one staff), then the car leaves with its
    // points.
    Data().SelectedTask = 6;
    MoveMouse(kCarX, kCarY);
    Frame();
    MoveMouse(0, 0);
    EXPECT_EQ(Count("ok_formula"), 1);
    ASSERT_TRUE(Slot().RaceAction);
    for (int ms = 0; ms < 1800; ms += kFrameMs)
        Frame();
    EXPECT_EQ(Count("formula_points"), 0);
    ASSERT_TRUE(FramesUntil([&] { return Count("formula_points") == 1; }, 50));
    EXPECT_EQ(Data().MyBonusCount(1), 1);
    EXPECT_EQ(Data().Round, 1);
    ServeCar();
    EXPECT_EQ(Data().MyBonusCount(1), 2);

    // The race HUD's upgrade button, then the fuel pit's offer bought with the two items.
    MoveMouse(238, kHudY - 2);
    Click();
    Frame();
    ASSERT_TRUE(Data().UpgradePanelOpen);
    EXPECT_TRUE(Data().IsPaused());
    MoveMouse(100, kHudY + 60);
    Click();
    Frame();
    EXPECT_TRUE(Data().HasUpgrade(25, 0));
    EXPECT_EQ(Data().MyBonusCount(1), 0);
    // Back to the ratings, and the race goes on.
    MoveMouse(33, kHudY - 2);
    Click();
    Frame();
    MoveMouse(0, 0);
    EXPECT_TRUE(Data().RatingsOpen);
    EXPECT_FALSE(Data().IsPaused());

    // The third car wins the race: the highscores open and the standings are saved for level 21.
    ServeCar();
    ASSERT_TRUE(FramesUntil([&] { return Data().LevelEndPhase == 2; }));
    EXPECT_TRUE(Data().ShowHigh);
    EXPECT_EQ(Data().CarrierProgress, kLevel + 1);
    EXPECT_EQ(Data().ProfileCarrier[static_cast<std::size_t>(Data().Workplace)], kLevel + 1);
    // The standings of level 21 read back as they were saved.
    std::vector<std::wstring> names;
    for (const TeamRecord& team : Data().Teams)
        names.push_back(team.Name);
    Data().Teams.clear();
    Data().LoadTeams(kLevel + 1);
    ASSERT_EQ(Data().Teams.size(), 12u);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(Data().Teams[i].Name, names[i]);
}

// Whatever place the player clicks on a race track, the race goes on: the office and each decoration
// (grandstand, flowerbed) open their place panel, which names the office only (a race level names no kind
// above the pits'), the bar's Ratings closes it, and afterwards the fuel pit still takes a press that
// chooses its action.
TEST_F(RaceLevelTest, AnyPlaceClickedLeavesTheBarWorkingAndThePitsTakingPresses)
{
    WriteAtlas("menu_over_formula1922",
        {{L"menu.png", 1024, 768}, {L"plot_on.png", 200, 100}, {L"office_on.png", 150, 120},
            {L"office_over.png", 150, 120}, {L"stand_on.png", 150, 120}, {L"stand_over.png", 150, 120},
            {L"flowers_on.png", 150, 120}, {L"flowers_over.png", 150, 120}, {L"pit_fuel_on.png", 150, 120},
            {L"pit_fuel_over.png", 150, 120}});
    struct Kind {
        int type;
        const char* texture;
        int x;
    };
    const Kind kinds[] = {{1, "office", 50}, {31, "stand", 260}, {29, "flowers", 470}, {25, "pit_fuel", 680}};
    Data().AddFundamentType(1, "plot", 7);
    for (const Kind& kind : kinds) {
        Data().AddPlaceType(kind.type, kind.texture, 7, 0, 0);
        Data().CreateFundament(1, kind.x, 350, 7, kind.type);
        Data().CreatePlace(kind.type, kind.x, 350, 7, 1);
    }
    Frame();  // the station view opens and outlines the places on their plots
    // The button goes down over (x, y) and is held for a frame; let go over nothing, it drops a chosen action.
    HoldingMouse holding;
    g_mouse = &holding;
    const auto press = [&](int x, int y) {
        holding.SetPosition(x, y);
        holding.held = true;
        Frame();
        Frame();
    };
    const auto letGo = [&] {
        holding.SetPosition(0, 0);
        holding.held = false;
        Frame();
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.texture);
        press(kind.x + 75, 350 + 55);
        const bool pit = kind.type == 25;
        EXPECT_EQ(Data().ShowBuild, !pit);
        EXPECT_EQ(Data().PlacePanelOpen, !pit);
        EXPECT_EQ(Data().SelectedTask, pit ? 6 : -1);
        letGo();
        if (!pit) {
            render.texts.clear();
            Frame();
            EXPECT_EQ(TextAt(L"v" + std::to_wstring(48 + kind.type), 8, 768 - 135) != nullptr, kind.type == 1);
        }

        holding.SetPosition(23 + 10, kHudY - 12 + 10);  // Ratings
        Click();
        Frame();
        EXPECT_TRUE(Data().RatingsOpen);
        EXPECT_FALSE(Data().ShowBuild);
        EXPECT_FALSE(Data().IsPaused());

        press(680 + 75, 350 + 55);  // the fuel pit
        EXPECT_EQ(Data().SelectedTask, 6);
        letGo();
        EXPECT_EQ(Data().SelectedTask, -1);
    }
}

}  // namespace
