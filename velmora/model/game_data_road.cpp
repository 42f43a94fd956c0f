// Road lanes, the vehicles on the road (lane traffic, cars driving to a queue slot, cars leaving) and
// the start menu's road traffic.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "app/random.h"
#include "model/first_match.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/saturating.h"

namespace {
constexpr int kLaneVehicle = 0;
constexpr int kLeavingVehicle = 1;
constexpr int kArrivingVehicle = 5;
constexpr int kSpotGap = 90;         // a leaving car keeps this distance to the one before it
constexpr int kSpotSearchStep = 10;  // pixels in x between the start positions tried
// Start positions tried at most: a path a script gives may be millions of pixels long, and each try looks
// at every vehicle on the road.
constexpr int kMaxSpotTries = 1000;

auto LaneWithId(int lane)
{
    return [lane](const AutoBahnPoint& point) { return point.Lane == lane; };
}

// A car on the station's road: driving to a queue slot or leaving, along a path of two points.
TransportRecord StationRoadVehicle(int mode, int direction, int carType, std::vector<int> pathX, std::vector<int> pathY)
{
    TransportRecord vehicle;
    vehicle.Mode = mode;
    vehicle.Direction = direction;
    vehicle.AutoType = carType;
    vehicle.StepCount = 0;
    vehicle.Waiting = false;
    vehicle.Lane = 0;
    vehicle.PathX = std::move(pathX);
    vehicle.PathY = std::move(pathY);
    return vehicle;
}

// The first slot with the id, as its index in the list; -1 when none.
int FindSlot(const std::vector<StackRecord>& stacks, int id)
{
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        if (stacks[i].Id == id)
            return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

void GameData::AddAutoBahn(int lane, double speed, int direction)
{
    if (AutoBahn.size() >= kMaxCatalogueEntries)
        return;
    AutoBahnPoint point;
    point.Lane = lane;
    point.Speed = speed;
    point.Direction = direction;
    AutoBahn.push_back(point);
}

void GameData::SetAutoBahnPoints(int lane, int x1, int y1, int x2, int y2)
{
    if (AutoBahnPoint* point = FirstMatch(AutoBahn, LaneWithId(lane))) {
        point->X1 = x1;
        point->Y1 = y1;
        point->X2 = x2;
        point->Y2 = y2;
    }
}

void GameData::SetAutoBahnSpeed(int lane, double speed)
{
    if (AutoBahnPoint* point = FirstMatch(AutoBahn, LaneWithId(lane)))
        point->Speed = speed;
}

void GameData::SetAutoBahnMoveStep(int lane, int step)
{
    if (AutoBahnPoint* point = FirstMatch(AutoBahn, LaneWithId(lane)))
        point->MoveStep = step;
}

int GameData::GetAutoBahnMoveStep(int lane) const
{
    const AutoBahnPoint* point = FirstMatch(AutoBahn, LaneWithId(lane));
    return point ? point->MoveStep : 3;
}

void GameData::AddTransportToAutobahn(int lane, int count)
{
    const std::size_t room = RoomLeft(Transport.size(), kMaxRoadVehicles);
    const std::size_t wanted = count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), room);
    // The new vehicles join the road only once they are all made.
    std::vector<TransportRecord> added(wanted);
    for (TransportRecord& vehicle : added) {
        vehicle.Mode = kLaneVehicle;
        vehicle.AutoType = GetRandomAutoAutobahn();
        vehicle.Lane = lane;
        vehicle.StepCount = 0;
        vehicle.Waiting = true;
        vehicle.StackIndex = -1;
        // A lane no lane has gives a vehicle without a path, which the cars screen never moves.
        if (const AutoBahnPoint* point = FirstMatch(AutoBahn, LaneWithId(lane))) {
            vehicle.Direction = point->Direction;
            vehicle.PathX = {point->X1, point->X2};
            vehicle.PathY = {point->Y1, point->Y2};
        }
        vehicle.StartDelay = GameRandom().Below(AutobahnDelay);
        vehicle.Timer.Restart();
    }
    Transport.reserve(Transport.size() + added.size());
    std::move(added.begin(), added.end(), std::back_inserter(Transport));
}

int GameData::AddTransportFromStack(int id, int direction, int carType)
{
    return AddTransportFromStackAt(FindSlot(Stacks, id), direction, carType);
}

