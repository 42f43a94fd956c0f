// The game's fixed ids: race levels, the two campaigns, the special cars and places the rules name, and
// the text entries that follow an id.
#pragma once

#include "app/settings/settings_keys.h"

// Levels 19 to 99 are race levels: teams, race cars and the race rules of the road. The screens and
// the station's rules switch to their race forms on every level from kFirstRaceLevel on
// ("Level < kFirstRaceLevel" means before the race levels); the two differ only above level 99.
constexpr int kFirstRaceLevel = 19;
constexpr int kLastRaceLevel = 99;

constexpr bool IsRaceLevel(int level) { return level >= kFirstRaceLevel && level <= kLastRaceLevel; }

// A campaign's levels run from 1 to kLastLevel.
constexpr int kLastLevel = 24;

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

// Vocabulary entry kFirstUpgradeName + id names the upgrade id.
constexpr int kFirstUpgradeName = 145;
