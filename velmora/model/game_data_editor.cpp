// The station operations of the level editor: deleting and moving places, foundations, overlays and
// floor tiles. Moves keep the y-sorted lists sorted, and every index held elsewhere follows.
#include <algorithm>
#include <cstdlib>

#include "model/game_data.h"
#include "model/order_by_y.h"

namespace {
// A foundation this close to a deleted place, in x and in y, was its plot.
constexpr int kPlotReach = 50;

bool IsIndex(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }
}  // namespace

bool GameData::EditorDeletePlace(int index)
{
    if (!IsPlaceIndex(index))
        return false;
    const PlaceRecord& place = Places[static_cast<std::size_t>(index)];
    for (FundamentRecord& plot : Fundaments)
        if (std::abs(plot.X - place.X) < kPlotReach && std::abs(plot.Y - place.Y) < kPlotReach)
            plot.Value = -1;
    return RemovePlace(index);
}

int GameData::MovePlace(int index, int x, int y)
{
    if (!IsPlaceIndex(index))
        return -1;
    Places[static_cast<std::size_t>(index)].X = x;
    Places[static_cast<std::size_t>(index)].Y = y;
    return ReorderPlacesByY()[static_cast<std::size_t>(index)];
}

bool GameData::RemoveFundament(int index)
{
    if (!IsIndex(index, Fundaments.size()))
        return false;
    Fundaments.erase(Fundaments.begin() + index);
    if (BuildLot == index)
        BuildLot = -1;
    else if (BuildLot > index)
        --BuildLot;
    return true;
}

int GameData::MoveSuperOver(int index, int x, int y)
{
    if (!IsIndex(index, SuperOvers.size()))
        return -1;
    SuperOvers[static_cast<std::size_t>(index)].X = x;
    SuperOvers[static_cast<std::size_t>(index)].Y = y;
    const std::vector<int> order = StableOrderByY(SuperOvers);
    std::vector<TileRecord> sorted;
    sorted.reserve(order.size());
    for (int old : order)
        sorted.push_back(std::move(SuperOvers[static_cast<std::size_t>(old)]));
    SuperOvers = std::move(sorted);
    return static_cast<int>(std::find(order.begin(), order.end(), index) - order.begin());
}

bool GameData::RemoveSuperOver(int index)
{
    if (!IsIndex(index, SuperOvers.size()))
        return false;
    SuperOvers.erase(SuperOvers.begin() + index);
    return true;
}

bool GameData::RemoveBodenTile(int index)
{
    if (!IsIndex(index, Boden.size()))
        return false;
    Boden.erase(Boden.begin() + index);
    return true;
}
