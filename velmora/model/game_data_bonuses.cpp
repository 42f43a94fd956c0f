// The bonus catalogue of the level and the bonus items the player owns.
#include <algorithm>

#include "model/game_data.h"

// A full catalogue drops the new entry without notice; the fifth field of each record starts at 0.
void GameData::AddBonus(int kind, const std::string& texture, int valueA, int valueB)
{
    if (Bonuses.size() >= kMaxCatalogueEntries)
        return;
    Bonuses.push_back(BonusRecord {kind, texture, valueA, valueB, 0});
}

// The owned item takes the kind and keeps value as ValueB. Texture and ValueA are copied from the
// catalogue.
void GameData::AddMyBonus(int kind, int value)
{
    if (MyBonuses.size() >= kMaxStationItems)
        return;
    BonusRecord item {kind, {}, 0, value, 0};
    // The catalogue is searched from the back, so the last entry added for a kind supplies the
    // values. A kind with no entry leaves an empty texture and ValueA 0.
    for (auto entry = Bonuses.rbegin(); entry != Bonuses.rend(); ++entry) {
        if (entry->Kind == kind) {
            item.Texture = entry->Texture;
            item.ValueA = entry->ValueA;
            break;
        }
    }
    MyBonuses.push_back(std::move(item));
}

void GameData::DeleteFirstBonuses(int count)
{
    // A count larger than the list leaves the list untouched rather than clearing it. For example,
    // with 3 items and a count of 4, nothing is erased.
    if (count <= 0 || static_cast<std::size_t>(count) > MyBonuses.size())
        return;
    MyBonuses.erase(MyBonuses.begin(), MyBonuses.begin() + count);
}

int GameData::MyBonusCount(int kind) const
{
    return static_cast<int>(
        std::count_if(MyBonuses.begin(), MyBonuses.end(), [kind](const BonusRecord& b) { return b.Kind == kind; }));
}
