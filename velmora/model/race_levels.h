// Levels 19 to 99 are race levels: teams, race cars and the race rules of the road.
#pragma once

constexpr int kFirstRaceLevel = 19;
constexpr int kLastRaceLevel = 99;

constexpr bool IsRaceLevel(int level) { return level >= kFirstRaceLevel && level <= kLastRaceLevel; }
