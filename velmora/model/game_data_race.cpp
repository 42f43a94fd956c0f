// The twelve teams of a race level and their standings.
#include <algorithm>

#include "app/random.h"
#include "app/ui/vocabulary_source.h"
#include "model/game_data.h"
#include "model/game_ids.h"

namespace {
constexpr int kFirstTeamName = 257;     // vocabulary entry of the first team's name
constexpr int kTeamNameByIdBase = 256;  // entry 256 + id names team id
constexpr int kPlayerStartIndex = 10;   // the player's team starts at position 11
constexpr int kStartMesto = 10;         // and the shown place at 10, until the first race-table update
constexpr int kRandomSwaps = 2;

// Index of the first team of the player, -1 none.
int PlayerIndex(const std::vector<TeamRecord>& teams)
{
    auto player = std::find_if(teams.begin(), teams.end(), [](const TeamRecord& t) { return t.IsPlayer; });
    return player == teams.end() ? -1 : static_cast<int>(player - teams.begin());
}
}  // namespace

std::wstring GameData::Vocabulary(int entry) const
{
    return m_vocabulary ? m_vocabulary->Entry(entry) : std::wstring();
}

void GameData::InitTeams()
{
    const std::size_t first = Teams.size();
    for (int i = 0; i < kRaceTeams; ++i) {
        TeamRecord team;
        team.Id = i + 1;
        team.Position = i + 1;
        team.Points = 0;
        team.IsPlayer = false;
        team.Name = Vocabulary(kFirstTeamName + i);
        Teams.push_back(std::move(team));
    }
    Mesto = kStartMesto;
    // The player's team carries the first name.
    TeamRecord& player = Teams[first + kPlayerStartIndex];
    std::swap(Teams[first].Name, player.Name);
    player.IsPlayer = true;
}

void GameData::SortTeams()
{
    std::stable_sort(
        Teams.begin(), Teams.end(), [](const TeamRecord& a, const TeamRecord& b) { return a.Position < b.Position; });
}

void GameData::SwapPlayerTeam()
{
    auto other = std::find_if(
        Teams.begin(), Teams.end(), [this](const TeamRecord& t) { return !t.IsPlayer && t.Position == Mesto; });
    const int player = PlayerIndex(Teams);
    if (other == Teams.end() || player < 0)
        return;
    other->Position = Teams[player].Position;
    Teams[player].Position = Mesto;
    // The player's former place, until the next race-table update sets the player's own again.
    Mesto = other->Position;
}

void GameData::UpdateRaceTable()
{
    SortTeams();
    const int count = static_cast<int>(Teams.size());
    const int player = PlayerIndex(Teams);
    cRandom& random = GameRandom();

    // Two random neighbours away from the player's team may change places.
    auto usable = [&](int a, int chosen) {
        const bool nextToPlayer = player >= 0 && a >= player - 1 && a <= player + 1;
        return !nextToPlayer && a != chosen && a + 1 < count;
    };
    int chosen = -1;
    for (int swap = 0; swap < kRandomSwaps && count >= 2; ++swap) {
        bool any = false;
        for (int a = 0; a < count - 1 && !any; ++a)
            any = usable(a, chosen);
        if (!any)
            break;
        int a = random.Below(count - 1);
        while (!usable(a, chosen))
            a = random.Below(count - 1);
        chosen = a;
        if (random.Below(10) > 3)
            std::swap(Teams[a].Position, Teams[a + 1].Position);
    }
    SortTeams();

    // From 5 % of the level time on, a queue that earns too few points drops the player one place. In 64
    // bits: the level time is the script's.
    const long long progress = TimeForLevel != 0 ? static_cast<long long>(CurrTime) * 100 / TimeForLevel : 0;
    const int playerNow = PlayerIndex(Teams);
    if (progress > 5 && AverageQueuePoints() < 5 && playerNow >= 0 && playerNow + 1 < count)
        std::swap(Teams[playerNow].Position, Teams[playerNow + 1].Position);
    SortTeams();

    const int playerAfter = PlayerIndex(Teams);
    if (playerAfter >= 0)
        Mesto = Teams[playerAfter].Position;
}

int GameData::GetPlayerTeamIndex()
{
    SortTeams();
    return PlayerIndex(Teams);
}

void GameData::UpdateTeamNames()
{
    for (TeamRecord& team : Teams)
        team.Name = Vocabulary(kTeamNameByIdBase + team.Id);
}

void GameData::SortTeamRanking()
{
    std::stable_sort(TeamRanking.begin(), TeamRanking.end(),
        [](const TeamRecord& a, const TeamRecord& b) { return a.Points > b.Points; });
}
