// The place list: adding, removing, clearing and counting places. Each change builds the new list
// together with the new index of every old place, and ApplyPlaceOrder moves every place index held
// elsewhere along.
#include <algorithm>
#include <numeric>

#include "model/game_data.h"

namespace {
// The new index of an old place index; indices that named no place stay as they are.
int Remapped(int index, const std::vector<int>& newIndexOf)
{
    if (index < 0 || index >= static_cast<int>(newIndexOf.size()))
        return index;
    return newIndexOf[index];
}
}  // namespace

void GameData::ApplyPlaceOrder(std::vector<PlaceRecord> places, const std::vector<int>& newIndexOf)
{
    Places = std::move(places);
    HoverPlace = Remapped(HoverPlace, newIndexOf);
    MouseHoverPlace = Remapped(MouseHoverPlace, newIndexOf);
    SelectedPlace = Remapped(SelectedPlace, newIndexOf);
    // A car standing at a place that is gone goes with it. A free entry stays: it belongs to the car in
    // the player's hand, which PutAutoToFreeSlot puts down again.
    for (auto car = AutosInStation.begin(); car != AutosInStation.end();) {
        const int place = Remapped(car->Place, newIndexOf);
        if (place == -1 && car->Place != -1 && car->AutoType != -1) {
            car = AutosInStation.erase(car);
        } else {
            car->Place = place;
            ++car;
        }
    }
}

int GameData::InsertPlace(PlaceRecord place)
{
    if (Places.size() >= kMaxStationItems)
        return -1;
    const std::size_t oldCount = Places.size();
    Places.push_back(std::move(place));
    std::vector<int> order(Places.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return Places[a].Y < Places[b].Y; });

    std::vector<PlaceRecord> sorted;
    sorted.reserve(Places.size());
    std::vector<int> newIndexOf(Places.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        newIndexOf[order[k]] = static_cast<int>(k);
        sorted.push_back(std::move(Places[order[k]]));
    }
    const int added = newIndexOf[oldCount];
    newIndexOf.resize(oldCount);
    ApplyPlaceOrder(std::move(sorted), newIndexOf);
    return added;
}

bool GameData::RemovePlace(int index)
{
    if (!IsPlaceIndex(index))
        return false;
    std::vector<int> newIndexOf(Places.size());
    for (int i = 0; i < static_cast<int>(Places.size()); ++i)
        newIndexOf[i] = i < index ? i : i == index ? -1 : i - 1;
    std::vector<PlaceRecord> places = std::move(Places);
    places.erase(places.begin() + index);
    ApplyPlaceOrder(std::move(places), newIndexOf);
    return true;
}

void GameData::ClearPlaces() { ApplyPlaceOrder({}, std::vector<int>(Places.size(), -1)); }

int GameData::PlaceCount(int type) const
{
    return static_cast<int>(
        std::count_if(Places.begin(), Places.end(), [type](const PlaceRecord& p) { return p.Type == type; }));
}

int GameData::WorkingStationPlaceCount() const
{
    return static_cast<int>(std::count_if(
        Places.begin(), Places.end(), [](const PlaceRecord& p) { return p.IsStationPlace() && !p.IsBroken(); }));
}

int GameData::WorkingPlaceCount(int type) const
{
    return static_cast<int>(std::count_if(
        Places.begin(), Places.end(), [type](const PlaceRecord& p) { return p.Type == type && !p.IsBroken(); }));
}
