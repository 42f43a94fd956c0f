// Car models, the random choice of cars, queue slots and their tasks, and handing a car from a slot or
// a place to the mouse and from the mouse to a place.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "app/random.h"
#include "model/first_match.h"
#include "model/game_data.h"
#include "model/game_ids.h"

namespace {
constexpr int kRaceCarClass = 4;
constexpr std::size_t kMaxCandidates = 100;  // the pickers' candidate table
constexpr int kIconFrames = 14;              // a fresh task list starts the icon animation at 0..13
// ValidateServicePlace accepts a repair truck with a repair task at a place whose Property has
// this value.
constexpr int kBrokenProperty = 2;
// Patience given to any car lifted out of the station, whatever it had before.
constexpr int kStationCarPatience = 5;

auto SlotWithId(int id)
{
    return [id](const StackRecord& slot) { return slot.Id == id; };
}

auto CarTypeWithId(int id)
{
    return [id](const AutoType& type) { return type.Id == id; };
}
}  // namespace

void GameData::AddStack(int id, int x, int y, int direction)
{
    if (Stacks.size() >= kMaxCatalogueEntries)
        return;
    StackRecord slot;
    slot.Id = id;
    slot.X = x;
    slot.Y = y;
    slot.Direction = direction;
    // The slot's patience clock starts when the slot is created, not when a car arrives.
    slot.PatienceTimer.Restart();
    Stacks.push_back(std::move(slot));
}

void GameData::SetStackPath(int id, int x1, int y1, int x2, int y2)
{
    // The loop does not stop at the first match, so every slot sharing the id gets the same path.
    for (StackRecord& slot : Stacks) {
        if (slot.Id != id)
            continue;
        slot.PathX1 = x1;
        slot.PathY1 = y1;
        slot.PathX2 = x2;
        slot.PathY2 = y2;
        // Keypad directions from the signs; a path along an axis keeps the direction it had.
        if (x1 < x2 && y1 < y2)
            slot.PathDirection = 3;
        else if (x2 < x1 && y1 < y2)
            slot.PathDirection = 1;
        else if (x1 < x2 && y2 < y1)
            slot.PathDirection = 9;
        else if (x2 < x1 && y2 < y1)
            slot.PathDirection = 7;
    }
}

void GameData::ClearTaskList(int id)
{
    if (StackRecord* slot = FirstMatch(Stacks, SlotWithId(id))) {
        // AutoType -1 marks the slot as free, which is what IsStackFree tests. Only the first slot
        // with the id is cleared.
        slot->AutoType = -1;
        slot->IconFrame = GameRandom().Below(kIconFrames);
        std::fill(slot->Tasks.begin(), slot->Tasks.end(), 0);
    }
}

bool GameData::IsStackFree(int id) const
{
    const StackRecord* slot = FirstMatch(Stacks, SlotWithId(id));
    // An unknown id counts as not free.
    return slot && slot->AutoType == -1;
}

void GameData::AddToTaskList(int id, int task)
{
    for (StackRecord& slot : Stacks) {
        if (slot.Id != id)
            continue;
        // A task entry of 0 marks an empty position, so a task of 0 cannot be stored. If the first
        // slot with the id is full, the search moves on to the next slot with that id, and the
        // task is dropped when all are full.
        auto empty = std::find(slot.Tasks.begin(), slot.Tasks.end(), 0);
        if (empty != slot.Tasks.end()) {
            *empty = task;
            return;
        }
    }
}

void GameData::SetAutoSprite(int carType, int direction, const std::string& sprite)
{
    AutoType* type = FirstMatch(AutoTypes, CarTypeWithId(carType));
    // An unknown car type is created on demand unless the catalogue is full.
    if (!type) {
        if (AutoTypes.size() >= kMaxCatalogueEntries)
            return;
        AutoTypes.emplace_back();
        AutoTypes.back().Id = carType;
        type = &AutoTypes.back();
    }
    auto position = std::find(type->Directions.begin(), type->Directions.end(), direction);
    const auto index = static_cast<std::size_t>(position - type->Directions.begin());
    // The sprite is stored only when the direction is already listed in Directions and has a
    // matching Sprites entry; otherwise nothing changes.
    if (position != type->Directions.end() && index < type->Sprites.size())
        type->Sprites[index] = sprite;
}

