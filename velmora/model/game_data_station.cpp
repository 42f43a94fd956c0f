// Station construction: the catalogue of buildable places, the places, foundations, floor tiles,
// overlays and upgrades.
#include <algorithm>

#include "app/log.h"
#include "model/first_match.h"
#include "model/game_data.h"
#include "model/screen_requests.h"

namespace {
constexpr int kFirstOverlayType = 100;  // place types from here on are overlay objects
// Texture given to a foundation whose id and direction match no catalogue entry, so that the
// foundation is still kept.
constexpr const char* kMissingFundamentTexture = "xxxxxxx";

auto CatalogueEntry(int type, int direction)
{
    // Id and direction must both match: the same place type in another direction is a separate
    // catalogue entry.
    return [type, direction](const PlaceType& entry) { return entry.Id == type && entry.Direction == direction; };
}

auto OfPlaceType(int type)
{
    return [type](const PlaceRecord& place) { return place.Type == type; };
}

auto WithId(int id)
{
    return [id](const TextureEntry& entry) { return entry.Id == id; };
}
}  // namespace

void GameData::AddPlaceType(int type, const std::string& texture, int direction, int price, int extra)
{
    // Entries past kMaxCatalogueEntries are dropped silently. Duplicates are kept, but every
    // lookup through FirstMatch finds only the earliest one.
    if (PlaceTypes.size() >= kMaxCatalogueEntries)
        return;
    PlaceType entry;
    entry.Id = type;
    entry.Texture = texture;
    entry.Direction = direction;
    entry.Price = price;
    entry.Extra = extra;
    entry.BaseName = PlaceType::BaseNameOf(texture);
    PlaceTypes.push_back(std::move(entry));
}

void GameData::AddFundamentType(int id, const std::string& texture, int direction)
{
    if (FundamentTypes.size() >= kMaxCatalogueEntries)
        return;
    FundamentTypes.push_back(FundamentType {id, texture, direction});
}

void GameData::CreatePlace(int type, int x, int y, int direction, int value)
{
    PlaceRecord place;
    place.Type = type;
    place.X = x;
    place.Y = y;
    place.Direction = direction;
    place.Value = value;
    // Types below kFirstOverlayType take their data from the place catalogue; higher types take
    // only a texture name, looked up by id in OverTextures.
    if (type < kFirstOverlayType) {
        // Catalogue values are copied into the place, so a later change to the catalogue's offsets
        // does not reach places that already exist. With no match, the place keeps only what the
        // arguments gave.
        if (const PlaceType* entry = FirstMatch(PlaceTypes, CatalogueEntry(type, direction))) {
            place.Texture = entry->Texture;
            place.Direction = entry->Direction;
            place.ServiceDX = entry->ServiceDX;
            place.ServiceDY = entry->ServiceDY;
            place.Extra = entry->Extra;
            place.ObjectOffsetX = entry->ObjectOffsetX;
            place.ObjectOffsetY = entry->ObjectOffsetY;
            place.BonusPrice1 = entry->BonusPrice1;
            place.BonusPrice2 = entry->BonusPrice2;
        }
    } else if (const TextureEntry* over = FirstMatch(OverTextures, WithId(type))) {
        place.Texture = over->Name;
    }
    // A negative index means InsertPlace did not take the place, and then nothing is measured. The
    // place is reached through the returned index because its position in the list is only known
    // from that index.
    const int index = InsertPlace(std::move(place));
    if (index >= 0)
        MeasurePlace(Places[static_cast<std::size_t>(index)]);
}

void GameData::MeasurePlace(const PlaceRecord& place)
{
    // Without a screen set, nothing is measured.
    if (m_screens)
        m_screens->SetupPlaceGeometry(place.Type, place.X, place.Y);
}

void GameData::RegisterStationImages()
{
    if (!m_screens)
        return;
    // By index: a screen that measures may not keep a reference into the lists.
    for (std::size_t i = 0; i < Fundaments.size(); ++i)
        m_screens->MeasureFundament(Fundaments[i].Id);
    // Every place is measured again from its type and position, in list order.
    for (std::size_t i = 0; i < Places.size(); ++i)
        m_screens->SetupPlaceGeometry(Places[i].Type, Places[i].X, Places[i].Y);
}

void GameData::CreateFundament(int id, int x, int y, int direction, int value)
{
    // Foundations past kMaxStationItems are dropped, unlike a missing texture, which is logged and
    // still kept.
    if (Fundaments.size() >= kMaxStationItems)
        return;
    FundamentRecord fundament;
    fundament.Id = id;
    fundament.X = x;
    fundament.Y = y;
    fundament.Direction = direction;
    fundament.Value = value;
    const FundamentType* type = FirstMatch(
        FundamentTypes, [id, direction](const FundamentType& t) { return t.Id == id && t.Direction == direction; });
    if (type) {
        fundament.Texture = type->Texture;
    } else {
        Log().Error(L"fundament: texture %d  direction %d not found", id, direction);
        fundament.Texture = kMissingFundamentTexture;
    }
    Fundaments.push_back(std::move(fundament));
}

