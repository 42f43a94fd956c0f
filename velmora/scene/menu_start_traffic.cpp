// The road traffic behind the start menu: vehicles drive their lane from its start to its end, one tick
// at a time, and wait at the start until the lane ahead is free and their start delay has passed.
#include <cmath>

#include "app/settings/windows_version.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/story.h"
#include "scene/draw_functions.h"
#include "scene/menu_start.h"

namespace Scene {

namespace {
// Keeps menu music playing, draws every vehicle of GameData::MenuTraffic and moves them when
// TrafficTimer passes a tick. A moving vehicle steps toward its end point (X2, Y2); within 30 px
// of it on both axes it jumps back to its start (X1, Y1) and waits. A waiting vehicle leaves once
// IsTrafficLaneFree finds no moving vehicle of the same direction and start close ahead, and its
// own timer has passed StartDelay.
constexpr double kTick = 0.015;
constexpr double kFastTick = 0.008;
constexpr float kStep = 2.0f;
constexpr float kArrival = 30.0f;
constexpr int kLaneGap = 120;
}  // namespace

void MenuStart::UpdateTraffic()
{
    GameData& data = GameData::Instance();
    if (!data.Music || !data.Music->IsPlaying())
        Story::Instance().StartMusic(IsRaceLevel(data.Level) ? "racer2" : "autobahn2");
    for (const TrafficRecord& car : data.MenuTraffic)
        DrawSprite(ToWideString(car.Sprite) + L".png", static_cast<int>(car.X) - 70, static_cast<int>(car.Y) - 70);
    MoveTraffic();
}

void MenuStart::MoveTraffic()
{
    GameData& data = GameData::Instance();
    // From level 18 on, a tick is 0.008 s instead of 0.015 s; on builds at or above kNewBuild it
    // is tripled, e.g. 0.045 s.
    double tick = data.Level >= 18 ? kFastTick : kTick;
    if (data.WindowsBuild >= WindowsVersion::kNewBuild)
        tick *= 3.0;
    if (TrafficTimer.Elapsed() < tick)
        return;
    TrafficTimer.Restart();
    for (std::size_t i = 0; i < data.MenuTraffic.size(); ++i) {
        TrafficRecord& car = data.MenuTraffic[i];
        if (car.Waiting) {
            if (IsTrafficLaneFree(static_cast<int>(i), car.Direction, car.X, car.Y)
                && car.Timer.Elapsed() > car.StartDelay) {
                car.Timer.Restart();
                car.Waiting = false;
            }
            continue;
        }
        const float ex = static_cast<float>(car.X2);
        const float ey = static_cast<float>(car.Y2);
        if (std::fabs(ex - car.X) < kArrival && std::fabs(ey - car.Y) < kArrival) {
            car.X = static_cast<float>(car.X1);
            car.Y = static_cast<float>(car.Y1);
            car.Waiting = true;
            continue;
        }
        const float x0 = car.X;
        const float y0 = car.Y;
        // A lane that is level or upright has no usable slope: the vehicle then moves along one axis.
        if (ex == x0 || ey == y0) {
            car.X = ex == x0 ? x0 : (ex < x0 ? x0 - kStep : x0 + kStep);
            car.Y = ey == y0 ? y0 : (ey <= y0 ? y0 - kStep : y0 + kStep);
            continue;
        }
        // A slanted lane steps 2 px in x, follows the slope, then steps 2 px in y and recomputes x
        // from it; from (0, 0) toward (100, 50) the slope 0.5 gives x 2, y 1, then y 3, x 6.
        const float slope = (ey - y0) / (ex - x0);
        float x = ex < x0 ? x0 - kStep : x0 + kStep;
        float y = y0 + (x - x0) * slope;
        y = ey <= y0 ? y - kStep : y + kStep;
        x = x0 + (y - y0) / slope;
        car.X = x;
        car.Y = y;
    }
}

bool MenuStart::IsTrafficLaneFree(int index, int direction, float x, float y) const
{
    const GameData& data = GameData::Instance();
    // A lane is its direction plus its start x; a waiting vehicle sits at its start, so its x
    // matches other.X1.
    const int startX = static_cast<int>(x);
    const int ownY = static_cast<int>(y);
    for (std::size_t j = 0; j < data.MenuTraffic.size(); ++j) {
        const TrafficRecord& other = data.MenuTraffic[j];
        if (static_cast<int>(j) == index || other.Waiting || other.Direction != direction || other.X1 != startX)
            continue;
        const int otherY = static_cast<int>(other.Y);
        // Directions 9 and 7 count as moving up: another vehicle blocks when it is up to 120 px
        // above, so with own y 500 a vehicle at 420 blocks and one at 370 does not; other
        // directions check below, and an equal y always blocks.
        const bool upward = direction == 9 || direction == 7;
        const bool ahead
            = upward ? otherY < ownY && ownY < otherY + kLaneGap : otherY - kLaneGap < ownY && ownY < otherY;
        if (ahead || ownY == otherY)
            return false;
    }
    return true;
}

}  // namespace Scene