int GameData::AddTransportFromStackAt(int queueIndex, int direction, int carType)
{
    if (!IsStackIndex(queueIndex))
        return -1;
    const StackRecord& slot = Stacks[queueIndex];
    const bool raceLevel = IsRaceLevel(Level);
    int startX = raceLevel ? slot.X : slot.PathX1;
    int startY = raceLevel ? slot.Y : slot.PathY1;
    const int endX = slot.PathX2;
    const int endY = slot.PathY2;

    // Below the race levels the car joins the road at the first free spot along the path, trying
    // positions 10 pixels apart in x. A path without width in x keeps its start: there is no slope.
    // Coordinates from a script may lie anywhere in the int range: the line is followed in 64 bits and
    // its points are kept within the int range.
    if (Level < kFirstRaceLevel && startX != endX) {
        const int step = endX > startX ? kSpotSearchStep : -kSpotSearchStep;
        const long long fromX = startX;
        const long long fromY = startY;
        const double slope = static_cast<double>(endY - fromY) / static_cast<double>(endX - fromX);
        int tries = 0;
        for (long long x = fromX; (step > 0 ? x < endX : x > endX) && tries++ < kMaxSpotTries; x += step) {
            startX = static_cast<int>(x);  // between the two ends
            startY = SaturateToInt(static_cast<double>(fromY) + slope * static_cast<double>(x - fromX));
            if (IsTransportSpotFree(direction, startX, startY))
                break;
        }
    }

    return AddStationRoadVehicle(
        StationRoadVehicle(kLeavingVehicle, direction, carType, {startX, endX}, {startY, endY}));
}

int GameData::AddTransportToStack(int id, int direction, int carType)
{
    const int queueIndex = FindSlot(Stacks, id);
    if (queueIndex < 0)
        return -1;
    StackRecord& slot = Stacks[queueIndex];
    slot.Arrived = false;

    TransportRecord vehicle
        = StationRoadVehicle(kArrivingVehicle, direction, carType, {slot.PathX1, slot.X}, {slot.PathY1, slot.Y});
    vehicle.StackIndex = queueIndex;
    return AddStationRoadVehicle(std::move(vehicle));
}

int GameData::AddStationRoadVehicle(TransportRecord vehicle)
{
    if (Transport.size() >= kMaxRoadVehicles)
        return -1;
    Transport.push_back(std::move(vehicle));
    const int added = static_cast<int>(Transport.size()) - 1;
    MoveVehicleToPathStart(added);
    return added;
}

bool GameData::IsTransportSpotFree(int direction, int x, int y) const
{
    for (const TransportRecord& vehicle : Transport) {
        if (vehicle.Mode != kLeavingVehicle || vehicle.Direction != direction)
            continue;
        const long long dx = static_cast<long long>(SaturateToInt(static_cast<double>(vehicle.X))) - x;
        const long long dy = static_cast<long long>(SaturateToInt(static_cast<double>(vehicle.Y))) - y;
        if (std::llabs(dx) < kSpotGap && std::llabs(dy) < kSpotGap)
            return false;
    }
    return true;
}

int GameData::LeaveQueue(int queueIndex, int direction, int carType)
{
    const int vehicle = AddTransportFromStackAt(queueIndex, direction, carType);
    if (vehicle >= 0)
        Stacks[queueIndex].AutoType = -1;
    return vehicle;
}

bool GameData::MoveVehicleToPathStart(int vehicle)
{
    if (vehicle < 0 || vehicle >= static_cast<int>(Transport.size()))
        return false;
    TransportRecord& record = Transport[vehicle];
    if (record.PathX.empty() || record.PathY.empty())
        return false;
    record.X = static_cast<float>(record.PathX.front());
    record.Y = static_cast<float>(record.PathY.front());
    return true;
}

void GameData::InitMenuTraffic()
{
    struct Lane {
        int lane, direction, x1, y1, x2, y2;
        std::vector<const char*> sprites;
    };
    const std::vector<Lane> lanes = Level > 18
        ? std::vector<Lane> {
            {0, 1, 1144, 430, 420, 805, {"sedan_0000", "coupe_0000", "racer_0000"}},
            {1, 1, 1144, 460, 420, 835, {"coupe_0002", "racer_0002"}},
        }
        : std::vector<Lane> {
            {0, 1, 1144, 475, 420, 850, {"sedan_0000", "coupe_0000", "buswhite_0000", "racer_0000"}},
            {1, 9, 270, 840, 1144, 395, {"coupe_0002", "buswhite_0002", "racer_0002", "lkwbio_09"}},
        };

    MenuTraffic.clear();
    for (const Lane& lane : lanes) {
        for (const char* sprite : lane.sprites) {
            TrafficRecord car;
            car.Lane = lane.lane;
            car.Direction = lane.direction;
            car.State = -1;
            car.Waiting = true;
            car.StartDelay = 0.25;
            car.Timer.Restart();
            car.X = static_cast<float>(lane.x1);
            car.Y = static_cast<float>(lane.y1);
            car.X1 = lane.x1;
            car.Y1 = lane.y1;
            car.X2 = lane.x2;
            car.Y2 = lane.y2;
            car.Sprite = sprite;
            MenuTraffic.push_back(std::move(car));
        }
    }
}