std::string GameData::GetAutoSprite(int carType, int direction) const
{
    const AutoType* type = FirstMatch(AutoTypes, CarTypeWithId(carType));
    // An unknown type or direction yields an empty name.
    if (!type)
        return {};
    auto position = std::find(type->Directions.begin(), type->Directions.end(), direction);
    const auto index = static_cast<std::size_t>(position - type->Directions.begin());
    if (position == type->Directions.end() || index >= type->Sprites.size())
        return {};
    return type->Sprites[index];
}

int GameData::GetAutoPlaceType(int carType) const
{
    const AutoType* type = FirstMatch(AutoTypes, CarTypeWithId(carType));
    // 0 both for types without a special place and for unknown types.
    return type ? type->SpecialPlaceType : 0;
}

int GameData::RandomCandidate(const std::vector<int>& candidates)
{
    // -1 means no car type qualified. Otherwise each candidate has the same chance.
    if (candidates.empty())
        return -1;
    return candidates[GameRandom().Below(static_cast<int>(candidates.size()))];
}

namespace {
// The ids of the car types that pass the filter, in list order, at most kMaxCandidates of them.
template <class Filter> std::vector<int> Candidates(const std::vector<AutoType>& types, Filter filter)
{
    std::vector<int> ids;
    for (const AutoType& type : types) {
        if (ids.size() == kMaxCandidates)
            break;
        if (filter(type))
            ids.push_back(type.Id);
    }
    return ids;
}
}  // namespace

int GameData::GetRandomAuto(int kind)
{
    const bool raceLevel = Level >= kFirstRaceLevel;  // every level from 19 on, also 100 and above
    const bool raceCarsAllowed = BodenType != 1;
    return RandomCandidate(Candidates(AutoTypes, [&](const AutoType& type) {
        // A kind of -1 accepts every kind. Types bound to a special place are never picked here.
        if (type.SpecialPlaceType != 0 || (kind != -1 && type.Kind != kind))
            return false;
        if (raceLevel)
            return type.CarClass == kRaceCarClass;
        // Outside race levels, race-class cars are left out only when BodenType is 1.
        return type.CarClass != kRaceCarClass || raceCarsAllowed;
    }));
}

int GameData::GetRandomAutoAutobahn()
{
    const bool raceLevel = IsRaceLevel(Level);
    // No kind or special-place filter applies here. A race level limits the pick to race-class
    // cars, and any other level accepts every type.
    return RandomCandidate(
        Candidates(AutoTypes, [&](const AutoType& type) { return !raceLevel || type.CarClass == kRaceCarClass; }));
}

int GameData::GetRandomAutoByTyp(int carClass)
{
    return RandomCandidate(
        Candidates(AutoTypes, [carClass](const AutoType& type) { return type.CarClass == carClass; }));
}

bool GameData::PickUpAutoFromStack(int queueIndex)
{
    if (!IsStackIndex(queueIndex))
        return false;
    const StackRecord& slot = Stacks[queueIndex];
    // The hand holds at most one car, so any car already held is replaced. The queue slot itself
    // is not changed here.
    DraggedAuto.clear();
    DraggedAutoRecord held;
    held.Tasks = slot.Tasks;
    // The copy is padded with zeros or cut to exactly kTaskSlots entries.
    held.Tasks.resize(StackRecord::kTaskSlots);
    held.Label = slot.Label;
    held.SpeechName = slot.SpeechName;
    held.Patience = slot.Patience;
    DraggedAuto.push_back(std::move(held));
    return true;
}

bool GameData::PickUpAutoFromStation(int stationIndex)
{
    if (!IsStationAutoIndex(stationIndex))
        return false;
    const StationAutoRecord& car = AutosInStation[stationIndex];
    DraggedAuto.clear();
    DraggedAutoRecord held;
    held.Patience = kStationCarPatience;
    // The car's own names, which it brought from its queue slot.
    held.Label = car.Label;
    held.SpeechName = car.SpeechName;
    // The held list keeps its own length: the station car's tasks fill it from the front, and any
    // surplus is cut off.
    std::fill(held.Tasks.begin(), held.Tasks.end(), 0);
    std::copy_n(car.Tasks.begin(), std::min(car.Tasks.size(), held.Tasks.size()), held.Tasks.begin());
    DraggedAuto.push_back(std::move(held));
    return true;
}

void GameData::PutMouseCarAt(StationAutoRecord& car, int place) const
{
    // The place index must already be valid; callers check it. The car stands at the place's
    // position shifted by the service offset.
    const PlaceRecord& target = Places[place];
    car.AutoType = MouseAuto;
    car.Place = place;
    car.X = target.X + target.ServiceDX;
    car.Y = target.Y + target.ServiceDY;
    car.Direction = target.Direction;
}

