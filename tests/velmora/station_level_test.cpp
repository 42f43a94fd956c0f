// A small station level played headless from its own Lua script: cars drive in, are picked up and
// dropped on places, served, sent away by the exit or lose patience, and the road traffic loops.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "station_fixture.h"

namespace {

using testsupport::StationTest;

// The script keeps what it heard in the game's free counters, which the test reads.
constexpr const char* kLevelScript = R"lua(
local SEDAN, BUS = 3, 4
local PETROL, DIESEL = 6, 8
local skipped = 0

function on_init()
    Story:SetProcessTimeInStation(4.0)
    Story:SetProcessTimeInStack(1.0)
    Story:SetSpeedToFromStation(0.01)
    Story:SpeedAnimationProcess(0.05)
    Story:SetSpeedIcon(0.07)
    Story:SetAutobahnDelay(1)
    for _, car in ipairs({ { SEDAN, "sedan" }, { BUS, "bus" } }) do
        for _, direction in ipairs({ 1, 3, 7, 9 }) do
            Story:AddAuto(car[1], direction, string.format("%s_%04d", car[2], direction))
        end
        Story:SetAutoParameters(car[1], 0, 1, PETROL, 0)
    end
    Story:AddPlace(PETROL, "benzin_01", 1, 500, 0)
    Story:AddPlace(DIESEL, "diesel_01", 1, 600, 0)
    Story:SetOffsetForAuto(PETROL, 60, 40, 1)
    Story:SetOffsetForAuto(DIESEL, 60, 40, 1)
    Story:AddFundament(1, "plot_01", 1)
    for _, kind in ipairs({ PETROL, DIESEL }) do
        Story:SetReservoar(kind, 10)
        Story:SetResource(kind, 10)
    end
    Story:SetStackCoordinateAndDirection(1, 800, 200, 1)
    Story:SetPathCoordinate(1, 1000, 60, 600, 340)
    Story:SetOutXY(0, 720, 420)
    Story:SetOutPathX(0, 700, 900, 900, 700)
    Story:SetOutPathY(0, 400, 400, 500, 500)
    Story:SetOutPathDirection(0, 1)
    Story:SetAutoBahn(1, 0.01, 3)
    Story:SetAutoBahnPoints(1, 0, 100, 400, 300)
    Story:SetAutoBahnMoveStep(1, 4)
    Story:AddTransportToAutobahn(1, 1)
    Story:SetMoney(100)
end

function on_load()
    Story:CreateFundament(1, 200, 250, 1, PETROL)
    Story:CreatePlace(PETROL, 200, 250, 1, 1)
    Story:CreateFundament(1, 450, 250, 1, DIESEL)
    Story:CreatePlace(DIESEL, 450, 250, 1, 1)
    Story:SetPersonal(PETROL, 2)
end

function bring_car()
    Story:ClearTaskList(1)
    Story:AddToTaskList(1, PETROL)
    Story:AddToInput(1, 0, SEDAN)
    Story:PathInStack(1, 1, SEDAN)
end

function ok_work()
    Story:SaveCounter(0, Story:GetWorkingAuto())
    Story:SaveCounter(1, Story:GetWorkingPlace())
    Story:SaveCounter(2, Story:GetCurrentTask())
    Story:SaveCounter(3, Story:GetPlace())
    Story:SetMoney(Story:GetMoney() + 40)
end

function bad_work()
    Story:SaveCounter(4, Story:GetWorkingPlace())
    Story:SaveCounter(5, Story:GetPlace())
end

function on_skip_auto()
    skipped = skipped + 1
    Story:SaveCounter(6, skipped)
    Story:SaveCounter(7, Story:StackFree(1))
end
)lua";

constexpr int kSedan = 3;
constexpr int kPetrol = 6;
constexpr int kDiesel = 8;
// Inside the queue car's outline at the slot (800, 200), inside the outlines of the two places, and
// inside exit 0.
constexpr int kQueueCarX = 870;
constexpr int kQueueCarY = 270;
constexpr int kPetrolX = 300;
constexpr int kDieselX = 550;
constexpr int kPlaceY = 310;
constexpr int kExitX = 800;
constexpr int kExitY = 450;

