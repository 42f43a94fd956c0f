// Script API: the place catalogue, places, foundations, floor tiles, overlays and upgrades.
#include <algorithm>

#include "model/coordinate_range.h"
#include "model/first_match.h"
#include "model/game_data.h"
#include "model/script_error.h"
#include "model/story.h"

namespace {
constexpr int kRepairState = 1;  // a state above this asks for repair

auto OfType(int type)
{
    return [type](const PlaceRecord& place) { return place.Type == type; };
}
}  // namespace

// Catalogue entries are limited by kMaxCatalogueEntries, while placed items below use
// kMaxStationItems.
void Story::AddPlace(int type, const std::string& texture, int direction, int price, int extra)
{
    RequireScriptRoom("AddPlace", "place types", m_data.PlaceTypes.size(), GameData::kMaxCatalogueEntries);
    m_data.AddPlaceType(type, texture, direction, price, extra);
}

// Every catalogue entry with this id gets the bonus prices, duplicates included; an unknown id
// changes nothing and raises no error.
void Story::AddBonusPlace(int type, int bonusPrice1, int bonusPrice2)
{
    for (PlaceType& entry : m_data.PlaceTypes) {
        if (entry.Id == type) {
            entry.BonusPrice1 = bonusPrice1;
            entry.BonusPrice2 = bonusPrice2;
        }
    }
}

// The offsets are clamped like coordinates before GameData stores them for the type and direction.
void Story::SetOffsetForAuto(int type, int dx, int dy, int direction)
{
    m_data.SetPlaceTypeAutoOffset(type, ClampCoordinate(dx), ClampCoordinate(dy), direction);
}

void Story::SetObjectOffsets(int type, int direction, int x, int y)
{
    m_data.SetPlaceTypeObjectOffset(type, direction, ClampCoordinate(x), ClampCoordinate(y));
}

// Placed items share one Places list and its kMaxStationItems limit, which AddMyOver also draws
// on.
void Story::CreatePlace(int type, int x, int y, int direction, int value)
{
    RequireScriptRoom("CreatePlace", "places", m_data.Places.size(), GameData::kMaxStationItems);
    m_data.CreatePlace(type, ClampCoordinate(x), ClampCoordinate(y), direction, value);
}

// An overlay is stored as a place of this type with direction 0 and value 0.
void Story::AddMyOver(int type, int x, int y)
{
    RequireScriptRoom("AddMyOver", "places", m_data.Places.size(), GameData::kMaxStationItems);
    m_data.CreatePlace(type, ClampCoordinate(x), ClampCoordinate(y), 0, 0);
}

void Story::ClearPlaces() { m_data.ClearPlaces(); }

void Story::PlaceTexture(int type, const std::string& texture) { m_data.SetPlaceTexture(type, texture); }

// Only the first placed record of this type gets the staff value; an unknown type is ignored.
void Story::SetPersonal(int type, int staff)
{
    if (PlaceRecord* place = FirstMatch(m_data.Places, OfType(type)))
        place->Personal = staff;
}

// Takes an index into Places, whereas GetPlaceProperty takes a place type.
void Story::SetPlaceProperty(int place, int value)
{
    RequireScriptIndex("SetPlaceProperty", "place index", place, m_data.Places.size());
    m_data.Places[place].Property = value;
}

// Finds the first place of this type, stores its index in HoverPlace so that GetPlace returns it
// afterwards, and returns its property. When no place matches, it returns -1 and leaves HoverPlace
// as it was.
int Story::GetPlaceProperty(int type)
{
    auto place = std::find_if(m_data.Places.begin(), m_data.Places.end(), OfType(type));
    if (place == m_data.Places.end())
        return -1;
    m_data.HoverPlace = static_cast<int>(place - m_data.Places.begin());
    return place->Property;
}

// The place index is validated but the state is stored unchecked; any value above 1 makes
// GetPlaceForRepaire pick this place.
void Story::SetStatePlace(int place, int value)
{
    RequireScriptIndex("SetStatePlace", "place index", place, m_data.Places.size());
    m_data.Places[place].State = value;
}

int Story::GetStatePlace(int place) const
{
    RequireScriptIndex("GetStatePlace", "place index", place, m_data.Places.size());
    return m_data.Places[place].State;
}

int Story::GetPlace() const { return m_data.HoverPlace; }

int Story::GetPlaceCounter(int type) const { return m_data.PlaceCount(type); }

int Story::CounterNotBadStation() const { return m_data.WorkingStationPlaceCount(); }

int Story::ExistWorkPlace(int type) const { return m_data.WorkingPlaceCount(type); }

