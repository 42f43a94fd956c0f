// Rain drops and snow flakes of the effects screen.
#include <algorithm>
#include <cmath>

#include "app/random.h"
#include "model/game_data.h"

namespace {
// A count from a script kept within 0 and the room left.
std::size_t Capped(int count, std::size_t room)
{
    return count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), room);
}
}  // namespace

void GameData::StartRain(int count)
{
    // The new drops replace the old ones only once they are all made.
    const std::size_t wanted = Capped(count, kMaxRainDrops);
    std::vector<RainDrop> drops;
    drops.reserve(wanted);
    cRandom& random = GameRandom();
    for (std::size_t i = 0; i < wanted; ++i) {
        RainDrop drop;
        drop.X = 5 + random.Below(1015);
        drop.Y = random.Below(768);
        drop.Phase = drop.Y;
        drop.BaseX = drop.X;
        drops.push_back(drop);
    }
    RainDrops = std::move(drops);
    RainTimer.Restart();
    Raining = true;
}

void GameData::UpdateRain()
{
    for (RainDrop& drop : RainDrops) {
        drop.BaseX += drop.StepX;
        drop.X = static_cast<int>(std::sin(drop.Phase * drop.Frequency) * drop.Amplitude + drop.BaseX);
        if (drop.Y > drop.Height) {
            drop.X = GameRandom().Below(drop.Width);
            drop.BaseX = drop.X;
            drop.Y = 0;
            drop.Phase = 0;
        } else {
            drop.Y += drop.StepY;
            drop.Phase = drop.Y;
        }
    }
}

SnowFlake GameData::MakeSnowFlake()
{
    cRandom& random = GameRandom();
    SnowFlake flake;
    flake.X = 5 + random.Below(1020);
    flake.Y = 5 + random.Below(768);
    flake.StartX = flake.X;
    flake.StartY = flake.Y;
    flake.Drift = 0;
    // Size 4 for half of the flakes, 2 and 1 for a quarter each; bigger flakes are drawn bigger.
    int k = random.Below(4);
    if (k == 0)
        k = 1;
    flake.Size = 4 / k;
    flake.Speed = flake.Size == 4 ? 10.0 : flake.Size == 2 ? 6.0 : 5.0;
    return flake;
}

void GameData::StartSnow(int count)
{
    const std::size_t wanted = Capped(count, kMaxSnowFlakes);
    std::vector<SnowFlake> flakes;
    flakes.reserve(wanted);
    for (std::size_t i = 0; i < wanted; ++i)
        flakes.push_back(MakeSnowFlake());
    SnowFlakes = std::move(flakes);
    Snowing = true;
    SnowTimer.Restart();
}

void GameData::AddSnow(int count)
{
    const std::size_t added = Capped(count, RoomLeft(SnowFlakes.size(), kMaxSnowFlakes));
    // Room first, so that a failure leaves the flakes as they were.
    SnowFlakes.reserve(SnowFlakes.size() + added);
    for (std::size_t i = 0; i < added; ++i)
        SnowFlakes.push_back(MakeSnowFlake());
    Snowing = true;
}

void GameData::RemoveSnow(int) { }
