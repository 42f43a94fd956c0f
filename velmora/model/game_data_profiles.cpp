// Profile changes of the front end and the level end: a new profile's awards and the campaign progress.
#include <algorithm>

#include "model/game_data.h"
#include "model/game_ids.h"

void GameData::StartNewProfileAwards(int profile)
{
    const auto slot = static_cast<std::size_t>(ClampProfile(profile));
    CarrierAwards[slot].fill(0);
    MissionAwards[slot].fill(0);
    (Modus == kMissionCampaign ? MissionAwards : CarrierAwards)[slot][1] = 1;
}

int GameData::RaiseCampaignProgress(int campaign, int level)
{
    const auto slot = static_cast<std::size_t>(ClampProfile(Workplace));
    int& progress = campaign == kCarrierCampaign ? CarrierProgress : MissionProgress;
    progress = std::max(progress, level + 1);
    int& stored = (campaign == kCarrierCampaign ? ProfileCarrier : ProfileMission)[slot];
    stored = std::max(stored, progress);
    return progress;
}
