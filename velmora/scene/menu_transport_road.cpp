// The cars screen's road: lane traffic, cars driving to their queue slot and away, and the drawing of
// the queue cars and of the cars standing at the places.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "app/log.h"
#include "app/settings/game_config.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/story.h"
#include "scene/menu_transport.h"

namespace Scene {

namespace {
// Moves and draws the road of the cars screen. UpdateRoadTraffic draws lane vehicles, queue cars
// and station cars each frame. Then, unless paused, it moves each lane's vehicles on that lane's
// own timer, and the vehicles driving to and from the queue on one shared timer. MoveRoadVehicles
// holds a vehicle while the road ahead is blocked and steps it along its two-point path. At the
// path's end it recycles lane traffic or erases a station-road vehicle, marking an arriving
// vehicle's queue slot as arrived with its starting points.
constexpr int kLaneVehicle = 0;
// Vehicle Mode values: 0 lane traffic, 1 leaving the queue, 5 driving to a queue slot.
constexpr int kLeavingVehicle = 1;
constexpr int kArrivingVehicle = 5;
constexpr int kVehicleDrawOffset = 70;
constexpr int kRaceQueueOffset = 70;
// A vehicle counts as at its end when within 30 pixels of it on both axes.
constexpr float kArrivalRange = 30.0f;
constexpr int kClearDistance = 120;
constexpr int kFadeInStep = 15;
constexpr int kArrivalSound = 13;
constexpr int kUpgradeBonus = 3;
constexpr double kBounceTick = 0.03;
// There are 17 steps against 16 table entries; the whole table sums to 0, so the bounce ends at
// the car's own height.
constexpr int kBounceSteps = 17;
// The y offset is the sum of the first BounceStep entries: step 3 gives 0 - 1 - 2 = -3.
constexpr int kBounceTable[] = {0, -1, -2, -3, 0, 1, 2, 3, 0, 0, -1, -2, 0, 0, 1, 2};
constexpr int kStationCarBox = 130;

// Only the first two points of a path are used; a shorter path leaves the vehicle unmoved and
// undrawn.
bool HasPath(const TransportRecord& vehicle) { return vehicle.PathX.size() >= 2 && vehicle.PathY.size() >= 2; }

// A vehicle's y as a whole pixel, as the start tests compare it.
int WholeY(const TransportRecord& vehicle) { return static_cast<int>(vehicle.Y); }

// Whether a vehicle at yi stands in the 120 pixels ahead of y, or level with it, for the direction.
bool Blocks(int direction, int y, int yi)
{
    // For 7 or 9, y 300 is blocked by a vehicle at 250 (250 < 300 < 370) but not by one at 400.
    if (direction == 7 || direction == 9)
        return (yi < y && y < yi + kClearDistance) || y == yi;
    if (direction == 1 || direction == 3)
        return (yi - kClearDistance < y && y < yi) || y == yi;
    // Any other direction is never blocked.
    return false;
}

// One step along the straight line from the path's start to its end. A path along an axis has no
// slope: it moves along that axis only.
void StepAlongPath(TransportRecord& vehicle, float step)
{
    const float sx = static_cast<float>(vehicle.PathX[0]);
    const float sy = static_cast<float>(vehicle.PathY[0]);
    const float ex = static_cast<float>(vehicle.PathX[1]);
    const float ey = static_cast<float>(vehicle.PathY[1]);
    if (ex == sx) {
        vehicle.X = sx;
        vehicle.Y += ey > sy ? step : -step;
        return;
    }
    if (ey == sy) {
        vehicle.Y = sy;
        vehicle.X += ex >= sx ? step : -step;
        return;
    }
    // A sloped path steps x and fixes y on the line, then steps y and fixes x again, so one call
    // moves more than step. From (0,0) toward (100,50) with step 2, x goes to 2, y to 1, y to 3,
    // then x to 6.
    const float m = (ey - sy) / (ex - sx);
    vehicle.X += ex >= sx ? step : -step;
    vehicle.Y = (vehicle.X - sx) * m + sy;
    vehicle.Y += ey > sy ? step : -step;
    vehicle.X = (vehicle.Y - sy) / m + sx;
}
}  // namespace

void MenuTransport::UpdateRoadTraffic()
{
    GameData& data = GameData::Instance();
    // An open briefing with modal 1 stops all road work, including the right-click clearing below.
    if (data.ShowTask && data.BriefingModal == 1)
        return;
    // A right click cancels every editor choice and is consumed.
    if (data.RightButtonDown) {
        data.RightButtonDown = false;
        data.EditorPlaceChoice = data.EditorTileChoice = data.EditorOverChoice = data.EditorFundamentChoice = -1;
    }
    if (!data.NewGame || data.ShowTask)
        return;
    // TrafficReset restarts every lane timer and puts each vehicle back at its path start, once.
    if (data.TrafficReset) {
        data.TrafficReset = false;
        for (cStopwatch& timer : LaneTimers)
            timer.Restart();
        for (std::size_t i = 0; i < data.Transport.size(); ++i)
            ResetRoadVehiclePosition(static_cast<int>(i));
    }
    UpdateFade();
    IsMouseOver();

    // Debug mode still moves traffic but does not draw lane vehicles.
    if (!GameConfig::Instance().debug) {
        for (const TransportRecord& vehicle : data.Transport) {
            if (!HasPath(vehicle))
                continue;
            DrawCar(kCarSet, vehicle.AutoType, vehicle.Direction, L".png",
                static_cast<int>(vehicle.X) - kVehicleDrawOffset, static_cast<int>(vehicle.Y) - kVehicleDrawOffset,
                Alpha());
        }
    }
    DrawQueueCars();
    DrawStationCars();

    // Drawing comes before this test, so a paused screen still shows the cars where they stand.
    if (data.IsPaused())
        return;
    // Lane numbers start at 1: AutoBahn entry i drives lane i+1, and entries past kLaneCount never
    // move.
    for (std::size_t i = 0; i < data.AutoBahn.size() && i < kLaneCount; ++i) {
        if (LaneTimers[i].Elapsed() > data.AutoBahn[i].Speed) {
            LaneTimers[i].Restart();
            MoveRoadVehicles(static_cast<int>(i) + 1);
        }
    }
    // One timer moves every arriving and leaving vehicle at once.
    if (data.TrafficTimerA.Elapsed() > data.SpeedToFromStation) {
        data.TrafficTimerA.Restart();
        MoveRoadVehicles(kStationRoad);
    }
}

void MenuTransport::ResetRoadVehiclePosition(int vehicle) { GameData::Instance().MoveVehicleToPathStart(vehicle); }

void MenuTransport::MoveRoadVehicles(int lane)
{
    GameData& data = GameData::Instance();
    const bool stationRoad = lane == kStationRoad;
    // Step in pixels: 2 by default, 4 on every race level, otherwise the lane's own step for lanes
    // 1 to 9.
    float step = 2.0f;
    if (IsRaceLevel(data.Level))
        step = 4.0f;
    else if (lane >= 1 && lane <= 9)
        step = static_cast<float>(data.GetAutoBahnMoveStep(lane));

    std::size_t i = 0;
    while (i < data.Transport.size()) {
        TransportRecord& vehicle = data.Transport[i];
        // The station road tick moves leaving and arriving vehicles whatever their lane; a lane
        // tick moves only vehicles on that lane.
        const bool ofTick = stationRoad ? (vehicle.Mode == kLeavingVehicle || vehicle.Mode == kArrivingVehicle)
                                        : vehicle.Lane == lane;
        // A vehicle without a path of two points stands still.
        if (!ofTick || !HasPath(vehicle)) {
            ++i;
            continue;
        }
        const int index = static_cast<int>(i);
        const int x = static_cast<int>(vehicle.X);
        const int y = WholeY(vehicle);
        // A waiting lane vehicle needs a clear lane and its StartDelay passed on Timer; a station
        // road vehicle needs only a clear road.
        if (vehicle.Waiting) {
            if (stationRoad) {
                if (IsStationRoadClear(index, vehicle.Direction, x, y))
                    vehicle.Waiting = false;
            } else if (IsLaneClear(index, vehicle.Direction, x, y) && vehicle.Timer.Elapsed() > vehicle.StartDelay) {
                vehicle.Timer.Restart();
                vehicle.Waiting = false;
            }
            if (vehicle.Waiting) {
                ++i;
                continue;
            }
        }

        const float endX = static_cast<float>(vehicle.PathX[1]);
        const float endY = static_cast<float>(vehicle.PathY[1]);
        if (std::fabs(vehicle.X - endX) < kArrivalRange && std::fabs(vehicle.Y - endY) < kArrivalRange) {
            // Lane traffic never leaves: at its end it gets a new random model and waits again at
            // its path start.
            if (vehicle.Mode == kLaneVehicle) {
                vehicle.AutoType = data.GetRandomAutoAutobahn();
                ResetRoadVehiclePosition(index);
                vehicle.Waiting = true;
                ++i;
                continue;
            }
            if (vehicle.Mode == kArrivingVehicle && data.IsStackIndex(vehicle.StackIndex)) {
                StackRecord& slot = data.Stacks[static_cast<std::size_t>(vehicle.StackIndex)];
                slot.Arrived = true;
                // Starting points are MaxPoints, plus 3 when the first task is 6, 11 or 5 and the
                // matching upgrade is owned: MaxPoints 20, task 6 and that upgrade give 23.
                slot.RacePoints = data.MaxPoints;
                const int firstTask = slot.Tasks.empty() ? 0 : slot.Tasks.front();
                if (firstTask == 6 && data.HasUpgrade(25, 10))
                    slot.RacePoints += kUpgradeBonus;
                if (firstTask == 11 && data.HasUpgrade(26, 11))
                    slot.RacePoints += kUpgradeBonus;
                if (firstTask == 5 && data.HasUpgrade(27, 12))
                    slot.RacePoints += kUpgradeBonus;
                Story::Instance().StartSound(kArrivalSound);
                slot.RacePointsTimer.Restart();
            }
            // Every other vehicle at its end is erased; erasing shifts the later indices, so the
            // scan restarts at the first vehicle.
            data.Transport.erase(data.Transport.begin() + index);
            i = 0;
            continue;
        }
        StepAlongPath(vehicle, step);
        ++i;
    }
}

bool MenuTransport::IsLaneClear(int vehicle, int direction, int, int y) const
{
    const GameData& data = GameData::Instance();
    // An unknown vehicle index reports blocked, so that vehicle keeps waiting.
    if (vehicle < 0 || vehicle >= static_cast<int>(data.Transport.size()))
        return false;
    const TransportRecord& self = data.Transport[static_cast<std::size_t>(vehicle)];
    for (std::size_t i = 0; i < data.Transport.size(); ++i) {
        const TransportRecord& other = data.Transport[i];
        // Only moving vehicles on the same lane, with the same heading and path start x, can
        // block; the x argument is not used.
        if (static_cast<int>(i) == vehicle || other.Waiting || other.Lane != self.Lane
            || other.Direction != self.Direction || !HasPath(other) || !HasPath(self)
            || other.PathX[0] != self.PathX[0])
            continue;
        if (Blocks(direction, y, WholeY(other)))
            return false;
    }
    return true;
}

bool MenuTransport::IsStationRoadClear(int vehicle, int direction, int, int y) const
{
    const GameData& data = GameData::Instance();
    if (vehicle < 0 || vehicle >= static_cast<int>(data.Transport.size()))
        return false;
    // On the station road only directions 1 and 9 are checked; every other direction is always
    // clear.
    if (direction != 1 && direction != 9)
        return true;
    const TransportRecord& self = data.Transport[static_cast<std::size_t>(vehicle)];
    for (std::size_t i = 0; i < data.Transport.size(); ++i) {
        const TransportRecord& other = data.Transport[i];
        // Only leaving vehicles with the same heading and path start x can block here.
        if (static_cast<int>(i) == vehicle || other.Waiting || other.Mode != kLeavingVehicle
            || other.Direction != self.Direction || !HasPath(other) || !HasPath(self)
            || other.PathX[0] != self.PathX[0])
            continue;
        if (Blocks(direction, y, WholeY(other)))
            return false;
    }
    return true;
}

void MenuTransport::DrawQueueCars()
{
    GameData& data = GameData::Instance();
    const bool race = IsRaceLevel(data.Level);
    const int o = race ? kRaceQueueOffset : 0;
    const bool debug = GameConfig::Instance().debug;
    for (std::size_t i = 0; i < data.Stacks.size(); ++i) {
        StackRecord& slot = data.Stacks[i];
        if (slot.AutoType < 0 || !slot.Arrived)
            continue;
        const int px = slot.X - o;
        const int py = slot.Y - o;
        if (!debug) {
            if (IsMouseOverQueueCar(px, py, slot.Direction))
                DrawCar(kCarHoverSet, slot.AutoType, slot.Direction, L"_over.png", px, py, slot.Alpha);
            else
                DrawCar(kCarSet, slot.AutoType, slot.Direction, L".png", px, py, slot.Alpha);
        }
        // Below the first race level cars fade in by 15 a frame, reaching 255 after 17 frames from
        // 0; race levels show them at once and run a pending action from here.
        if (data.Level < kFirstRaceLevel) {
            if (slot.Alpha < 255)
                slot.Alpha = std::min(255, slot.Alpha + kFadeInStep);
        } else {
            slot.Alpha = 255;
            if (slot.RaceAction)
                UpdateRaceAction(static_cast<int>(i));
        }
    }
}

void MenuTransport::DrawStationCars()
{
    GameData& data = GameData::Instance();
    for (StationAutoRecord& car : data.AutosInStation) {
        if (car.AutoType == -1)
            continue;
        const int x = car.X;
        int y = car.Y;
        if (car.Bouncing) {
            for (int n = 0; n < car.BounceStep && n < static_cast<int>(std::size(kBounceTable)); ++n)
                y += kBounceTable[n];
            // TrafficTimerB is shared, so the first bouncing car checked after 0.03 has passed
            // restarts it, and that tick advances only that car.
            if (data.TrafficTimerB.Elapsed() > kBounceTick) {
                data.TrafficTimerB.Restart();
                if (++car.BounceStep >= kBounceSteps)
                    car.Bouncing = false;
            }
        }
        // Hover needs no car already held by the mouse (MouseAuto -1), a car not in service, and
        // the mouse inside the 130-pixel square at the bounced spot.
        const bool hover
            = data.MouseAuto == -1 && !car.InService && MenuInRect(x, y, x + kStationCarBox, y + kStationCarBox);
        if (hover)
            DrawCar(kCarHoverSet, car.AutoType, car.Direction, L"_over.png", x, y, Alpha());
        else
            DrawCar(kCarSet, car.AutoType, car.Direction, L".png", x, y, Alpha());
    }
}

void MenuTransport::ComputeHeading(float ax, float ay, float bx, float by)
{
    // A vertical line has the heading 90, whichever way it runs.
    Heading = ax == bx ? 90.0f : GameData::AngleBetween(ax, ay, bx, by);
}

bool MenuTransport::IsFirstInQueue(int index, int id, int value) const
{
    const GameData& data = GameData::Instance();
    // True when no later slot, from index+1 on, has the same Id and Value; a negative index checks
    // the whole queue.
    for (std::size_t i = static_cast<std::size_t>(std::max(index + 1, 0)); i < data.Stacks.size(); ++i) {
        if (data.Stacks[i].Id == id && data.Stacks[i].Value == value)
            return false;
    }
    return true;
}

}  // namespace Scene
