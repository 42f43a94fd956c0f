// The cars screen's rules at their edges: road paths of every shape, lane start gaps and steps, the
// pause, service times and results, patience, what can be dropped where, and odd script data.
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "game/state_game.h"
#include "model/game_ids.h"
#include "station_fixture.h"

namespace {

using testsupport::StationTest;

constexpr int kSedan = 3;
constexpr int kPetrol = 6;
constexpr int kDiesel = 8;

class CarsScreenTest : public StationTest {
protected:
    void SetUp() override
    {
        WriteStationAtlases();
        BuildSmallStation();
        StartStation();
    }

    // A lane vehicle of lane 1..10 on a path of two points, already started.
    static TransportRecord& AddLaneVehicle(int lane, int x1, int y1, int x2, int y2, int direction = 3)
    {
        TransportRecord vehicle;
        vehicle.Mode = 0;
        vehicle.Lane = lane;
        vehicle.Direction = direction;
        vehicle.AutoType = kSedan;
        vehicle.PathX = {x1, x2};
        vehicle.PathY = {y1, y2};
        vehicle.X = static_cast<float>(x1);
        vehicle.Y = static_cast<float>(y1);
        Data().Transport.push_back(vehicle);
        return Data().Transport.back();
    }
    static void AddLane(int lane, int step)
    {
        Data().AddAutoBahn(lane, 0.01, 3);
        Data().SetAutoBahnMoveStep(lane, step);
    }
};

TEST_F(CarsScreenTest, LaneVehiclesFollowPathsOfEveryShapeAndLoop)
{
    struct Case {
        const char* shape;
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {"diagonal", 0, 100, 400, 300},
        {"vertical", 300, 100, 300, 500},
        {"horizontal", 100, 400, 600, 400},
        {"ends equal", 250, 250, 250, 250},
    };
    AddLane(1, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Data().Transport.clear();
        AddLaneVehicle(1, c.x1, c.y1, c.x2, c.y2);
        bool arrived = false;
        for (int tick = 0; tick < 400 && !arrived; ++tick) {
            Transport().MoveRoadVehicles(1);
            const TransportRecord& v = Data().Transport.front();
            ASSERT_TRUE(std::isfinite(v.X) && std::isfinite(v.Y));
            // It stays within the box of its path.
            EXPECT_GE(v.X, std::min(c.x1, c.x2) - 8.0f);
            EXPECT_LE(v.X, std::max(c.x1, c.x2) + 8.0f);
            EXPECT_GE(v.Y, std::min(c.y1, c.y2) - 8.0f);
            EXPECT_LE(v.Y, std::max(c.y1, c.y2) + 8.0f);
            arrived = v.Waiting;
        }
        // Arrived: back at the start, waiting for its next run.
        EXPECT_TRUE(arrived);
        EXPECT_EQ(Data().Transport.front().X, static_cast<float>(c.x1));
        EXPECT_EQ(Data().Transport.front().Y, static_cast<float>(c.y1));
    }
}

// The heading of a line in degrees, 0 to 360; a vertical line (no x difference) is 90 whichever way it runs.
TEST_F(CarsScreenTest, HeadingOfALineAndNinetyForAVerticalOne)
{
    struct Case {
        const char* what;
        float ax, ay, bx, by;
        float heading;
    };
    for (const Case& c : {Case {"right", 100, 100, 200, 100, 0}, Case {"down the screen", 100, 100, 100, 200, 90},
             Case {"up the screen", 100, 200, 100, 100, 90}, Case {"left", 200, 100, 100, 100, 180},
             Case {"up and left", 200, 200, 100, 100, 225}, Case {"no length", 100, 100, 100, 100, 90}}) {
        Transport().ComputeHeading(c.ax, c.ay, c.bx, c.by);
        EXPECT_FLOAT_EQ(Transport().Heading, c.heading) << c.what;
    }
}

TEST_F(CarsScreenTest, VehiclesWithoutAPathStandStillAndAreNotDrawn)
{
    TransportRecord& lonely = AddLaneVehicle(1, 0, 0, 0, 0);
    lonely.PathX = {40};
    lonely.PathY = {40};
    AddLane(1, 4);
    drawn.clear();
    for (int i = 0; i < 20; ++i)
        Frame(20);
    EXPECT_EQ(Data().Transport.front().X, 0.0f);
    EXPECT_EQ(DrawCount(L"sedan_0003.png"), 0);
}

TEST_F(CarsScreenTest, WaitingVehicleStartsOnlyWith120PixelsClearAhead)
{
    AddLane(1, 2);
    for (const auto& [gap, starts] : {std::pair {119, false}, std::pair {120, true}}) {
        SCOPED_TRACE(gap);
        Data().Transport.clear();
        // Both drive up the screen (direction 9) from the same start; the first is gap pixels ahead.
        AddLaneVehicle(1, 100, 600, 500, 100, 9).Y = static_cast<float>(600 - gap);
        TransportRecord& waiting = AddLaneVehicle(1, 100, 600, 500, 100, 9);
        waiting.Waiting = true;
        waiting.StartDelay = 0.0;
        EXPECT_EQ(Transport().IsLaneClear(1, 9, 100, 600), starts);
    }
}

TEST_F(CarsScreenTest, StepPerTickByLaneAndLevel)
{
    struct Case {
        int level;
        int lane;
        float step;
    };
    // Lane 10 moves 2 whatever its step; race levels move 4.
    const Case cases[] = {{2, 3, 7.0f}, {2, 10, 2.0f}, {20, 3, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lane);
        Data().Level = c.level;
        Data().AutoBahn.clear();
        Data().Transport.clear();
        AddLane(c.lane, 7);
        AddLaneVehicle(c.lane, 100, 400, 900, 400);
        Transport().MoveRoadVehicles(c.lane);
        EXPECT_EQ(Data().Transport.front().X, 100.0f + c.step);
    }
}

TEST_F(CarsScreenTest, PausedNothingMovesButEverythingIsDrawn)
{
    AddLane(1, 4);
    AddLaneVehicle(1, 0, 100, 400, 300);
    PutCarInSlot(0, kSedan, kPetrol);
    PutCarAtPlace(PlaceIndex(kPetrol), kSedan, {kPetrol});
    Data().SetPause(true);
    drawn.clear();
    for (int i = 0; i < 300; ++i)
        Frame(20);
    EXPECT_EQ(Data().Transport.front().X, 0.0f);
    EXPECT_EQ(Data().Stacks[0].Patience, 5);
    EXPECT_TRUE(scriptEvents.empty());
    EXPECT_GE(DrawCount(L"sedan_0003.png"), 300);
    EXPECT_GE(DrawCount(L"sedan_0001.png"), 600);
    EXPECT_EQ(DrawCount(L"actionCommon_0000"), 0);
}

TEST_F(CarsScreenTest, ArrivingRaceCarGetsUpgradePoints)
{
    Data().Level = 5;
    Data().MaxPoints = 10;
    Data().AddPlaceType(25, "pit", 1, 0, 0);
    Data().CreatePlace(25, 600, 600, 1, 1);
    Data().AddPlaceUpgrade(PlaceIndex(25), 10);
    PutCarInSlot(0, kSedan, kPetrol);
    Data().Stacks[0].Arrived = false;
    Data().AddTransportToStack(1, 1, kSedan);
    ASSERT_TRUE(FramesUntil([] { return Data().Stacks[0].Arrived; }));
    EXPECT_EQ(Data().Stacks[0].RacePoints, 13);
}

TEST_F(CarsScreenTest, ServiceTimeIsProcessTimeOverStaffAndNoStaffNeverFinishes)
{
    Data().ProcessTimeInStation = 8.0;
    for (const auto& [staff, finishes] : {std::pair {2, true}, std::pair {0, false}}) {
        SCOPED_TRACE(staff);
        scriptEvents.clear();
        Data().Places[static_cast<std::size_t>(PlaceIndex(kPetrol))].Personal = staff;
        Data().AutosInStation.clear();
        PutCarAtPlace(PlaceIndex(kPetrol), kSedan, {kPetrol});
        for (int ms = 0; ms < 4000; ms += 20)
            Frame(20);
        EXPECT_EQ(EventCount("ok_work"), 0);
        for (int ms = 0; ms < 2000; ms += 20)
            Frame(20);
        EXPECT_EQ(EventCount("ok_work"), finishes ? 1 : 0);
    }
}

TEST_F(CarsScreenTest, OneResultPerFrame)
{
    PutCarAtPlace(PlaceIndex(kPetrol), kSedan, {kPetrol});
    PutCarAtPlace(PlaceIndex(kDiesel), kSedan, {kDiesel});
    Step(4100);
    Frame(0);
    EXPECT_EQ(scriptEvents.size(), 1u);
    // The next frame removes the served car, the one after judges the other.
    Frame(0);
    EXPECT_EQ(scriptEvents.size(), 1u);
    Frame(0);
    EXPECT_EQ(scriptEvents, (std::vector<std::string> {"ok_work", "ok_work"}));
}

TEST_F(CarsScreenTest, RightPlaceWithoutStockGivesBadWorkAndTheCarLeaves)
{
    Data().Resource[kPetrol] = 0;
    PutCarAtPlace(PlaceIndex(kPetrol), kSedan, {kPetrol});
    Step(4100);
    Frame(0);
    EXPECT_EQ(scriptEvents, std::vector<std::string> {"bad_work"});
    EXPECT_EQ(Data().WorkingPlace, 0);
    EXPECT_EQ(Data().ActiveHudButton, 3);
    EXPECT_TRUE(Data().AutosInStation.empty());
}

// A repair truck repairs a broken place and takes its smoke away, wherever the place stands; at a place that
// is no longer broken when the work is done nothing happens: no event, and nothing the script reads changes.
TEST_F(CarsScreenTest, ARepairTruckRepairsABrokenPlaceAndTakesItsSmoke)
{
    Data().AddEffectType(20, "smoke_", 15, 0, 0);
    const auto petrol = static_cast<std::size_t>(PlaceIndex(kPetrol));
    struct Case {
        const char* what;
        int x;
        bool broken;
    };
    for (const Case c : {Case {"a broken place", 300, true},
             Case {"a broken place at the end of the int range", std::numeric_limits<int>::max() - 10, true},
             Case {"a place repaired meanwhile", 300, false}}) {
        SCOPED_TRACE(c.what);
        scriptEvents.clear();
        Data().MyEffects.clear();
        Data().AutosInStation.clear();
        Data().Places[petrol].Property = 2;
        Data().Places[petrol].X = 200;
        PutCarAtPlace(static_cast<int>(petrol), kRepairTruck, {kRepairTask});
        Data().Places[petrol].X = c.x;  // the place alone moves: its car keeps its spot
        ASSERT_TRUE(Data().StartSmoke(static_cast<int>(petrol)));
        if (!c.broken)
            Data().Places[petrol].Property = 1;
        Data().EventX = Data().WorkingAuto = Data().CurrentTask = Data().HoverPlace = -5;
        Step(4100);
        Transport().UpdateService();
        EXPECT_EQ(EventCount("ok_work"), c.broken ? 1 : 0);
        EXPECT_EQ(Data().MyEffects.size(), c.broken ? 0u : 1u);
        EXPECT_EQ(Data().Places[petrol].Property, 1);
        if (!c.broken) {
            EXPECT_EQ(Data().EventX, -5);
            EXPECT_EQ(Data().WorkingAuto, -5);
            EXPECT_EQ(Data().CurrentTask, -5);
            EXPECT_EQ(Data().HoverPlace, -5);
        }
    }
}

TEST_F(CarsScreenTest, ServedCarWithMoreTasksParksAndLosesPatienceUnlessAtParking)
{
    PutCarAtPlace(PlaceIndex(kPetrol), kSedan, {kPetrol, kDiesel});
    Step(4100);
    Frame(0);  // served
    Frame(0);  // parked, waiting for its next place
    Frame(0);
    ASSERT_EQ(Data().AutosInStation.size(), 1u);
    const StationAutoRecord& car = Data().AutosInStation[0];
    EXPECT_FALSE(car.InService);
    EXPECT_EQ(car.Task, kDiesel);
    EXPECT_EQ(car.Patience, 5);
    int icons = 0;
    for (int frame = 0; frame <= 14; ++frame)
        icons += DrawCount(L"waitDizel_00" + std::wstring(frame < 10 ? L"0" : L"") + std::to_wstring(frame) + L".png");
    EXPECT_GE(icons, 1);
    // One point every 5 seconds; at 0 it is gone without a script event.
    for (int s = 0; s < 40 && !Data().AutosInStation.empty(); ++s)
        Frame(1000);
    EXPECT_TRUE(Data().AutosInStation.empty());
    EXPECT_EQ(scriptEvents, std::vector<std::string> {"ok_work"});

    // At a parking place (type 12) a car is not served and keeps its patience.
    Data().AddPlaceType(12, "parking", 1, 0, 0);
    Data().SetPlaceTypeAutoOffset(12, 50, 30, 1);
    Data().CreatePlace(12, 650, 100, 1, 1);
    PutCarAtPlace(PlaceIndex(12), kSedan, {kPetrol});
    for (int s = 0; s < 30; ++s)
        Frame(1000);
    ASSERT_EQ(Data().AutosInStation.size(), 1u);
    EXPECT_EQ(Data().AutosInStation[0].Patience, 5);
    EXPECT_FALSE(Data().AutosInStation[0].InService);
}

TEST_F(CarsScreenTest, PatientModelNeverLeavesTheQueue)
{
    Data().SetAutoSprite(21, 1, "sedan_0001");
    PutCarInSlot(0, 21, kPetrol);
    for (int s = 0; s < 20; ++s)
        Frame(1000);
    EXPECT_EQ(Data().Stacks[0].AutoType, 21);
    EXPECT_EQ(Data().Stacks[0].Patience, 5);
    EXPECT_EQ(EventCount("on_skip_auto"), 0);
}

TEST_F(CarsScreenTest, CarLosingPatienceLeavesFromItsOwnSlotWhenSlotsShareAnId)
{
    Data().AddStack(1, 700, 300, 1);
    Data().SetStackPath(1, 900, 100, 500, 500);
    PutCarInSlot(0, kSedan, kPetrol);
    PutCarInSlot(1, kSedan, kDiesel);
    // The first car is patient for longer.
    Data().Stacks[0].Patience = 50;
    ASSERT_TRUE(FramesUntil([&] { return EventCount("on_skip_auto") == 1; }, 400));
    EXPECT_EQ(Data().Stacks[0].AutoType, kSedan);
    EXPECT_EQ(Data().Stacks[1].AutoType, -1);
    EXPECT_EQ(Data().CurrentTask, kDiesel);
    const TransportRecord& leaving = Data().Transport.back();
    EXPECT_EQ(leaving.Mode, 1);
    EXPECT_EQ(leaving.PathX.back(), 500);
    EXPECT_EQ(leaving.PathY.back(), 500);
}

TEST_F(CarsScreenTest, ServiceFollowsItsPlaceWhenThePlaceListIsSorted)
{
    PutCarAtPlace(PlaceIndex(kDiesel), kSedan, {kDiesel});
    // A place built above the others comes first in the sorted list.
    Data().CreateFundament(1, 700, 50, 1, kPetrol);
    Data().CreatePlace(kPetrol, 700, 50, 1, 1);
    ASSERT_EQ(PlaceIndex(kPetrol), 0);
    Step(4100);
    Frame(0);
    EXPECT_EQ(scriptEvents, std::vector<std::string> {"ok_work"});
    EXPECT_EQ(Data().WorkingPlace, kDiesel);
    EXPECT_EQ(Data().AutosInStation[0].Place, PlaceIndex(kDiesel));
}

TEST_F(CarsScreenTest, CarReleasedOverAPlaceThatCannotServeItGoesBackToItsSlot)
{
    PutCarInSlot(0, kSedan, kPetrol);
    Data().Resource[kDiesel] = 0;
    Press(870, 270);
    ASSERT_EQ(Data().MouseAuto, kSedan);
    // Released over the empty diesel pump: no drop target, so the car goes back to its slot.
    ReleaseAt(550, 310);
    EXPECT_EQ(Data().MouseAuto, -1);
    EXPECT_EQ(Data().Stacks[0].AutoType, kSedan);
    EXPECT_TRUE(Data().AutosInStation.empty());

    // Carried, the empty pump is not even found under the mouse; a passive kind never takes a car.
    Press(870, 270);
    MoveMouse(550, 310);
    Frame(20);
    EXPECT_EQ(Data().MouseHoverPlace, -1);
    Data().AddPlaceType(30, "fence", 1, 0, 0);
    Data().SetPlaceTypeAutoOffset(30, 60, 40, 1);
    Data().CreatePlace(30, 650, 400, 1, 1);
    Data().Resource[30] = 10;
    EXPECT_FALSE(Scene::MenuTransport::CanServeAtPlace(PlaceIndex(30), 30));
}

TEST_F(CarsScreenTest, QueueCarCannotBeTakenWhileDrivingInOrDuringTutorialStepHelp3)
{
    PutCarInSlot(0, kSedan, kPetrol);
    Data().Stacks[0].Arrived = false;
    Press(870, 270);
    EXPECT_EQ(Data().MouseAuto, -1);
    Data().LeftButtonDown = false;
    Frame(20);

    Data().Stacks[0].Arrived = true;
    Story::Instance().SetFlagWithoutEvent("help3");
    Press(870, 270);
    EXPECT_EQ(Data().MouseAuto, -1);
    EXPECT_EQ(Data().Stacks[0].AutoType, kSedan);
}

TEST_F(CarsScreenTest, ParkedStationCarIsPickedAndKeptInTheHandOverEmptyGround)
{
    PutCarAtPlace(PlaceIndex(kPetrol), kSedan, {kPetrol, kDiesel});
    Step(4100);
    Frame(0);
    Frame(0);
    ASSERT_FALSE(Data().AutosInStation[0].InService);
    Press(280, 310);
    ASSERT_EQ(Data().MouseAuto, kSedan);
    EXPECT_EQ(Data().AutosInStation[0].AutoType, -1);
    ReleaseAt(100, 100);
    EXPECT_EQ(Data().MouseAuto, kSedan);
    // Put down at the diesel pump it is served there.
    Data().LeftButtonDown = true;
    MoveMouse(550, 310);
    Frame(20);
    EXPECT_EQ(Data().MouseHoverPlace, PlaceIndex(kDiesel));
    ReleaseAt(550, 310);
    EXPECT_EQ(Data().MouseAuto, -1);
    ASSERT_EQ(Data().AutosInStation.size(), 1u);
    EXPECT_EQ(Data().AutosInStation[0].Place, PlaceIndex(kDiesel));
    EXPECT_TRUE(Data().AutosInStation[0].InService);
}

TEST_F(CarsScreenTest, RaceActionOnAQueueCar)
{
    Data().Level = 20;
    Data().ProcessTimeInStation = 1.0;
    Data().SpeedForPoints = 100.0;
    PutCarInSlot(0, kSedan, kPetrol);
    Data().Stacks[0].RacePoints = 10;
    // Race cars are drawn 70 up and left of their slot, and hit 20 px further.
    MoveMouse(780, 180);
    auto clickWith = [&](int task) {
        Data().SelectedTask = task;
        Click();
        return Transport().HandleFormulaClick();
    };

    // The wrong action: the car stays, its points are gone and it now needs a repair (task 5).
    ASSERT_TRUE(clickWith(11));
    EXPECT_EQ(scriptEvents, std::vector<std::string> {"ok_formula"});
    EXPECT_TRUE(Data().Stacks[0].RaceAction);
    EXPECT_EQ(Data().SelectedTask, -1);
    ASSERT_TRUE(FramesUntil([] { return !Data().Stacks[0].RaceAction; }, 100));
    EXPECT_EQ(Data().Stacks[0].Tasks[0], 5);
    EXPECT_EQ(Data().Stacks[0].RacePoints, 0);
    EXPECT_EQ(Data().Stacks[0].AutoType, kSedan);

    // The right action sends the car off with its points.
    ASSERT_TRUE(clickWith(5));
    ASSERT_TRUE(FramesUntil([&] { return EventCount("formula_points") == 1; }, 100));
    EXPECT_EQ(Data().Stacks[0].AutoType, -1);
    EXPECT_EQ(Data().Transport.back().Mode, 1);
    // Nothing under the mouse: no click taken.
    MoveMouse(10, 10);
    EXPECT_FALSE(clickWith(5));
}

// "ok_formula" is raised before the clicked car's race action starts: a script that puts a car into that slot
// again and adds queue slots still sees the action start on it.
TEST_F(CarsScreenTest, OkFormulaIsRaisedBeforeTheRaceActionStarts)
{
    ASSERT_TRUE(RunLevelScript(R"(
function ok_formula()
  Story:AddToStack(1, 0, 3)
  for slot = 2, 40 do Story:SetStackCoordinateAndDirection(slot, 10 * slot, 0, 1) end
end
)",
        1, 20));
    Data().SpeedForPoints = 100.0;
    PutCarInSlot(0, kSedan, kPetrol);
    MoveMouse(780, 180);
    Data().SelectedTask = 6;
    Click();
    ASSERT_TRUE(Transport().HandleFormulaClick());
    EXPECT_EQ(EventCount("ok_formula"), 1);
    ASSERT_GT(Data().Stacks.size(), 30u);
    EXPECT_TRUE(Data().Stacks[0].RaceAction);
    EXPECT_EQ(Data().Stacks[0].RaceTask, 6);
    EXPECT_EQ(Data().SelectedTask, -1);
}

