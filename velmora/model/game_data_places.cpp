// The place list: adding, removing, clearing and counting places. Each change builds the new list
// together with the new index of every old place, and ApplyPlaceOrder moves every place index held
// elsewhere along.
#include <algorithm>

#include "model/game_data.h"
#include "model/order_by_y.h"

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

std::vector<int> GameData::ReorderPlacesByY(std::size_t appended)
{
    const std::vector<int> order = StableOrderByY(Places);
    std::vector<PlaceRecord> sorted;
    sorted.reserve(Places.size());
    std::vector<int> newIndexOf(Places.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        newIndexOf[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
        sorted.push_back(std::move(Places[static_cast<std::size_t>(order[k])]));
    }
    const auto held = newIndexOf.end() - static_cast<std::ptrdiff_t>(appended);
    ApplyPlaceOrder(std::move(sorted), std::vector<int>(newIndexOf.begin(), held));
    return newIndexOf;
}

int GameData::InsertPlace(PlaceRecord place)
{
    if (Places.size() >= kMaxStationItems)
        return -1;
    const std::size_t added = Places.size();
    Places.push_back(std::move(place));
    return ReorderPlacesByY(1)[added];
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