bool GameData::AddAutoToPlace(int place)
{
    if (!IsPlaceIndex(place))
        return false;
    StationAutoRecord car;
    PutMouseCarAt(car, place);
    car.InService = true;
    car.AnimationFrame = 0;
    car.Bouncing = true;
    car.BounceStep = 0;
    car.ServiceDone = false;
    car.ServiceTimer.Restart();
    car.IconTimer.Restart();
    car.AnimationTimer.Restart();
    if (!DraggedAuto.empty()) {
        const DraggedAutoRecord& held = DraggedAuto.front();
        // Empty task entries are dropped, so held tasks {2,0,5} become {2,5}.
        for (int task : held.Tasks) {
            if (task != 0)
                car.Tasks.push_back(task);
        }
        car.Task = held.Tasks.empty() ? 0 : held.Tasks.front();
        car.Label = held.Label;
        car.SpeechName = held.SpeechName;
        car.Patience = held.Patience;
    }
    AutosInStation.push_back(std::move(car));
    // Emptying the hand after placing means the same car cannot be put down twice.
    DraggedAuto.clear();
    return true;
}

bool GameData::PutAutoToFreeSlot(int place)
{
    if (!IsPlaceIndex(place))
        return false;
    // The car reuses the first station entry left free (AutoType -1) instead of adding a new one.
    StationAutoRecord* car = FirstMatch(AutosInStation, [](const StationAutoRecord& c) { return c.AutoType == -1; });
    if (!car)
        return true;
    PutMouseCarAt(*car, place);
    car->ServiceTimer.Restart();
    car->IconTimer.Restart();
    car->InService = true;
    if (!car->Tasks.empty())
        car->Task = car->Tasks.front();
    return true;
}

void GameData::ValidateServicePlace()
{
    if (AutosInStation.empty())
        return;
    // Only the most recently added car is checked, which matches AddAutoToPlace appending at the
    // back.
    StationAutoRecord& car = AutosInStation.back();
    if (!IsPlaceIndex(car.Place))
        return;
    const PlaceRecord& place = Places[car.Place];
    // A car without tasks needs nothing; it fits only where any car fits.
    const int task = car.Tasks.empty() ? 0 : car.Tasks.front();
    const int special = GetAutoPlaceType(car.AutoType);
    const bool accepted = (car.AutoType == kRepairTruck && task == kRepairTask && place.Property == kBrokenProperty)
        || (special > 1 && place.Type == special) || task == place.Type || place.Type == kParkingPlace;
    if (accepted)
        return;
    // A rejected task is stored negated, for example task 3 at a place of type 5 becomes -3.
    if (!car.Tasks.empty())
        car.Tasks.front() = -task;
    car.Task = -task;
    car.InService = true;
}

int GameData::AverageQueuePoints() const
{
    if (Stacks.empty())
        return 0;
    const int sum = std::accumulate(
        Stacks.begin(), Stacks.end(), 0, [](int total, const StackRecord& slot) { return total + slot.RacePoints; });
    // Integer division rounds down: points 3, 4 and 4 give 11 / 3 = 3.
    return sum / static_cast<int>(Stacks.size());
}

bool GameData::MoveQueueCar(int from, int to)
{
    if (!IsStackIndex(from) || !IsStackIndex(to))
        return false;
    StackRecord& a = Stacks[from];
    StackRecord& b = Stacks[to];
    // RacePoints, position and path stay with each slot; only the car and its data move.
    b.AutoType = a.AutoType;
    b.IconFrame = a.IconFrame;
    b.PatienceTimer = a.PatienceTimer;
    b.Patience = a.Patience;
    b.Label = a.Label;
    b.SpeechName = a.SpeechName;
    b.Tasks = a.Tasks;
    // Moving a slot onto itself must not clear it afterwards.
    if (from != to) {
        std::fill(a.Tasks.begin(), a.Tasks.end(), 0);
        a.AutoType = -1;
        a.IconFrame = 0;
    }
    return true;
}

bool GameData::AnyQueueLowPoints() const
{
    // No slots at all gives false.
    return std::any_of(Stacks.begin(), Stacks.end(), [](const StackRecord& slot) { return slot.RacePoints < 2; });
}

float GameData::AngleBetween(float ax, float ay, float bx, float by)
{
    // The angle is measured from the +x axis in degrees: (0,0) to (-1,0) gives 180.
    double degrees = std::atan2(by - ay, bx - ax) * 180.0 / std::numbers::pi;
    if (degrees < 0.0)
        degrees += 360.0;
    return static_cast<float>(degrees);
}