// Returns the index of the first station place whose state is above 1, or -1. State 2 qualifies;
// state 1 does not.
int Story::GetPlaceForRepaire() const
{
    auto place = std::find_if(m_data.Places.begin(), m_data.Places.end(),
        [](const PlaceRecord& p) { return p.IsStationPlace() && p.State > kRepairState; });
    return place == m_data.Places.end() ? -1 : static_cast<int>(place - m_data.Places.begin());
}

// Writes the type at NumberForBuildCount and then advances the count. Once the count reaches the
// array size, the index check rejects the call.
void Story::SetNumberForBuild(int type)
{
    RequireScriptIndex("SetNumberForBuild", "entry", m_data.NumberForBuildCount, m_data.NumbersForBuild.size());
    m_data.NumbersForBuild[m_data.NumberForBuildCount] = type;
    ++m_data.NumberForBuildCount;
}

// All four values must match exactly, with unclamped coordinates; the index of the first match is
// returned, or -1.
int Story::FindPlace(int type, int x, int y, int direction) const
{
    auto place = std::find_if(m_data.Places.begin(), m_data.Places.end(),
        [&](const PlaceRecord& p) { return p.Type == type && p.X == x && p.Y == y && p.Direction == direction; });
    return place == m_data.Places.end() ? -1 : static_cast<int>(place - m_data.Places.begin());
}

void Story::AddFundament(int id, const std::string& texture, int direction)
{
    RequireScriptRoom("AddFundament", "foundation types", m_data.FundamentTypes.size(), GameData::kMaxCatalogueEntries);
    m_data.AddFundamentType(id, texture, direction);
}

// Foundations have their own kMaxStationItems limit, separate from places.
void Story::CreateFundament(int id, int x, int y, int direction, int value)
{
    RequireScriptRoom("CreateFundament", "foundations", m_data.Fundaments.size(), GameData::kMaxStationItems);
    m_data.CreateFundament(id, ClampCoordinate(x), ClampCoordinate(y), direction, value);
}

void Story::ClearFundament() { m_data.Fundaments.clear(); }

// Floor images and overlay images are catalogues; AddMyBody and AddSuperOver place tiles from them
// under kMaxStationItems.
void Story::AddBody(int id, const std::string& texture)
{
    RequireScriptRoom("AddBody", "floor images", m_data.BodyTextures.size(), GameData::kMaxCatalogueEntries);
    m_data.AddBodyTexture(id, texture);
}

void Story::AddMyBody(int id, int x, int y)
{
    RequireScriptRoom("AddMyBody", "floor tiles", m_data.Boden.size(), GameData::kMaxStationItems);
    m_data.AddBodyTile(id, ClampCoordinate(x), ClampCoordinate(y));
}

void Story::AddOver(int id, const std::string& texture)
{
    RequireScriptRoom("AddOver", "overlay images", m_data.OverTextures.size(), GameData::kMaxCatalogueEntries);
    m_data.AddOverTexture(id, texture);
}

void Story::AddSuperOver(int id, int x, int y)
{
    RequireScriptRoom("AddSuperOver", "overlays", m_data.SuperOvers.size(), GameData::kMaxStationItems);
    m_data.AddSuperOverTile(id, ClampCoordinate(x), ClampCoordinate(y));
}

void Story::AddUpgrade(int type, int level, int upgradeId, int price, int bonusPrice1, int bonusPrice2)
{
    RequireScriptRoom("AddUpgrade", "upgrades", m_data.Upgrades.size(), GameData::kMaxCatalogueEntries);
    m_data.AddUpgrade(type, level, upgradeId, price, bonusPrice1, bonusPrice2);
}

// The upgrade is found by place type and upgrade id together. Only the first match is repriced,
// and a missing pair is ignored.
void Story::ChangePriceForUpgrade(int type, int upgradeId, int price, int bonusPrice1, int bonusPrice2)
{
    UpgradeRecord* upgrade = FirstMatch(m_data.Upgrades,
        [type, upgradeId](const UpgradeRecord& u) { return u.PlaceType == type && u.UpgradeId == upgradeId; });
    if (!upgrade)
        return;
    upgrade->Price = price;
    upgrade->BonusPrice1 = bonusPrice1;
    upgrade->BonusPrice2 = bonusPrice2;
}

// The bool is returned to the script as 1 or 0.
int Story::ExistUpgrade(int type, int upgradeId) const { return m_data.HasUpgrade(type, upgradeId) ? 1 : 0; }

int Story::GetCurrentUpgrade() const { return m_data.CurrentUpgrade; }
