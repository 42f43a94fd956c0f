// Shipped levels on the real floor, station view and cars screen with the shipped atlases: a queue
// car picked up and dropped on the place of its first task is served there and the level's script
// pays for it; a race car clicked with its action brings race points.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/random.h"
#include "shipped_levels.h"
#include "station_fixture.h"

namespace {

using testsupport::StationTest;

const std::string kRoot = VELMORA_SOURCE_ROOT;

using testsupport::Level;

class ShippedStationTest : public StationTest, public ::testing::WithParamInterface<Level> {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        const fs::path here = folder.Path();
        fs::create_directories(here / "data/script/scene");
        fs::create_directory_symlink(kRoot + "/data/gui", here / "data/gui");
        fs::create_symlink(kRoot + "/data/script/scene/station.lua", here / "data/script/scene/station.lua");
        fs::create_directory_symlink(kRoot + "/data/script/scene/layout", here / "data/script/scene/layout");
        const auto [modus, level] = GetParam();
        GameRandom().Seed(testsupport::LevelSeed(GetParam()));
        ASSERT_TRUE(RunLevelScript(testsupport::ShippedScript(GetParam()), modus, level));
        ASSERT_TRUE(Story::Instance().CallScriptFunction("on_load"));
        StartStation();
    }
};

TEST_P(ShippedStationTest, AQueueCarDroppedOnItsPlaceIsServedAndPaid)
{
    ASSERT_TRUE(Story::Instance().CallScriptFunction("on_timer"));
    const StackRecord* car = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        for (const StackRecord& slot : Data().Stacks)
            if (slot.AutoType >= 0 && slot.Arrived)
                car = &slot;
        return car != nullptr;
    }));
    const int task = car->Tasks[0];
    const int place = PlaceIndex(task);
    ASSERT_GE(place, 0) << "no place for task " << task;
    const PlaceRecord& target = Data().Places[static_cast<std::size_t>(place)];
    ASSERT_EQ(target.OutlineCount, 5) << "the station view gave the place no outline";
    int x = 0, y = 0;
    for (int i = 0; i < 4; ++i) {
        x += target.OutlineX[static_cast<std::size_t>(i)];
        y += target.OutlineY[static_cast<std::size_t>(i)];
    }
    const int money = Data().Money;
    Press(car->X + 70, car->Y + 70);
    ASSERT_GE(Data().MouseAuto, 0) << "the queue car was not picked up";
    ReleaseAt(x / 4, y / 4);
    EXPECT_TRUE(FramesUntil([&] { return EventCount("ok_work") > 0; }, 1000));
    EXPECT_GT(Data().Money, money);
}

// A race level: a waiting race car clicked with the action of its first task leaves with its points,
// which the script counts towards the level's goal.
class ShippedRaceTest : public ShippedStationTest { };

TEST_P(ShippedRaceTest, ARaceCarGivenItsActionBringsRacePoints)
{
    ASSERT_TRUE(Story::Instance().CallScriptFunction("on_timer"));
    const StackRecord* car = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        for (const StackRecord& slot : Data().Stacks)
            if (slot.AutoType >= 0 && slot.Arrived)
                car = &slot;
        return car != nullptr;
    }));
    EXPECT_GT(car->RacePoints, 0);
    MoveMouse(car->X - 20, car->Y - 20);
    Data().SelectedTask = car->Tasks[0];
    Click();
    ASSERT_TRUE(Transport().HandleFormulaClick());
    EXPECT_TRUE(FramesUntil([&] { return EventCount("formula_points") > 0; }, 1000));
    EXPECT_GT(Story::Instance().GetMessageReal(28), 0);
}

std::string LevelName(const ::testing::TestParamInfo<Level>& info) { return testsupport::Name(info.param); }

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedStationTest,
    ::testing::Values(Level {1, 1}, Level {1, 7}, Level {1, 13}, Level {2, 1}, Level {2, 9}, Level {2, 16}), LevelName);
INSTANTIATE_TEST_SUITE_P(
    Shipped, ShippedRaceTest, ::testing::Values(Level {1, 19}, Level {1, 23}, Level {2, 21}), LevelName);

}  // namespace
