// The level parameters and the race team standings carried from one level to the next, and the
// top-six list of the highscore panel.
#include <algorithm>
#include <string>

#include "app/files/csv_table.h"
#include "app/log.h"
#include "app/random.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/saturating.h"
#include "plat/format.h"

namespace {

constexpr std::size_t kSavedTeams = 12;
constexpr std::size_t kRankedTeams = 6;
// A team name read from a standings file is cut to what a row of the ratings table can show.
constexpr std::size_t kTeamNameLength = 32;
// Standings points of the first campaign for race positions 1..6.
constexpr int kPositionPoints[] = {10, 8, 6, 4, 2, 1};
// The most the second campaign's tokens add to the player's team: less than a place's hundred.
constexpr long long kPlayerTokenPointsCap = 99;

}  // namespace

std::wstring GameData::ParametersText() const
{
    std::wstring line;
    for (int value : Parameters)
        line += std::to_wstring(value) + L";";
    return line;
}

bool GameData::SaveParameters(int level)
{
    return SaveCampaignFile(plat::WFormat(L"parameters_%d_%02d", Workplace, level), ParametersText());
}

void GameData::LoadParameters(int level)
{
    CsvTable<wchar_t> table(CampaignSavePath(plat::WFormat(L"parameters_%d_%02d", Workplace, level)));
    ReadParameters(table);
}

void GameData::ReadParameters(const CsvTable<wchar_t>& table)
{
    for (std::size_t i = 0; i < Parameters.size(); ++i)
        Parameters[i] = table.IsValid() ? table.GetInt(static_cast<int>(i)) : 0;
}

void GameData::AddRacePoints()
{
    const int ownedKindOne = MyBonusCount(1);
    cRandom& random = GameRandom();
    for (TeamRecord& team : Teams) {
        if (Modus == kCarrierCampaign) {
            if (team.Position >= 1 && team.Position <= static_cast<int>(std::size(kPositionPoints)))
                team.Points = SaturatingAdd(team.Points, kPositionPoints[team.Position - 1]);
        } else if (team.IsPlayer) {
            // Scored by its place like every other team, with its tokens in place of the others' random
            // part: they stay below the next place's hundred, so the points keep the order the race ended
            // in and a won race heads the result table.
            team.Points
                = SaturateToInt((10LL - team.Position) * 100 + std::min(50LL * ownedKindOne, kPlayerTokenPointsCap));
        } else {
            team.Points = (10 - team.Position) * 100 + random.Below(50);
        }
    }
}

std::wstring GameData::TeamsText() const
{
    std::wstring out;
    for (const TeamRecord& team : Teams)
        out += plat::WFormat(
            L"%ls;%d;%d;%d;%d;\r", team.Name.c_str(), team.IsPlayer ? 1 : 0, team.Position, team.Id, team.Points);
    return out;
}

bool GameData::SaveTeams(int level)
{
    AddRacePoints();
    return SaveCampaignFile(plat::WFormat(L"%d_teams%02d", Workplace, level), TeamsText());
}

void GameData::LoadTeams(int level)
{
    const std::wstring path = CampaignSavePath(plat::WFormat(L"%d_teams%02d", Workplace, level));
    CsvTable<wchar_t> table(path);
    if (!table.IsValid()) {
        Log().Error(L"Can not open saved game file %ls", path.c_str());
        return;
    }
    ReadTeams(table);
}

void GameData::ReadTeams(CsvTable<wchar_t>& table)
{
    if (!table.IsValid())
        return;
    Teams.clear();
    do {
        TeamRecord team;
        team.Name = table.GetCell(0).substr(0, kTeamNameLength);
        team.IsPlayer = table.GetInt(1) == 1;
        team.Position = table.GetInt(2);
        team.Id = table.GetInt(3);
        team.Points = table.GetInt(4);
        Teams.push_back(std::move(team));
    } while (Teams.size() < kSavedTeams && table.NextRow());
}

void GameData::BuildTeamRanking()
{
    TeamRanking.clear();
    const std::size_t ranked = std::min(Teams.size(), kRankedTeams);
    for (std::size_t i = 0; i < ranked; ++i) {
        TeamRecord entry;
        entry.Name = Teams[i].Name;
        entry.Points = Teams[i].Points;
        TeamRanking.push_back(std::move(entry));
    }
    SortTeamRanking();
    // A player's team outside the six follows them with its own place, so the table always shows it.
    const auto player = std::find_if(Teams.begin() + static_cast<std::ptrdiff_t>(ranked), Teams.end(),
        [](const TeamRecord& t) { return t.IsPlayer; });
    if (player != Teams.end()) {
        TeamRecord entry;
        entry.Name = player->Name;
        entry.Points = player->Points;
        entry.Position = player->Position;
        entry.IsPlayer = true;
        TeamRanking.push_back(std::move(entry));
    }
}
