// Every shipped level started by the real game state (its level start, briefing pause and level
// minutes) from a program folder holding the shipped scripts: the level start keeps what the script
// declares, cars drive into the queue with a first task the station serves, and no handler fails.
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "app/loop/application.h"
#include "game/state_game.h"
#include "model/game_clock.h"
#include "screen_harness.h"
#include "shipped_levels.h"

namespace {

using testsupport::ScreenTest;

const std::string kRoot = VELMORA_SOURCE_ROOT;

using testsupport::Level;

std::string ReadShipped(const std::string& path)
{
    std::ifstream file(kRoot + "/" + path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class LevelGameStateTest : public ScreenTest, public ::testing::WithParamInterface<Level> {
protected:
    LevelGameStateTest()
    {
        GameClock::Instance().SetTime(0, 0);
        GameClock::Instance().SecondAccumulator = 0.0f;
        for (const char* shared : {"station.lua", "layout/snow.lua", "layout/desert.lua", "layout/village.lua",
                 "layout/formula1920.lua", "layout/formula2122.lua", "layout/formula2324.lua"}) {
            const std::string path = std::string("data/script/scene/") + shared;
            folder.Write(path, ReadShipped(path));
        }
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            state.Update(&app);
            Step(16);
        }
    }

    cApplication app;
    cStateGame state;
};

TEST_P(LevelGameStateTest, StartsAndBringsServableCars)
{
    const auto [modus, level] = GetParam();
    ASSERT_TRUE(WriteLevelScript(testsupport::ShippedScript(GetParam()), modus, level));
    ASSERT_TRUE(state.Init(&app));
    EXPECT_GT(Data().Money, 0);
    EXPECT_GT(Data().TimeForLevel, 0);
    if (level < 19) {  // race cars are never dragged to an exit
        EXPECT_NE(Data().OutPathX[0][0], 0);
    }

    // The briefing closed, ten seconds of play: ten level minutes.
    Data().ShowTask = false;
    Data().BriefingModal = 0;
    Data().SetPause(false);
    Frames(630);
    EXPECT_GE(Data().CurrTime, 9);
    EXPECT_GE(static_cast<int>(std::count(scriptEvents.begin(), scriptEvents.end(), "on_timer")), 9);

    EXPECT_FALSE(Data().Places.empty()) << "no station";
    int cars = 0;
    for (const StackRecord& slot : Data().Stacks) {
        if (slot.AutoType < 0)
            continue;
        ++cars;
        const int task = slot.Tasks[0];
        const bool served
            = std::any_of(Data().Places.begin(), Data().Places.end(), [&, level = level](const PlaceRecord& p) {
                  return p.Type == task || (level >= 19 && p.Type >= 25 && p.Type <= 27);
              });
        EXPECT_TRUE(served) << "task " << task;
    }
    EXPECT_GT(cars, 0);
    for (const std::wstring& line : log.lines) {
        EXPECT_EQ(line.find(L"###error###"), std::wstring::npos) << plat::WideToUtf8(line);
        EXPECT_EQ(line.find(L"No level script"), std::wstring::npos) << plat::WideToUtf8(line);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelGameStateTest, ::testing::ValuesIn(testsupport::AllLevels()),
    [](const ::testing::TestParamInfo<Level>& info) { return testsupport::Name(info.param); });

}  // namespace
