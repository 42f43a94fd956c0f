// Plays the sample level script (scripts/level_setup_sample.lua), the template of the game's level
// scripts, through the level-script runner as the game state and the cars screen would.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/frame_timer.h"
#include "app/random.h"
#include "model/game_clock.h"
#include "plat/clock.h"
#include "plat/text.h"
#include "story_api_fixture.h"

namespace {

std::string ReadSample()
{
    std::ifstream file(VELMORA_TEST_SCRIPTS "/level_setup_sample.lua", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class SampleLevelTest : public StoryApiTest {
protected:
    SampleLevelTest()
    {
        const std::string script = ReadSample();
        EXPECT_FALSE(script.empty());
        m_dir.Write(plat::WideToUtf8(Story::LevelScriptPath(1, 7)), script);
        m_data.Modus = 1;
        m_data.Level = 7;
        m_data.Workplace = 2;
        GameRandom().Seed(7);
        FrameTimer::Instance().Init();
    }

    // The level start: the script runs, on_init, then on_load (carrier level 7 builds its station).
    void StartLevel()
    {
        m_story.StartLevelScript();
        m_story.CallOnLoad();
    }
    // Frames of the game state until the clock raises "new_minute", which calls on_timer.
    void RunToNextMinute()
    {
        for (int frame = 0; frame < 200 && !m_story.FlagPresent("new_minute"); ++frame) {
            m_gameClock.Update();
            m_clock->AdvanceMicros(16667);
            FrameTimer::Instance().Update();
        }
        ASSERT_TRUE(m_story.FlagPresent("new_minute"));
        m_story.RemoveFlag("new_minute");
        EXPECT_TRUE(m_story.CallScriptFunction("on_timer"));
    }
    // The cars screen's service result for the car in a queue slot, at the place of its first task.
    void ServeFirstTask(const StackRecord& slot)
    {
        const int task = slot.Tasks[0];
        const auto place = std::find_if(
            m_data.Places.begin(), m_data.Places.end(), [task](const PlaceRecord& p) { return p.Type == task; });
        ASSERT_NE(place, m_data.Places.end()) << "no place for task " << task;
        m_data.WorkingAuto = slot.AutoType;
        m_data.WorkingPlace = place->Type;
        m_data.CurrentTask = task;
        m_data.EventX = place->X + place->ServiceDX + 20;
        m_data.EventY = place->Y + place->ServiceDY - 40;
        EXPECT_TRUE(m_story.CallScriptFunction("ok_work"));
    }
    // Nothing the script did was an error.
    void ExpectNoScriptErrors()
    {
        for (const std::wstring& line : Messages()) {
            EXPECT_EQ(line.find(L"###error###"), std::wstring::npos) << plat::WideToUtf8(line);
            EXPECT_EQ(line.find(L"Running level script"), std::wstring::npos) << plat::WideToUtf8(line);
        }
    }

    plat::ScopedManualClock m_clock;
    GameClock m_gameClock {m_data, m_story};
};

}  // namespace

TEST_F(SampleLevelTest, OnInitDeclaresTheLevel)
{
    m_story.StartLevelScript();
    EXPECT_DOUBLE_EQ(m_data.ProcessTimeInStation, 3.0);
    EXPECT_DOUBLE_EQ(m_data.ProcessTimeInStack, 6.0);
    EXPECT_GT(m_data.SpeedToFromStation, 0.0);
    EXPECT_GT(m_data.SpeedIcon, 0.0f);
    EXPECT_EQ(m_data.TimeForLevel, 300);
    EXPECT_EQ(m_data.AutobahnDelay, 5);

    ASSERT_EQ(m_data.AutoTypes.size(), 2u);
    for (const AutoType& car : m_data.AutoTypes) {
        for (const std::string& sprite : car.Sprites)
            EXPECT_FALSE(sprite.empty()) << car.Id;
        EXPECT_EQ(car.SpecialPlaceType, 0);
    }
    EXPECT_EQ(m_data.GetAutoSprite(4, 9), "buswhite_0009");
    EXPECT_EQ(m_data.PlaceTypes.size(), 4u);
    EXPECT_EQ(m_data.NumberForBuildCount, 3);
    EXPECT_EQ(m_data.Upgrades.size(), 2u);
    for (int kind : {2, 6, 8}) {
        EXPECT_GT(m_data.Reservoar[kind], 0) << kind;
        EXPECT_EQ(m_data.Resource[kind], m_data.Reservoar[kind]) << kind;
    }
    ASSERT_EQ(m_data.Stacks.size(), 2u);
    EXPECT_EQ(m_data.Stacks[0].Id, 1);
    for (int exit : {0, 1}) {
        EXPECT_NE(m_data.OutPathX[exit][0], 0) << exit;
        EXPECT_EQ(m_data.OutPathSet[exit], 1) << exit;
    }
    ASSERT_EQ(m_data.AutoBahn.size(), 1u);
    EXPECT_EQ(m_data.AutoBahn[0].Lane, 1);
    EXPECT_EQ(m_data.Transport.size(), 3u);
    EXPECT_TRUE(m_data.MessageStatus[0]);
    EXPECT_EQ(m_data.MessageTarget[0], 10);
    EXPECT_EQ(m_data.EffectTypes.size(), 3u);
    EXPECT_EQ(m_data.Bonuses.size(), 1u);
    EXPECT_EQ(m_data.Money, 1000);
    EXPECT_TRUE(m_data.Places.empty());  // the station comes with on_load
    ExpectNoScriptErrors();
}

TEST_F(SampleLevelTest, OnLoadBuildsTheStationOnItsPlots)
{
    StartLevel();
    // Office, petrol and diesel, and a palm overlay.
    ASSERT_EQ(m_data.Places.size(), 4u);
    for (const PlaceRecord& place : m_data.Places) {
        if (place.Type >= 100)
            continue;
        EXPECT_FALSE(place.Texture.empty()) << place.Type;
        EXPECT_GT(place.Value, 0) << place.Type;
        const bool onPlot = std::any_of(m_data.Fundaments.begin(), m_data.Fundaments.end(), [&](const auto& plot) {
            return plot.X == place.X && plot.Y == place.Y && plot.Direction == place.Direction
                && plot.Value == place.Type;
        });
        EXPECT_TRUE(onPlot) << place.Type;
        if (place.Type != 1) {
            EXPECT_NE(place.ServiceDX, 0) << place.Type;  // the office serves no car
        }
    }
    EXPECT_EQ(m_data.Fundaments.size(), 4u);          // one plot is free
    EXPECT_EQ(m_story.FindPlace(6, 268, 492, 1), 3);  // sorted by y: palm, office, diesel, petrol
    EXPECT_EQ(m_data.Price[6], 40);
    EXPECT_EQ(m_data.Boden.size(), 1u);
    ExpectNoScriptErrors();
}

TEST_F(SampleLevelTest, PlaysToItsGoal)
{
    StartLevel();
    m_data.Paused = false;

    // The first game minute fills both queue slots; each car drives in along its slot's path.
    RunToNextMinute();
    EXPECT_EQ(m_data.CurrTime, 1);
    m_story.DeliverFlagEvent();  // "new_minute" never reaches on_story_flag
    EXPECT_TRUE(m_data.LastStoryFlag.empty());
    for (const StackRecord& slot : m_data.Stacks) {
        ASSERT_NE(slot.AutoType, -1) << slot.Id;
        EXPECT_EQ(slot.Tasks[0], m_story.GetBakAuto(slot.AutoType)) << slot.Id;
    }
    const auto arriving = std::count_if(m_data.Transport.begin(), m_data.Transport.end(),
        [](const TransportRecord& vehicle) { return vehicle.Mode == 5; });
    EXPECT_EQ(arriving, 2);

    // A service pays its price and uses stock, moves the goal bar and shows the result effect.
    const StackRecord first = m_data.Stacks[0];
    const int task = first.Tasks[0];
    const int moneyBefore = m_data.Money;
    ServeFirstTask(first);
    EXPECT_EQ(m_data.Money, moneyBefore + (task == 8 ? 45 : 40));
    EXPECT_EQ(m_data.Resource[task], 39);
    EXPECT_EQ(m_data.MessageReal[0], 1);
    EXPECT_EQ(m_data.MessageTarget[0], 10);
    ASSERT_EQ(m_data.MyEffects.size(), 1u);
    EXPECT_EQ(m_data.MyEffects[0].Kind, 1);
    EXPECT_EQ(m_data.MyEffects[0].X, m_data.EventX);

    EXPECT_TRUE(m_story.CallScriptFunction("on_level_finish"));
    EXPECT_FALSE(m_data.LevelState);

    // A low-stock hint clicked by the player refills the stock.
    m_story.SetFlag(task == 8 ? "need diesel" : "need benzin");
    m_story.DeliverFlagEvent();
    EXPECT_EQ(m_data.Resource[task], 40);
    EXPECT_TRUE(m_story.FlagPresent(task == 8 ? "diesel here" : "benzin here"));
    EXPECT_FALSE(m_story.FlagPresent(task == 8 ? "need diesel" : "need benzin"));

    // Nine more services reach the goal; every fifth grants a bonus item.
    for (int i = 0; i < 9; ++i)
        ServeFirstTask(first);
    EXPECT_EQ(m_data.MessageReal[0], 10);
    EXPECT_EQ(m_data.MyBonuses.size(), 2u);
    EXPECT_TRUE(m_story.CallScriptFunction("on_level_finish"));
    EXPECT_TRUE(m_data.LevelState);
    EXPECT_FALSE(m_story.FlagPresent("bad condition"));
    EXPECT_EQ(m_data.CarrierAwards[2][2], 1);
    EXPECT_TRUE(m_data.AwardPending);

    // The next minute brings no car: both slots are still taken.
    const int transportBefore = static_cast<int>(m_data.Transport.size());
    RunToNextMinute();
    EXPECT_EQ(static_cast<int>(m_data.Transport.size()), transportBefore);
    EXPECT_TRUE(m_story.CallScriptFunction("on_leave"));
    ExpectNoScriptErrors();
}

TEST_F(SampleLevelTest, TooManyLostCarsLoseTheLevel)
{
    StartLevel();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(m_story.CallScriptFunction("on_skip_auto"));
    EXPECT_TRUE(m_story.CallScriptFunction("on_level_finish"));
    EXPECT_FALSE(m_data.LevelState);
    EXPECT_TRUE(m_story.CallScriptFunction("on_skip_auto"));
    EXPECT_TRUE(m_story.CallScriptFunction("on_level_finish"));
    EXPECT_TRUE(m_story.FlagPresent("bad condition"));
    EXPECT_TRUE(m_data.LevelState);
    EXPECT_EQ(m_data.CarrierAwards[2][2], 0);
    ExpectNoScriptErrors();
}
