#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/random.h"
#include "model/game_data.h"
#include "numbered_vocabulary.h"

namespace {

class RaceTableTest : public ::testing::Test {
protected:
    RaceTableTest()
    {
        data->SetVocabularySource(&vocabulary);
        data->Level = 20;
        data->InitTeams();
    }

    const TeamRecord& Player() const
    {
        return *std::find_if(data->Teams.begin(), data->Teams.end(), [](const TeamRecord& t) { return t.IsPlayer; });
    }

    // The positions of the teams by id 1..12.
    std::vector<int> PositionsById() const
    {
        std::vector<int> positions(12);
        for (const TeamRecord& team : data->Teams)
            positions[team.Id - 1] = team.Position;
        return positions;
    }

    NumberedVocabulary vocabulary;
    std::unique_ptr<GameData> data = std::make_unique<GameData>();
};

TEST_F(RaceTableTest, ThePlayerStartsEleventhUnderTheFirstName)
{
    ASSERT_EQ(data->Teams.size(), 12u);
    EXPECT_EQ(Player().Position, 11);
    EXPECT_EQ(data->Mesto, 10);  // until the first race-table update
    EXPECT_EQ(Player().Id, 11);
    EXPECT_EQ(Player().Name, L"entry257");
    EXPECT_EQ(data->Teams[0].Name, L"entry267");
    EXPECT_EQ(data->Teams[5].Name, L"entry262");
    EXPECT_EQ(std::count_if(data->Teams.begin(), data->Teams.end(), [](const TeamRecord& t) { return t.IsPlayer; }), 1);
    EXPECT_EQ(data->GetPlayerTeamIndex(), 10);

    data->UpdateTeamNames();
    EXPECT_EQ(Player().Name, L"entry267");
    EXPECT_EQ(data->Teams[0].Name, L"entry257");
}

// The swap leaves Mesto on the player's former place; the next race-table update shows the player's own.
TEST_F(RaceTableTest, SwappingThePlayerTeamWithTheTeamAtMesto)
{
    data->SwapPlayerTeam();  // Mesto 10 from the start: the player moves up to 10
    EXPECT_EQ(Player().Position, 10);
    EXPECT_EQ(data->Teams[9].Position, 11);
    EXPECT_EQ(data->Mesto, 11);

    // Mesto at the player's own position: no other team is there, nothing changes.
    data->Mesto = 10;
    const std::vector<int> before = PositionsById();
    data->SwapPlayerTeam();
    EXPECT_EQ(PositionsById(), before);
    EXPECT_EQ(data->Mesto, 10);

    data->Mesto = 13;  // no team there
    data->SwapPlayerTeam();
    EXPECT_EQ(PositionsById(), before);
    EXPECT_EQ(data->Mesto, 13);

    data->TimeForLevel = 100;
    data->UpdateRaceTable();
    EXPECT_EQ(data->Mesto, 10);
}

TEST_F(RaceTableTest, TheRaceTableUpdateNeverMovesThePlayerEarlyInTheLevel)
{
    data->TimeForLevel = 100;
    data->CurrTime = 5;  // 5 %: not above 5
    for (unsigned seed = 0; seed < 60; ++seed) {
        GameRandom().Seed(seed);
        data->UpdateRaceTable();
        std::vector<int> positions = PositionsById();
        std::sort(positions.begin(), positions.end());
        for (int i = 0; i < 12; ++i)
            ASSERT_EQ(positions[i], i + 1);  // still a ranking
        EXPECT_EQ(Player().Position, 11);
        EXPECT_EQ(data->Mesto, 11);
        for (int i = 0; i < 12; ++i)
            ASSERT_EQ(data->Teams[i].Position, i + 1);  // sorted by position
    }
}

TEST_F(RaceTableTest, AWeakQueueDropsThePlayerOnePlaceAfterFivePercent)
{
    data->TimeForLevel = 100;
    data->CurrTime = 6;
    data->AddStack(1, 0, 0, 1);
    data->Stacks[0].RacePoints = 4;
    GameRandom().Seed(5);
    data->UpdateRaceTable();
    EXPECT_EQ(Player().Position, 12);
    EXPECT_EQ(data->Mesto, 12);
    data->UpdateRaceTable();  // last already: stays
    EXPECT_EQ(Player().Position, 12);

    // A strong queue, or no level time, keeps the player's place.
    for (TeamRecord& team : data->Teams) {
        team.IsPlayer = team.Id == 6;
        team.Position = team.Id;
    }
    data->SortTeams();
    data->Stacks[0].RacePoints = 5;
    data->UpdateRaceTable();
    EXPECT_EQ(Player().Position, 6);
    data->Stacks[0].RacePoints = 0;
    data->TimeForLevel = 0;
    data->UpdateRaceTable();
    EXPECT_EQ(Player().Position, 6);
    EXPECT_EQ(data->Mesto, 6);
}

TEST_F(RaceTableTest, TheProgressOfAVeryLongLevelDoesNotOverflow)
{
    data->TimeForLevel = 1000000000;
    data->CurrTime = 100000000;  // 10 %, though 100 times the minutes exceeds the int range
    data->AddStack(1, 0, 0, 1);
    data->Stacks[0].RacePoints = 4;
    GameRandom().Seed(5);
    data->UpdateRaceTable();
    EXPECT_EQ(Player().Position, 12);
}

TEST_F(RaceTableTest, FewerTeamsAreHandledWithoutReadingPastThem)
{
    data->Teams.resize(2);  // ids 1 and 2, no player among them
    EXPECT_EQ(data->GetPlayerTeamIndex(), -1);
    data->Teams[1].IsPlayer = true;
    EXPECT_EQ(data->GetPlayerTeamIndex(), 1);
    data->TimeForLevel = 10;
    data->CurrTime = 9;
    GameRandom().Seed(1);
    data->UpdateRaceTable();  // no pair away from the player: no random swap, and no endless search
    EXPECT_EQ(Player().Position, 2);
    EXPECT_EQ(data->Mesto, 2);
    data->Teams.clear();
    data->UpdateRaceTable();
    EXPECT_EQ(data->GetPlayerTeamIndex(), -1);
}

TEST_F(RaceTableTest, TheTopListIsSortedByPointsDescending)
{
    for (int points : {5, 30, 5, 12}) {
        TeamRecord team;
        team.Points = points;
        team.Id = static_cast<int>(data->TeamRanking.size());
        data->TeamRanking.push_back(team);
    }
    data->SortTeamRanking();
    std::vector<int> ids;
    for (const TeamRecord& team : data->TeamRanking)
        ids.push_back(team.Id);
    EXPECT_EQ(ids, (std::vector<int> {1, 3, 0, 2}));
}

}  // namespace