class StationLevelTest : public StationTest {
protected:
    void SetUp() override
    {
        WriteStationAtlases();
        ASSERT_TRUE(RunLevelScript(kLevelScript, 1, 2));
        ASSERT_TRUE(Story::Instance().CallScriptFunction("on_load"));
        StartStation();
    }

    StackRecord& Slot() { return Data().Stacks.at(0); }

    // A car is sent to slot 1 and the frames run until it stands there.
    void BringCarToSlot()
    {
        ASSERT_TRUE(Story::Instance().CallScriptFunction("bring_car"));
        ASSERT_TRUE(FramesUntil([&] { return Slot().Arrived; }));
    }
};

TEST_F(StationLevelTest, CarDrivesInAlongItsPathAndStandsInItsSlot)
{
    ASSERT_TRUE(Story::Instance().CallScriptFunction("bring_car"));
    auto arriving = [] {
        return std::find_if(
            Data().Transport.begin(), Data().Transport.end(), [](const TransportRecord& v) { return v.Mode == 5; });
    };
    ASSERT_NE(arriving(), Data().Transport.end());
    EXPECT_FALSE(Slot().Arrived);
    // Every position lies on the line from the path's start (1000, 60) to the slot (800, 200).
    float lastX = 1000.0f;
    int frames = 0;
    while (arriving() != Data().Transport.end() && frames < 200) {
        const TransportRecord& car = *arriving();
        EXPECT_NEAR(car.Y, 60.0f + (car.X - 1000.0f) * -0.7f, 0.5f);
        EXPECT_LE(car.X, lastX);
        lastX = car.X;
        Frame(20);
        ++frames;
    }
    EXPECT_GT(frames, 20);
    EXPECT_TRUE(Slot().Arrived);
    EXPECT_EQ(Slot().AutoType, kSedan);
    // It fades in at its slot.
    const int alpha = Slot().Alpha;
    Frame(20);
    EXPECT_GT(Slot().Alpha, alpha);
    EXPECT_GE(DrawCount(L"sedan_0001.png"), 1);
}

TEST_F(StationLevelTest, CarPickedDroppedServedAndPaidOnTheRightPlace)
{
    BringCarToSlot();
    Press(kQueueCarX, kQueueCarY);
    EXPECT_EQ(Data().MouseAuto, kSedan);
    EXPECT_EQ(Slot().AutoType, -9);
    EXPECT_TRUE(Data().MouseAutoFromQueue);

    ReleaseAt(kPetrolX, kPlaceY);
    EXPECT_EQ(Data().MouseAuto, -1);
    EXPECT_EQ(Slot().AutoType, -1);
    ASSERT_EQ(Data().AutosInStation.size(), 1u);
    const StationAutoRecord& car = Data().AutosInStation[0];
    EXPECT_EQ(car.Place, PlaceIndex(kPetrol));
    EXPECT_TRUE(car.InService);
    EXPECT_EQ(car.X, 200 + 60);
    EXPECT_EQ(car.Y, 250 + 40);

    // Staff 2 serve in 4.0 / 2 seconds, counted from the release frame: done only once more than that
    // has passed.
    for (int elapsed = 20; elapsed <= 2000; elapsed += 20)
        Frame(20);
    EXPECT_EQ(EventCount("ok_work"), 0);
    EXPECT_GE(DrawCount(L"actionCommon_0000"), 1);
    Frame(20);
    EXPECT_EQ(EventCount("ok_work"), 1);
    EXPECT_EQ(Data().SaveCounter[0], kSedan);
    EXPECT_EQ(Data().SaveCounter[1], kPetrol);
    EXPECT_EQ(Data().SaveCounter[2], kPetrol);
    EXPECT_EQ(Data().SaveCounter[3], PlaceIndex(kPetrol));
    EXPECT_EQ(Data().Money, 140);
    // Its one task done, the car leaves the station on the next frame.
    Frame(20);
    EXPECT_TRUE(std::none_of(Data().AutosInStation.begin(), Data().AutosInStation.end(),
        [](const StationAutoRecord& c) { return c.AutoType != -1; }));
    EXPECT_EQ(EventCount("bad_work"), 0);
}