// Only the catalogue changes, so only places created later get the new offset. The direction comes
// last here, while SetPlaceTypeObjectOffset takes it second.
void GameData::SetPlaceTypeAutoOffset(int type, int dx, int dy, int direction)
{
    if (PlaceType* entry = FirstMatch(PlaceTypes, CatalogueEntry(type, direction))) {
        entry->ServiceDX = dx;
        entry->ServiceDY = dy;
    }
}

void GameData::SetPlaceTypeObjectOffset(int type, int direction, int x, int y)
{
    if (PlaceType* entry = FirstMatch(PlaceTypes, CatalogueEntry(type, direction))) {
        entry->ObjectOffsetX = x;
        entry->ObjectOffsetY = y;
    }
}

std::string GameData::GetPlaceTypeTexture(int type, int direction) const
{
    const PlaceType* entry = FirstMatch(PlaceTypes, CatalogueEntry(type, direction));
    // An unknown type or direction gives an empty name.
    return entry ? entry->Texture : std::string();
}

void GameData::SetPlaceTexture(int type, const std::string& texture)
{
    // Only the first place of the type is changed and measured again.
    PlaceRecord* place = FirstMatch(Places, OfPlaceType(type));
    if (!place) {
        Log().Message(L"error -> SCRIPT PlaceTexture - number %d not exist", type);
        return;
    }
    place->Texture = texture;
    MeasurePlace(*place);
}

bool GameData::StartPlaceWork(int place, int value)
{
    // An index that is out of range changes nothing and returns false.
    if (!IsPlaceIndex(place))
        return false;
    Places[place].WorkValue = value;
    Places[place].WorkTimer.Restart();
    return true;
}

bool GameData::PlaceHasUpgrade(int place, int upgradeId) const
{
    if (!IsPlaceIndex(place))
        return false;
    const std::vector<int>& upgrades = Places[place].Upgrades;
    return std::find(upgrades.begin(), upgrades.end(), upgradeId) != upgrades.end();
}

bool GameData::HasUpgrade(int type, int upgradeId) const
{
    auto place = std::find_if(Places.begin(), Places.end(), OfPlaceType(type));
    // Only the first place of the type is checked; other places of that type may hold other
    // upgrades.
    return place != Places.end() && PlaceHasUpgrade(static_cast<int>(place - Places.begin()), upgradeId);
}

bool GameData::AddPlaceUpgrade(int place, int upgradeId)
{
    if (!IsPlaceIndex(place))
        return false;
    // No duplicate check: adding the same id twice stores it twice.
    Places[place].Upgrades.push_back(upgradeId);
    return true;
}

void GameData::AddUpgradeToType(int type, int upgradeId)
{
    // Every place of the type gets the id, whether or not it already holds it.
    for (PlaceRecord& place : Places) {
        if (place.Type == type)
            place.Upgrades.push_back(upgradeId);
    }
}

void GameData::AddUpgrade(int placeType, int level, int upgradeId, int price, int bonusPrice1, int bonusPrice2)
{
    if (Upgrades.size() >= kMaxCatalogueEntries)
        return;
    Upgrades.push_back(UpgradeRecord {placeType, level, upgradeId, price, bonusPrice1, bonusPrice2});
}

void GameData::AddBodyTexture(int id, const std::string& texture)
{
    if (BodyTextures.size() >= kMaxCatalogueEntries)
        return;
    BodyTextures.push_back(TextureEntry {id, texture});
}

void GameData::AddBodyTile(int id, int x, int y)
{
    if (Boden.size() >= kMaxStationItems)
        return;
    // A tile whose id has no floor texture is dropped, as is a tile past the limit. The texture
    // name is copied when the tile is added.
    if (const TextureEntry* texture = FirstMatch(BodyTextures, WithId(id)))
        Boden.push_back(TileRecord {id, texture->Name, x, y});
}

void GameData::AddOverTexture(int id, const std::string& texture)
{
    if (OverTextures.size() >= kMaxCatalogueEntries)
        return;
    OverTextures.push_back(TextureEntry {id, texture});
}

void GameData::AddSuperOverTile(int id, int x, int y)
{
    const TextureEntry* texture = FirstMatch(OverTextures, WithId(id));
    if (!texture || SuperOvers.size() >= kMaxStationItems)
        return;
    // After every overlay of the same y, as a stable sort would place it.
    const auto at = std::upper_bound(
        SuperOvers.begin(), SuperOvers.end(), y, [](int value, const TileRecord& tile) { return value < tile.Y; });
    SuperOvers.insert(at, TileRecord {id, texture->Name, x, y});
}
