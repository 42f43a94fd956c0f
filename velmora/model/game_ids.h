// The game's fixed ids: the levels, their worlds and the race levels with their teams, the two campaigns,
// the special cars and places the rules name, the fuel kinds, and the text entries that follow an id.
#pragma once

#include "app/settings/settings_keys.h"

// Levels 19 to 99 are race levels: teams, race cars and the race rules of the road. The screens and
// the station's rules switch to their race forms on every level from kFirstRaceLevel on
// ("Level < kFirstRaceLevel" means before the race levels); the two differ only above level 99.
constexpr int kFirstRaceLevel = 19;
constexpr int kLastRaceLevel = 99;

constexpr bool IsRaceLevel(int level) { return level >= kFirstRaceLevel && level <= kLastRaceLevel; }

// The teams of a race, the player's among them: race positions run from 1 to kRaceTeams.
constexpr int kRaceTeams = 12;

// A campaign's levels run from 1 to kLastLevel.
constexpr int kLastLevel = 24;

// The world a level is set in, which gives its station, trees, floor and start-menu background. The race
// levels have one track for each pair of levels.
enum class World { None, Snow, Desert, Village, Race1920, Race2122, Race2324 };

// The world of a level: 1-6 (and 111) snow, 7-12 desert, 13-18 village, 19/20, 21/22 and 23/24 the race
// tracks; None for any other level.
constexpr World LevelWorld(int level)
{
    if ((level >= 1 && level <= 6) || level == 111)
        return World::Snow;
    if (level >= 7 && level <= 12)
        return World::Desert;
    if (level >= 13 && level <= 18)
        return World::Village;
    if (level == 19 || level == 20)
        return World::Race1920;
    if (level == 21 || level == 22)
        return World::Race2122;
    if (level == 23 || level == 24)
        return World::Race2324;
    return World::None;
}

// Whether the level is the first of its world (1, 7, 13, 19, 21, 23, 111).
constexpr bool OpensWorld(int level) { return level > 0 && LevelWorld(level) != LevelWorld(level - 1); }

// The campaigns, as GameData::Modus holds them.
constexpr int kCarrierCampaign = 1;
constexpr int kMissionCampaign = 2;

// The campaign's name in its folders, tables and profile keys ("carrier", "mission"); any id but the
// carrier campaign's is the mission campaign.
constexpr const wchar_t* CampaignName(int modus)
{
    return modus == kCarrierCampaign ? ProfileKeys::kCarrier : ProfileKeys::kMission;
}

// The car model that repairs broken places, and the task it does that with.
constexpr int kRepairTruck = 24;
constexpr int kRepairTask = 63;

// The place type where a car is parked, not served, so that every car fits.
constexpr int kParkingPlace = 12;

// The fuels: task ids, place types and resource ids kFirstFuelKind to kLastFuelKind.
constexpr int kFirstFuelKind = 6;
constexpr int kLastFuelKind = 10;

constexpr bool IsFuelKind(int kind) { return kind >= kFirstFuelKind && kind <= kLastFuelKind; }

// Vocabulary entry kFirstUpgradeName + id names the upgrade id.
constexpr int kFirstUpgradeName = 145;