TEST_F(StationLevelTest, DropOnTheWrongPlaceGivesBadWork)
{
    BringCarToSlot();
    Press(kQueueCarX, kQueueCarY);
    ReleaseAt(kDieselX, kPlaceY);
    ASSERT_EQ(Data().AutosInStation.size(), 1u);
    EXPECT_EQ(Data().AutosInStation[0].Place, PlaceIndex(kDiesel));
    EXPECT_EQ(Data().AutosInStation[0].Task, -kPetrol);
    // Staff 1: 4 seconds, with the wrong-place animation meanwhile.
    ASSERT_TRUE(FramesUntil([&] { return EventCount("bad_work") == 1; }, 250));
    EXPECT_GE(DrawCount(L"wrong_0000"), 1);
    EXPECT_EQ(EventCount("ok_work"), 0);
    EXPECT_EQ(Data().SaveCounter[4], kDiesel);
    EXPECT_EQ(Data().SaveCounter[5], PlaceIndex(kDiesel));
    EXPECT_EQ(Data().Money, 100);
    EXPECT_TRUE(Data().AutosInStation.empty());
}

TEST_F(StationLevelTest, CarDroppedOnTheExitLeavesByItsPath)
{
    BringCarToSlot();
    Press(kQueueCarX, kQueueCarY);
    const std::size_t before = Data().Transport.size();
    ReleaseAt(kExitX, kExitY);
    EXPECT_EQ(EventCount("on_skip_auto"), 1);
    // The script hears of it once the slot is free again.
    EXPECT_EQ(Data().SaveCounter[7], 1);
    EXPECT_EQ(Slot().AutoType, -1);
    EXPECT_EQ(Data().MouseAuto, -1);
    ASSERT_EQ(Data().Transport.size(), before + 1);
    const TransportRecord& leaving = Data().Transport.back();
    EXPECT_EQ(leaving.Mode, 1);
    EXPECT_EQ(leaving.Direction, 1);
    EXPECT_EQ(leaving.PathX.back(), 600);
    EXPECT_EQ(leaving.PathY.back(), 340);
    // It drives to the path's end and is gone.
    ASSERT_TRUE(FramesUntil([&] {
        return std::none_of(
            Data().Transport.begin(), Data().Transport.end(), [](const TransportRecord& v) { return v.Mode == 1; });
    }));
}

TEST_F(StationLevelTest, CarOutOfPatienceLeavesAndTheScriptHearsOnSkipAuto)
{
    BringCarToSlot();
    // One point per second from 5: after five seconds the car gives up.
    ASSERT_TRUE(FramesUntil([&] { return EventCount("on_skip_auto") == 1; }, 400));
    EXPECT_EQ(Slot().AutoType, -1);
    EXPECT_EQ(Data().SaveCounter[7], 1);
    EXPECT_EQ(Data().WorkingAuto, kSedan);
    EXPECT_EQ(Data().CurrentTask, kPetrol);
    EXPECT_TRUE(std::any_of(
        Data().Transport.begin(), Data().Transport.end(), [](const TransportRecord& v) { return v.Mode == 1; }));
    EXPECT_GE(DrawCount(L"waitpatience1.png"), 1);
}

TEST_F(StationLevelTest, RoadVehiclesLoopAlongTheirLane)
{
    ASSERT_FALSE(Data().Transport.empty());
    const TransportRecord& lane = Data().Transport.front();
    EXPECT_EQ(lane.Mode, 0);
    ASSERT_TRUE(FramesUntil([&] { return Data().Transport.front().X > 300.0f; }));
    // At the lane's end it turns back to its start and drives again.
    ASSERT_TRUE(FramesUntil([&] { return Data().Transport.front().X < 50.0f; }));
    ASSERT_TRUE(FramesUntil([&] { return Data().Transport.front().X > 100.0f; }));
    EXPECT_EQ(Data().Transport.size(), 1u);
}

}  // namespace
