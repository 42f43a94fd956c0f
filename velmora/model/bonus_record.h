// A bonus: an entry of the level's catalogue (GameData::Bonuses) or an item the player owns
// (GameData::MyBonuses).
#pragma once

#include <string>

struct BonusRecord {
    int Kind = 0;
    std::string Texture;  // image name; an owned item has its catalogue entry's
    int ValueA = 0;       // catalogue: third AddBonus argument; owned: the catalogue entry's
    int ValueB = 0;       // catalogue: fourth AddBonus argument; owned: the value given to AddMyBonus
    int State = 0;        // nothing reads it
};
