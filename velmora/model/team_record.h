// A team of the race standings (GameData::Teams, GameData::TeamRanking).
#pragma once

#include <string>

struct TeamRecord {
    int Id = 0;             // 1..12
    int Position = 0;       // race position 1..12
    bool IsPlayer = false;  // the player's team
    std::wstring Label;     // spare text, empty
    int Points = 0;         // standings points
    std::wstring Name;
};
