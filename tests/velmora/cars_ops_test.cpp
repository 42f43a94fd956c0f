/*
 * Exercises GameData's car handling on a fresh instance per test: sprites kept per direction,
 * random car choice by level, floor type, kind and class, queue slots with their paths and task
 * lists, and the hand-over of a car from a queue slot or station entry to the mouse and on to a
 * place. Cars move between three lists, Stacks, DraggedAuto and AutosInStation, and MouseAuto
 * names the type carried when a car is put down. ScopedRandomSequence fixes the next draws so that
 * a pick can be traced by hand. ValidateServicePlace then judges the car added last against its
 * place.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/frame_timer.h"
#include "app/random.h"
#include "model/game_data.h"
#include "plat/clock.h"
#include "scripted_random.h"

namespace {

class CarsTest : public ::testing::Test {
protected:
    // Registers a car type with a sprite for direction 1, then sets its kind, class and special
    // place type on the last AutoTypes entry; that entry is the new type only while the id is new,
    // as it is in every call here.
    void AddCarType(int id, int kind, int carClass, int special = 0)
    {
        data->SetAutoSprite(id, 1, "car" + std::to_string(id));
        AutoType& type = data->AutoTypes.back();
        type.Kind = kind;
        type.CarClass = carClass;
        type.SpecialPlaceType = special;
    }

    // Every car type the picker returns in many draws.
    template <class Pick> std::set<int> Picks(Pick pick)
    {
        // A fixed seed makes each run draw the same sequence, and 400 draws are many enough for
        // the small pools below to show every candidate.
        GameRandom().Seed(11);
        std::set<int> picked;
        for (int i = 0; i < 400; ++i)
            picked.insert(pick());
        return picked;
    }

    // gtest builds a new fixture for each test, so no test sees another's types, slots or places.
    std::unique_ptr<GameData> data = std::make_unique<GameData>();
};

TEST_F(CarsTest, SpritesAreKeptPerDirection)
{
    data->SetAutoSprite(4, 7, "van_07");
    ASSERT_EQ(data->AutoTypes.size(), 1u);
    // The four sprite slots follow Directions in order, so direction 7 fills the third slot.
    EXPECT_EQ(data->AutoTypes[0].Sprites, (std::vector<std::string> {"", "", "van_07", ""}));
    EXPECT_EQ(data->AutoTypes[0].Directions, (std::vector<int> {1, 3, 7, 9}));
    data->SetAutoSprite(4, 1, "van_01");
    EXPECT_EQ(data->GetAutoSprite(4, 1), "van_01");
    EXPECT_EQ(data->GetAutoSprite(4, 7), "van_07");
    EXPECT_EQ(data->GetAutoSprite(4, 3), "");
    EXPECT_EQ(data->GetAutoSprite(4, 2), "");
    EXPECT_EQ(data->GetAutoSprite(5, 1), "");

    // A direction outside 1, 3, 7, 9 creates the type but sets nothing, and again changes nothing.
    data->SetAutoSprite(6, 2, "odd");
    ASSERT_EQ(data->AutoTypes.size(), 2u);
    EXPECT_EQ(data->AutoTypes[1].Id, 6);
    EXPECT_EQ(data->AutoTypes[1].Sprites, std::vector<std::string>(4));
    data->SetAutoSprite(6, 2, "odd");
    EXPECT_EQ(data->AutoTypes.size(), 2u);
    EXPECT_EQ(data->AutoTypes[1].Sprites, std::vector<std::string>(4));
}

TEST_F(CarsTest, RandomCarsFollowTheLevelAndTheFloor)
{
    AddCarType(1, 0, 0);
    AddCarType(2, 1, 0);
    AddCarType(3, 0, 4);      // race car
    AddCarType(4, 1, 4);      // race car of kind 1
    AddCarType(5, 0, 0, 12);  // needs a place of its own: never random
    AddCarType(6, 0, 4, 25);

    // At level 20 only class 4 cars are drawn, and the special-place types 5 and 6 never are; the
    // argument restricts the kind, with -1 taking any.
    data->Level = 20;
    EXPECT_EQ(Picks([&] { return data->GetRandomAuto(-1); }), (std::set<int> {3, 4}));
    EXPECT_EQ(Picks([&] { return data->GetRandomAuto(1); }), std::set<int> {4});

    data->Level = 3;
    // Floor type 1 allows class 0 cars only; floor type 2 adds the race cars, and kind 0 then
    // narrows the pool to 1 and 3.
    data->BodenType = 1;
    EXPECT_EQ(Picks([&] { return data->GetRandomAuto(-1); }), (std::set<int> {1, 2}));
    data->BodenType = 2;
    EXPECT_EQ(Picks([&] { return data->GetRandomAuto(-1); }), (std::set<int> {1, 2, 3, 4}));
    EXPECT_EQ(Picks([&] { return data->GetRandomAuto(0); }), (std::set<int> {1, 3}));
    EXPECT_EQ(data->GetRandomAuto(9), -1);  // no candidate

    // The road takes every car below the race levels, and race cars on them.
    EXPECT_EQ(Picks([&] { return data->GetRandomAutoAutobahn(); }), (std::set<int> {1, 2, 3, 4, 5, 6}));
    // Level 19 already counts as a race level on the road, where only class 4 cars run, specials
    // included; level 100 takes every car again.
    data->Level = 19;
    EXPECT_EQ(Picks([&] { return data->GetRandomAutoAutobahn(); }), (std::set<int> {3, 4, 6}));
    data->Level = 100;
    EXPECT_EQ(Picks([&] { return data->GetRandomAutoAutobahn(); }), (std::set<int> {1, 2, 3, 4, 5, 6}));
    // By class, 4 gives the race cars with specials included, and class 2, which no type has,
    // gives -1.
    EXPECT_EQ(Picks([&] { return data->GetRandomAutoByTyp(4); }), (std::set<int> {3, 4, 6}));
    EXPECT_EQ(data->GetRandomAutoByTyp(2), -1);
}

TEST_F(CarsTest, ThePickIsTheDrawModuloTheCandidates)
{
    for (int id = 1; id <= 3; ++id)
        AddCarType(id, 0, 0);
    {
        ScopedRandomSequence draws({7});
        EXPECT_EQ(data->GetRandomAuto(-1), 2);  // 7 % 3 = 1: the second candidate
    }

    // At most 100 candidates are drawn from.
    data->AutoTypes.clear();
    for (int id = 1; id <= 120; ++id)
        AddCarType(id, 0, 0);
    // With the pool cut to the first 100 types, 199 % 100 = 99 selects id 100; counting all 120
    // would have given 199 % 120 = 79 and id 80.
    ScopedRandomSequence last({199});
    EXPECT_EQ(data->GetRandomAuto(-1), 100);
}

TEST_F(CarsTest, QueueSlotsTheirPathsAndTasks)
{
    plat::ScopedManualClock clock;
    FrameTimer::Instance().Init();
    data->AddStack(2, 500, 400, 7);
    data->AddStack(2, 600, 450, 7);
    ASSERT_EQ(data->Stacks.size(), 2u);
    // A new slot starts without a car and with Staff 1, while its position comes from the call.
    EXPECT_EQ(data->Stacks[0].AutoType, -1);
    EXPECT_EQ(data->Stacks[0].Staff, 1);
    EXPECT_EQ(data->Stacks[1].X, 600);

    struct Case {
        int x1, y1, x2, y2, direction;
    } cases[] = {
        {0, 0, 10, 10, 3}, {10, 0, 0, 10, 1}, {0, 10, 10, 0, 9}, {10, 10, 0, 0, 7},
        {0, 0, 0, 10, 7},  // vertical: keeps the previous direction
        {0, 5, 10, 5, 7},  // horizontal: likewise
    };
    // The direction follows the signs of the x and y differences: both rising give 3, x falling 1,
    // y falling 9, both falling 7. Order matters, since the vertical and horizontal cases pass
    // only because the case before them left 7.
    for (const Case& c : cases) {
        data->SetStackPath(2, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(data->Stacks[0].PathDirection, c.direction) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(data->Stacks[1].PathDirection, c.direction);  // every slot with the id
    }
    EXPECT_EQ(data->Stacks[1].PathY2, 5);

    // Tasks fill the first slot with the id, then the next one with the same id.
    for (int task = 1; task <= 6; ++task)
        data->AddToTaskList(2, task);
    // A slot holds five tasks; the sixth spills into the next slot with the same id, and a task
    // for an id no slot has is dropped.
    EXPECT_EQ(data->Stacks[0].Tasks, (std::vector<int> {1, 2, 3, 4, 5}));
    EXPECT_EQ(data->Stacks[1].Tasks, (std::vector<int> {6, 0, 0, 0, 0}));
    data->AddToTaskList(9, 1);  // no slot: nothing

    data->Stacks[0].AutoType = 4;
    {
        // The cleared slot takes its icon frame from the draw, loses its car and gets five zero
        // tasks.
        ScopedRandomSequence draws({30});
        data->ClearTaskList(2);
    }
    EXPECT_EQ(data->Stacks[0].AutoType, -1);
    EXPECT_EQ(data->Stacks[0].IconFrame, 2);  // 30 % 14
    EXPECT_EQ(data->Stacks[0].Tasks, std::vector<int>(5));
    EXPECT_EQ(data->Stacks[1].Tasks[0], 6);  // only the first slot with the id
}

TEST_F(CarsTest, ACarGoesFromTheQueueToTheMouseToAPlace)
{
    data->AddStack(1, 0, 0, 1);
    StackRecord& slot = data->Stacks[0];
    slot.AutoType = 9;
    slot.Tasks = {6, 0, 11, 0, 0};
    slot.Patience = 3;
    slot.Label = "label";
    slot.SpeechName = "hello";
    // Picking up copies the slot's tasks, patience and speech name into a new DraggedAuto entry.
    ASSERT_TRUE(data->PickUpAutoFromStack(0));
    ASSERT_EQ(data->DraggedAuto.size(), 1u);
    EXPECT_EQ(data->DraggedAuto[0].Tasks, (std::vector<int> {6, 0, 11, 0, 0}));
    EXPECT_EQ(data->DraggedAuto[0].Patience, 3);
    EXPECT_EQ(data->DraggedAuto[0].SpeechName, "hello");

    data->CreatePlace(150, 100, 200, 9, 1);
    data->Places[0].ServiceDX = 15;
    data->Places[0].ServiceDY = -5;
    data->MouseAuto = 9;
    // Putting down takes the type from MouseAuto and the position from the place plus its service
    // offset: 100 + 15 = 115 and 200 - 5 = 195. The direction is the 9 given to CreatePlace. The
    // call empties DraggedAuto, drops the zero tasks and serves the first one.
    ASSERT_TRUE(data->AddAutoToPlace(0));
    EXPECT_TRUE(data->DraggedAuto.empty());
    ASSERT_EQ(data->AutosInStation.size(), 1u);
    const StationAutoRecord& car = data->AutosInStation[0];
    EXPECT_EQ(car.AutoType, 9);
    EXPECT_EQ(car.Place, 0);
    EXPECT_EQ(car.X, 115);
    EXPECT_EQ(car.Y, 195);
    EXPECT_EQ(car.Direction, 9);
    EXPECT_TRUE(car.InService);
    EXPECT_TRUE(car.Bouncing);
    EXPECT_EQ(car.Tasks, (std::vector<int> {6, 11}));
    EXPECT_EQ(car.Task, 6);
    EXPECT_EQ(car.Patience, 3);
    EXPECT_EQ(car.Label, "label");
    EXPECT_EQ(car.SpeechName, "hello");

    // A car whose first task slot is empty serves task 0.
    data->Stacks[0].Tasks = {0, 4, 0, 0, 0};
    data->PickUpAutoFromStack(0);
    data->AddAutoToPlace(0);
    EXPECT_EQ(data->AutosInStation[1].Task, 0);
    EXPECT_EQ(data->AutosInStation[1].Tasks, std::vector<int> {4});
}

TEST_F(CarsTest, ACarTakenFromAPlaceIsPutDownInItsOwnEntry)
{
    data->AddStack(1, 0, 0, 1);
    data->Stacks[0].SpeechName = "someone else";
    data->CreatePlace(150, 100, 200, 1, 1);
    data->CreatePlace(151, 300, 400, 3, 1);
    data->Places[1].ServiceDX = 10;
    StationAutoRecord parked;
    parked.AutoType = 5;
    parked.Tasks = {8, 2};
    parked.SpeechName = "mine";
    parked.Patience = 2;
    data->AutosInStation.push_back(parked);

    // Taking a car from its place pads its tasks back to five and keeps its own speech name rather
    // than the queue slot's.
    ASSERT_TRUE(data->PickUpAutoFromStation(0));
    EXPECT_EQ(data->DraggedAuto[0].Tasks, (std::vector<int> {8, 2, 0, 0, 0}));
    // The dragged copy starts at patience 5, although the parked car had 2.
    EXPECT_EQ(data->DraggedAuto[0].Patience, 5);
    EXPECT_EQ(data->DraggedAuto[0].SpeechName, "mine");

    data->AutosInStation[0].AutoType = -1;  // the cars screen frees the entry
    data->AutosInStation[0].InService = false;
    data->MouseAuto = 5;
    // The freed entry is reused in place: it gets place 1, x 300 + 10 = 310 and direction 3, while
    // its tasks, speech name and patience of 2 stay as they were.
    ASSERT_TRUE(data->PutAutoToFreeSlot(1));
    const StationAutoRecord& car = data->AutosInStation[0];
    EXPECT_EQ(car.AutoType, 5);
    EXPECT_EQ(car.Place, 1);
    EXPECT_EQ(car.X, 310);
    EXPECT_EQ(car.Direction, 3);
    EXPECT_TRUE(car.InService);
    EXPECT_EQ(car.Task, 8);
    EXPECT_EQ(car.Patience, 2);  // tasks, names and patience stay

    // Without a free entry nothing is put down.
    EXPECT_TRUE(data->PutAutoToFreeSlot(0));
    EXPECT_EQ(data->AutosInStation.size(), 1u);
    EXPECT_EQ(data->AutosInStation[0].Place, 1);
}

TEST_F(CarsTest, TheServiceIsJudgedAgainstThePlace)
{
    AddCarType(24, 0, 0);      // the repair truck
    AddCarType(30, 0, 0, 14);  // a car that needs a place of type 14
    AddCarType(31, 0, 0, 1);   // special type 1 does not count as a place type
    // Car 24 with task 63 is accepted only where Property is 2. A car whose special place type is
    // above 1 is accepted only at that place type. Other cars are accepted where the task equals
    // the place type, or at type 12 with Property 2.
    struct Case {
        const char* what;
        int car, task, placeType, property;
        bool accepted;
    } cases[] = {
        {"repair truck at a broken place", 24, 63, 5, 2, true},
        {"repair truck at a working place", 24, 63, 5, 1, false},
        {"special car at its place", 30, 3, 14, 1, true},
        {"special car elsewhere", 30, 3, 15, 1, false},
        {"special type 1", 31, 3, 1, 1, false},
        {"task equals the place type", 1, 6, 6, 1, true},
        {"wrong place", 1, 6, 7, 1, false},
        {"parking takes every car", 1, 6, 12, 2, true},
    };
    for (const Case& c : cases) {
        data->Places.clear();
        data->AutosInStation.clear();
        data->CreatePlace(c.placeType, 0, 0, 1, 1);
        data->Places[0].Property = c.property;
        data->MouseAuto = c.car;
        data->DraggedAuto.clear();
        data->DraggedAuto.emplace_back();
        data->DraggedAuto[0].Tasks = {c.task, 4, 0, 0, 0};
        data->AddAutoToPlace(0);
        // This is cleared so that the check shows whether validation set it: a rejected car comes
        // back in service, an accepted one does not.
        data->AutosInStation[0].InService = false;
        data->ValidateServicePlace();
        const StationAutoRecord& car = data->AutosInStation[0];
        // A rejected task is negated in Task and in the first stored task, e.g. task 6 at place
        // type 7 becomes -6, while the 4 after it is kept.
        const int expected = c.accepted ? c.task : -c.task;
        EXPECT_EQ(car.Task, expected) << c.what;
        EXPECT_EQ(car.Tasks, (std::vector<int> {expected, 4})) << c.what;
        EXPECT_EQ(car.InService, !c.accepted) << c.what;
    }

    // Only the car added last is judged; none at all does nothing.
    data->AutosInStation.clear();
    // With no car in the station the call has to return without touching anything.
    data->ValidateServicePlace();
}

TEST_F(CarsTest, QueueHelpers)
{
    EXPECT_EQ(data->AverageQueuePoints(), 0);  // no slot
    EXPECT_FALSE(data->AnyQueueLowPoints());
    for (int points : {4, 5, 7}) {
        data->AddStack(1, 0, 0, 1);
        data->Stacks.back().RacePoints = points;
    }
    // Points 4, 5 and 7 sum to 16, and 16 / 3 comes out as the whole number 5.
    EXPECT_EQ(data->AverageQueuePoints(), 5);
    EXPECT_FALSE(data->AnyQueueLowPoints());
    // 1 point counts as low where 4 did not.
    data->Stacks[1].RacePoints = 1;
    EXPECT_TRUE(data->AnyQueueLowPoints());

    data->Stacks[0].AutoType = 3;
    data->Stacks[0].Tasks = {1, 2, 0, 0, 0};
    data->Stacks[0].Patience = 4;
    data->Stacks[0].SpeechName = "hi";
    data->Stacks[0].IconFrame = 6;
    // Moving copies the car, tasks, patience and speech name to the target, then clears the source
    // to no car, five zero tasks and icon frame 0.
    ASSERT_TRUE(data->MoveQueueCar(0, 2));
    EXPECT_EQ(data->Stacks[2].AutoType, 3);
    EXPECT_EQ(data->Stacks[2].Tasks, (std::vector<int> {1, 2, 0, 0, 0}));
    EXPECT_EQ(data->Stacks[2].Patience, 4);
    EXPECT_EQ(data->Stacks[2].SpeechName, "hi");
    EXPECT_EQ(data->Stacks[0].AutoType, -1);
    EXPECT_EQ(data->Stacks[0].Tasks, std::vector<int>(5));
    EXPECT_EQ(data->Stacks[0].IconFrame, 0);
    ASSERT_TRUE(data->MoveQueueCar(2, 2));  // onto itself: the car stays
    EXPECT_EQ(data->Stacks[2].AutoType, 3);
    // Slot 0 is empty now and slot 3 lies past the three slots, and the move is refused.
    EXPECT_FALSE(data->MoveQueueCar(0, 3));

    // Angles run from the +x axis toward +y and are kept within 0 to 360, so -y gives 270 rather
    // than -90.
    EXPECT_FLOAT_EQ(GameData::AngleBetween(0, 0, 0, 10), 90.0f);
    EXPECT_FLOAT_EQ(GameData::AngleBetween(0, 0, -10, 0), 180.0f);
    EXPECT_FLOAT_EQ(GameData::AngleBetween(0, 0, 0, -10), 270.0f);
}

TEST_F(CarsTest, IndicesOutsideTheListsChangeNothing)
{
    data->AddStack(1, 0, 0, 1);
    data->DraggedAuto.emplace_back();
    data->DraggedAuto[0].Patience = 4;
    // With a single slot, index 1 is already past the end, like -1 and 50; each call has to fail
    // without touching the lists.
    for (int bad : {-1, 1, 50}) {
        EXPECT_FALSE(data->PickUpAutoFromStack(bad));
        EXPECT_FALSE(data->PickUpAutoFromStation(bad));
        EXPECT_FALSE(data->AddAutoToPlace(bad));
        EXPECT_FALSE(data->PutAutoToFreeSlot(bad));
    }
    EXPECT_EQ(data->DraggedAuto.size(), 1u);
    EXPECT_EQ(data->DraggedAuto[0].Patience, 4);
    EXPECT_TRUE(data->AutosInStation.empty());
    EXPECT_TRUE(data->IsStackIndex(0));
    // The station list is still empty, so even index 0 is not an entry.
    EXPECT_FALSE(data->IsStationAutoIndex(0));
}

}  // namespace