TEST_F(CarsScreenTest, GameStateLetsAChosenRaceActionGoOverARaceCar)
{
    Data().Level = 20;
    Data().SpeedForPoints = 100.0;
    PutCarInSlot(0, kSedan, kPetrol);
    cStateGame game;
    // The button is up: over the car the action starts, elsewhere it is dropped.
    Data().SelectedTask = 6;
    MoveMouse(780, 180);
    game.PollMouse(nullptr);
    EXPECT_EQ(scriptEvents, std::vector<std::string> {"ok_formula"});
    EXPECT_TRUE(Data().Stacks[0].RaceAction);
    Data().SelectedTask = 11;
    MoveMouse(10, 10);
    game.PollMouse(nullptr);
    EXPECT_EQ(Data().SelectedTask, -1);
    EXPECT_EQ(scriptEvents.size(), 1u);
}

TEST_F(CarsScreenTest, StationCarSentToTheExitLeavesByTheExitsQueuePath)
{
    Data().OutPathX[0] = {700, 900, 900, 700};
    Data().OutPathY[0] = {400, 400, 500, 500};
    Data().OutPathDirection[0] = 1;
    auto parkedCarInHand = [&] {
        PutCarAtPlace(PlaceIndex(kPetrol), kSedan, {kPetrol, kDiesel});
        Step(4100);
        Frame(0);
        Frame(0);
        Press(280, 310);
        ASSERT_EQ(Data().MouseAuto, kSedan);
    };
    for (const auto& [pathSlot, vehicles] : {std::pair {1, 1u}, std::pair {7, 0u}}) {
        SCOPED_TRACE(pathSlot);
        Data().OutPathSet[0] = pathSlot;
        Data().Transport.clear();
        scriptEvents.clear();
        const std::size_t logged = log.lines.size();
        parkedCarInHand();
        ReleaseAt(800, 450);
        EXPECT_EQ(Data().MouseAuto, -1);
        EXPECT_EQ(scriptEvents, (std::vector<std::string> {"ok_work", "on_skip_auto"}));
        // Its entry at the station goes with it, so the next car put down starts afresh.
        EXPECT_TRUE(Data().AutosInStation.empty());
        ASSERT_EQ(Data().Transport.size(), vehicles);
        if (vehicles == 1u) {
            EXPECT_EQ(Data().Transport[0].PathX.back(), 600);
        } else {
            // An exit naming a queue path no slot has: the car leaves unseen, with one log line.
            EXPECT_EQ(log.lines.size(), logged + 1);
        }
    }
}

TEST_F(CarsScreenTest, PlaceWithoutACarOffsetTakesNoCar)
{
    Data().Places[static_cast<std::size_t>(PlaceIndex(kPetrol))].ServiceDX = 0;
    PutCarInSlot(0, kSedan, kPetrol);
    Press(870, 270);
    ReleaseAt(300, 310);
    EXPECT_TRUE(Data().AutosInStation.empty());
    EXPECT_EQ(Data().Stacks[0].AutoType, kSedan);
}

TEST_F(CarsScreenTest, CarWithoutASpriteIsNotDrawnAndLoggedOnce)
{
    Data().AutoTypes.push_back(AutoType {});
    Data().AutoTypes.back().Id = 9;
    PutCarInSlot(0, 9, kPetrol);
    const std::size_t before = log.lines.size();
    for (int i = 0; i < 10; ++i)
        Frame(20);
    const auto logged = std::count_if(log.lines.begin() + static_cast<std::ptrdiff_t>(before), log.lines.end(),
        [](const std::wstring& line) { return line.find(L"car 9 has no sprite") != std::wstring::npos; });
    EXPECT_EQ(logged, 1);
}

}  // namespace
