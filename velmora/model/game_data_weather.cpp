// Rain drops and snow flakes of the effects screen.
#include <cmath>

#include "app/random.h"
#include "model/game_data.h"

void GameData::StartRain(int count)
{
    RainDrops.clear();
    cRandom& random = GameRandom();
    for (int i = 0; i < count; ++i) {
        RainDrop drop;
        drop.X = 5 + random.Below(1015);
        drop.Y = random.Below(768);
        drop.Phase = drop.Y;
        drop.BaseX = drop.X;
        RainDrops.push_back(drop);
    }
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
    SnowFlakes.clear();
    for (int i = 0; i < count; ++i)
        SnowFlakes.push_back(MakeSnowFlake());
    Snowing = true;
    SnowTimer.Restart();
}

void GameData::AddSnow(int count)
{
    for (int i = 0; i < count; ++i)
        SnowFlakes.push_back(MakeSnowFlake());
    Snowing = true;
}

void GameData::RemoveSnow(int) { }
