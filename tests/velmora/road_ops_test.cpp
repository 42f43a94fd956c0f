/*
 * Checks GameData's road traffic on a fresh instance per test. A spot counts as taken by a leaving
 * car (mode 1) of the same direction closer than 90 px on both axes. AddTransportFromStack uses
 * that check to move a new car along its slot path to the first free spot, except on vertical
 * paths and race levels. LeaveQueue frees one slot and drives its car out, and AddTransportToStack
 * sends a car along a slot path to the slot. The lane functions set up lanes and spawn waiting
 * road vehicles with random start delays, and InitMenuTraffic fills the start menu road by level.
 */
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/game_data.h"
#include "scripted_random.h"

namespace {

class RoadTest : public ::testing::Test {
protected:
    // A vehicle leaving the station (mode 1) standing at (x, y).
    void AddLeavingCar(int direction, float x, float y)
    {
        TransportRecord vehicle;
        vehicle.Mode = 1;
        vehicle.Direction = direction;
        vehicle.X = x;
        vehicle.Y = y;
        data->Transport.push_back(vehicle);
    }

    // Every test gets its own GameData, so vehicles, slots and lanes never carry over between
    // tests.
    std::unique_ptr<GameData> data = std::make_unique<GameData>();
};

TEST_F(RoadTest, ASpotIsTakenByALeavingCarCloserThan90PixelsBothWays)
{
    // The car's y of 300.7 makes the y cases differ from the x ones. In y, 210 is 90.7 away and
    // free, while 211 is only 89.7 away and taken. In x, 590 and 410 lie exactly 90 away and are
    // free.
    AddLeavingCar(1, 500.0f, 300.7f);
    struct Case {
        int direction, x, y;
        bool free;
    } cases[] = {
        {1, 500, 300, false}, {1, 589, 389, false}, {1, 590, 300, true},  // exactly 90 away in x does not block
        {1, 410, 300, true}, {1, 500, 210, true}, {1, 500, 211, false}, {9, 500, 300, true},  // another direction
    };
    for (const Case& c : cases)
        EXPECT_EQ(data->IsTransportSpotFree(c.direction, c.x, c.y), c.free) << c.x << "," << c.y;

    // Only leaving cars count.
    data->Transport[0].Mode = 5;
    EXPECT_TRUE(data->IsTransportSpotFree(1, 500, 300));
}

TEST_F(RoadTest, ALeavingCarJoinsTheRoadAtTheFirstFreeSpot)
{
    // On level 4 the new car searches its slot path for a free spot instead of starting at the
    // slot.
    data->Level = 4;
    data->AddStack(3, 700, 500, 7);
    data->SetStackPath(3, 100, 200, 300, 400);
    AddLeavingCar(3, 100.0f, 200.0f);  // blocks x 100..189
    // The path from (100, 200) to (300, 400) rises 1 px per px. The car at its start blocks up to
    // x 189, so the new car starts at x 190 and, following the slope, y 290. It becomes index 1,
    // behind the blocking car.
    const int vehicle = data->AddTransportFromStack(3, 3, 12);
    ASSERT_EQ(vehicle, 1);
    const TransportRecord& car = data->Transport[1];
    EXPECT_EQ(car.Mode, 1);
    EXPECT_EQ(car.AutoType, 12);
    EXPECT_EQ(car.Direction, 3);
    EXPECT_FALSE(car.Waiting);
    EXPECT_EQ(car.PathX, (std::vector<int> {190, 300}));
    EXPECT_EQ(car.PathY, (std::vector<int> {290, 400}));
    EXPECT_FLOAT_EQ(car.X, 190.0f);  // already at its start
    EXPECT_FLOAT_EQ(car.Y, 290.0f);

    // Nowhere free: the last position tried, short of the end.
    data->Transport.clear();
    // Four cars at x 100, 150, 200 and 250, each on the slope, block every x up to 339, beyond the
    // path's end at 300. The car ends 10 px short of that end, at (290, 390).
    for (int x = 100; x < 300; x += 50)
        AddLeavingCar(3, static_cast<float>(x), static_cast<float>(x + 100));
    data->AddTransportFromStack(3, 3, 12);
    EXPECT_EQ(data->Transport.back().PathX, (std::vector<int> {290, 300}));
    EXPECT_EQ(data->Transport.back().PathY, (std::vector<int> {390, 400}));
}

TEST_F(RoadTest, PathsAlongAnAxisAndRaceLevelsKeepTheirStart)
{
    data->Level = 4;
    data->AddStack(3, 700, 500, 7);
    AddLeavingCar(1, 100.0f, 200.0f);
    data->SetStackPath(3, 100, 200, 100, 600);  // vertical: no slope to follow
    // Although the leaving car stands right at the start (100, 200), the car on the vertical path
    // keeps that start.
    data->AddTransportFromStack(3, 1, 12);
    EXPECT_EQ(data->Transport.back().PathX, (std::vector<int> {100, 100}));
    EXPECT_EQ(data->Transport.back().PathY, (std::vector<int> {200, 600}));

    AddLeavingCar(1, 300.0f, 200.0f);
    data->SetStackPath(3, 300, 200, 100, 200);  // horizontal, leftwards
    // Leftwards the search runs towards smaller x: the car at (300, 200) blocks down to x 211, so
    // the start becomes 210.
    data->AddTransportFromStack(3, 1, 12);
    EXPECT_EQ(data->Transport.back().PathX, (std::vector<int> {210, 100}));
    EXPECT_EQ(data->Transport.back().PathY, (std::vector<int> {200, 200}));

    data->Level = 20;  // race: from the slot itself, with no search
    // On the race level the path begins at the slot's own position (700, 500) and ends at the
    // path's end (100, 200).
    data->AddTransportFromStack(3, 1, 12);
    EXPECT_EQ(data->Transport.back().PathX, (std::vector<int> {700, 100}));
    EXPECT_EQ(data->Transport.back().PathY, (std::vector<int> {500, 200}));

    // For an unknown slot id, both add functions return -1 and add no vehicle.
    const std::size_t count = data->Transport.size();
    EXPECT_EQ(data->AddTransportFromStack(99, 1, 12), -1);
    EXPECT_EQ(data->AddTransportToStack(99, 1, 12), -1);
    EXPECT_EQ(data->Transport.size(), count);
}

TEST_F(RoadTest, ExtremeCoordinatesFromAScriptNeitherOverflowNorWrap)
{
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // A car at the far left is 2^32 - 1 pixels from the far right, not 1.
    AddLeavingCar(1, static_cast<float>(kMin), 0.0f);
    EXPECT_TRUE(data->IsTransportSpotFree(1, kMax, 0));
    // INT_MIN + 89 is within 90 px of the car and stays taken.
    EXPECT_FALSE(data->IsTransportSpotFree(1, kMin + 89, 0));

    // A path across the whole int range rises by about half a pixel per pixel.
    data->Level = 4;
    data->AddStack(3, 700, 500, 7);
    data->SetStackPath(3, kMin, 0, kMax, kMax);
    // The slope is INT_MAX / (2^32 - 1), just under 0.5. Ninety px to the right of the blocking
    // car, the start has risen 44.99 px, which comes out as 44, and x stops at INT_MIN + 90
    // without overflowing.
    data->AddTransportFromStack(3, 1, 12);
    EXPECT_EQ(data->Transport.back().PathX, (std::vector<int> {kMin + 90, kMax}));
    EXPECT_EQ(data->Transport.back().PathY, (std::vector<int> {44, kMax}));
}

TEST_F(RoadTest, ALeavingCarFreesItsOwnSlotAndDrivesFromIt)
{
    // Two slots share an id; the car of the second one leaves.
    data->Level = 4;
    data->AddStack(3, 700, 500, 7);
    data->AddStack(3, 800, 550, 7);
    data->SetStackPath(3, 100, 200, 300, 400);
    // Slot 1 gets its own path start (400, 100) and end x 600, which differ from slot 0's path.
    data->Stacks[1].PathX1 = 400;
    data->Stacks[1].PathY1 = 100;
    data->Stacks[1].PathX2 = 600;
    data->Stacks[0].AutoType = 5;
    data->Stacks[1].AutoType = 6;

    // The third argument 6 matches slot 1's AutoType and becomes the car's AutoType. The call
    // returns the new vehicle's index 0, empties only slot 1 (AutoType -1) and places the car at
    // that slot's path start.
    const int vehicle = data->LeaveQueue(1, 3, 6);
    ASSERT_EQ(vehicle, 0);
    EXPECT_EQ(data->Stacks[0].AutoType, 5);  // the other car keeps waiting
    EXPECT_EQ(data->Stacks[1].AutoType, -1);
    const TransportRecord& car = data->Transport[0];
    EXPECT_EQ(car.AutoType, 6);
    EXPECT_EQ(car.PathX, (std::vector<int> {400, 600}));
    EXPECT_FLOAT_EQ(car.X, 400.0f);
    EXPECT_FLOAT_EQ(car.Y, 100.0f);

    // Whatever the script adds afterwards, the leaving car is where it should be.
    data->AddTransportToStack(3, 7, 8);
    EXPECT_FLOAT_EQ(data->Transport[0].X, 400.0f);

    // A slot index past the end or below zero returns -1, and the two vehicles from before remain.
    EXPECT_EQ(data->LeaveQueue(2, 3, 6), -1);
    EXPECT_EQ(data->LeaveQueue(-1, 3, 6), -1);
    EXPECT_EQ(data->Transport.size(), 2u);
}

TEST_F(RoadTest, ACarDrivesAlongTheSlotPathToTheSlot)
{
    // A first slot with another id puts the slot with id 5 at index 1.
    data->AddStack(4, 10, 20, 1);
    data->AddStack(5, 700, 500, 7);
    data->SetStackPath(5, 900, 300, 0, 0);
    data->Stacks[1].Arrived = true;
    // The car clears the slot's Arrived flag. It drives from the path start (900, 300) to the slot
    // itself at (700, 500), so the path's second point (0, 0) is not used.
    const int vehicle = data->AddTransportToStack(5, 7, 3);
    ASSERT_EQ(vehicle, 0);
    EXPECT_FALSE(data->Stacks[1].Arrived);
    const TransportRecord& car = data->Transport[0];
    EXPECT_EQ(car.Mode, 5);
    EXPECT_EQ(car.StackIndex, 1);
    EXPECT_EQ(car.Direction, 7);
    EXPECT_EQ(car.PathX, (std::vector<int> {900, 700}));
    EXPECT_EQ(car.PathY, (std::vector<int> {300, 500}));
    EXPECT_FLOAT_EQ(car.X, 900.0f);
    EXPECT_FLOAT_EQ(car.Y, 300.0f);
}

TEST_F(RoadTest, LanesAndTheirTraffic)
{
    // Two lanes share id 2. The setters and GetAutoBahnMoveStep act only on the first of them, and
    // an unknown id reads a move step of 3.
    data->AddAutoBahn(2, 0.5, 9);
    data->AddAutoBahn(2, 0.9, 1);
    data->SetAutoBahnPoints(2, 10, 20, 30, 40);
    data->SetAutoBahnSpeed(2, 0.25);
    data->SetAutoBahnMoveStep(2, 6);
    EXPECT_DOUBLE_EQ(data->AutoBahn[0].Speed, 0.25);
    EXPECT_EQ(data->AutoBahn[1].X1, 0);  // the first lane with the id
    EXPECT_EQ(data->GetAutoBahnMoveStep(2), 6);
    EXPECT_EQ(data->GetAutoBahnMoveStep(7), 3);
    EXPECT_EQ(data->AutoBahn[1].MoveStep, 2);

    // The test expects the spawned cars to take the registered car type 42.
    data->SetAutoSprite(42, 1, "bus");
    data->AutobahnDelay = 5;
    {
        // Draws inside this scope come from the script, 0 then 13. The scope ends them after the
        // call that spawns two vehicles on lane 2.
        ScopedRandomSequence draws({0, 13});
        data->AddTransportToAutobahn(2, 2);
    }
    // The second vehicle carries the first lane's direction 9 and its path. It waits to start and
    // belongs to no slot.
    ASSERT_EQ(data->Transport.size(), 2u);
    const TransportRecord& car = data->Transport[1];
    EXPECT_EQ(car.Mode, 0);
    EXPECT_EQ(car.AutoType, 42);
    EXPECT_EQ(car.Lane, 2);
    EXPECT_EQ(car.Direction, 9);
    EXPECT_TRUE(car.Waiting);
    EXPECT_EQ(car.StackIndex, -1);
    EXPECT_EQ(car.PathX, (std::vector<int> {10, 30}));
    EXPECT_EQ(car.PathY, (std::vector<int> {20, 40}));
    EXPECT_DOUBLE_EQ(data->Transport[0].StartDelay, 3.0);  // 13 % 5

    // A delay bound of 0 gives no delay; an unknown lane gives a vehicle without a path.
    data->AutobahnDelay = 0;
    data->AddTransportToAutobahn(8, 1);
    EXPECT_DOUBLE_EQ(data->Transport[2].StartDelay, 0.0);
    EXPECT_TRUE(data->Transport[2].PathX.empty());
    EXPECT_EQ(data->Transport[2].Direction, 0);
    // MoveVehicleToPathStart fails on an empty path (vehicle 2) and on an index past the end (3).
    // It succeeds for vehicle 0 and moves it to its first path point, x 10.
    EXPECT_FALSE(data->MoveVehicleToPathStart(2));
    EXPECT_FALSE(data->MoveVehicleToPathStart(3));
    EXPECT_TRUE(data->MoveVehicleToPathStart(0));
    EXPECT_FLOAT_EQ(data->Transport[0].X, 10.0f);

    // Without any car type the road vehicles carry no car.
    data->AutoTypes.clear();
    data->AddTransportToAutobahn(2, 1);
    EXPECT_EQ(data->Transport.back().AutoType, -1);
}

TEST_F(RoadTest, TheStartMenuRoadByLevel)
{
    // The extra entry shows that InitMenuTraffic replaces the list, since level 5 yields exactly
    // eight vehicles.
    data->MenuTraffic.emplace_back();
    data->Level = 5;
    data->InitMenuTraffic();
    ASSERT_EQ(data->MenuTraffic.size(), 8u);
    const TrafficRecord& first = data->MenuTraffic[0];
    EXPECT_EQ(first.Sprite, "sedan_0000");
    EXPECT_EQ(first.Direction, 1);
    EXPECT_FLOAT_EQ(first.X, 1144.0f);
    EXPECT_FLOAT_EQ(first.Y, 475.0f);
    EXPECT_EQ(first.Y2, 850);
    EXPECT_TRUE(first.Waiting);
    EXPECT_DOUBLE_EQ(first.StartDelay, 0.25);
    const TrafficRecord& last = data->MenuTraffic[7];
    EXPECT_EQ(last.Sprite, "lkwbio_09");
    EXPECT_EQ(last.Lane, 1);
    EXPECT_EQ(last.Direction, 9);
    EXPECT_FLOAT_EQ(last.X, 270.0f);
    EXPECT_EQ(last.X2, 1144);
    EXPECT_EQ(last.Y2, 395);

    // Level 19 yields a different road of five vehicles.
    data->Level = 19;
    data->InitMenuTraffic();
    ASSERT_EQ(data->MenuTraffic.size(), 5u);
    EXPECT_EQ(data->MenuTraffic[2].Sprite, "racer_0000");
    EXPECT_EQ(data->MenuTraffic[3].Sprite, "coupe_0002");
    EXPECT_FLOAT_EQ(data->MenuTraffic[3].Y, 460.0f);
    EXPECT_EQ(data->MenuTraffic[4].Direction, 1);
}

}  // namespace
