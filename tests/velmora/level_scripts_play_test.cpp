// Every shipped level played through its script the way the cars screen and the build panel report
// to it, at one car per game minute: the queue car in the first occupied slot is served at a place
// of each of its tasks in turn, an empty gauge or a broken place is answered by the hint the HUD
// or the place panel would raise, and whatever the build panel offers is built once the money
// allows. Each level must end won within its own time, never lost; its minutes and money are
// recorded as test properties.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "level_script_fixture.h"

namespace {

using namespace levelscripts;

const std::map<int, std::string> kStockNames {
    {5, "teile"}, {6, "benzin"}, {7, "gaz"}, {8, "diesel"}, {9, "accu"}, {10, "bio"}, {11, "reifen"}, {13, "eat"}};

class LevelPlayTest : public LevelScriptTest {
protected:
    void RaiseFlag(const std::string& name)
    {
        m_story.SetFlag(name);
        while (m_story.HasFlagEvents())
            m_story.DeliverFlagEvent();
    }

    PlaceRecord* Place(int type)
    {
        for (PlaceRecord& place : m_data.Places)
            if (place.Type == type)
                return &place;
        return nullptr;
    }

    int SpecialType(int car) const
    {
        for (const AutoType& type : m_data.AutoTypes)
            if (type.Id == car)
                return type.SpecialPlaceType;
        return 0;
    }

    // One service reported as "ok_work" at the first place of the task's type.
    void Serve(int car, int task, int placeType)
    {
        PlaceRecord* place = Place(placeType);
        if (!place)
            return;
        if (place->Property == 2)
            RaiseFlag("need remont");
        const auto stock = kStockNames.find(task);
        if (stock != kStockNames.end() && m_data.Resource[task] <= 0)
            RaiseFlag("need " + stock->second);
        m_data.WorkingAuto = car;
        m_data.WorkingPlace = placeType;
        m_data.CurrentTask = task;
        m_data.EventX = place->X + place->ServiceDX + 20;
        m_data.EventY = place->Y + place->ServiceDY - 40;
        EXPECT_TRUE(m_story.CallScriptFunction("ok_work"));
    }

    void ServeOneCar()
    {
        for (StackRecord& slot : m_data.Stacks) {
            if (slot.AutoType < 0)
                continue;
            const int car = slot.AutoType;
            const std::vector<int> tasks = slot.Tasks;
            if (Race()) {
                m_data.CurrentTask = tasks[0];
                m_data.CurrentPoints = m_data.MaxPoints;
                EXPECT_TRUE(m_story.CallScriptFunction("ok_formula"));
                EXPECT_TRUE(m_story.CallScriptFunction("formula_points"));
            } else if (const int special = SpecialType(car); special > 1) {
                Serve(car, tasks[0], special);
            } else {
                for (int task : tasks)
                    if (task != 0)
                        Serve(car, task, task);
            }
            m_story.ClearStack(slot.Id);
            return;
        }
    }

    // Builds one offered kind the station lacks on a free plot, keeping some money back.
    void BuildWhenAffordable()
    {
        for (const PlaceType& entry : m_data.PlaceTypes) {
            bool offered = m_data.Modus == 2 && entry.Id >= 2 && entry.Id <= 23;
            for (int i = 0; i < m_data.NumberForBuildCount; ++i)
                offered = offered || m_data.NumbersForBuild[i] == entry.Id;
            if (!offered || Place(entry.Id) || m_data.Money < entry.Price + 200)
                continue;
            for (FundamentRecord& plot : m_data.Fundaments) {
                if (plot.Value != -1 || plot.Direction != entry.Direction)
                    continue;
                m_story.CreatePlace(entry.Id, plot.X, plot.Y, plot.Direction, 1);
                plot.Value = entry.Id;
                m_data.Money -= entry.Price;
                EXPECT_TRUE(m_story.CallScriptFunction("ok_build"));
                return;
            }
        }
    }
};

TEST_P(LevelPlayTest, IsWonWithinItsTime)
{
    Start();
    int minute = 1;
    for (; minute <= m_data.TimeForLevel && !m_data.LevelState; ++minute) {
        if (!Race())
            BuildWhenAffordable();
        ServeOneCar();
        m_data.CurrTime = minute;
        EXPECT_TRUE(m_story.CallScriptFunction("on_timer"));
        EXPECT_TRUE(m_story.CallScriptFunction("on_level_finish"));
        while (m_story.HasFlagEvents())
            m_story.DeliverFlagEvent();
    }
    EXPECT_TRUE(m_data.LevelState) << "not won in " << m_data.TimeForLevel << " minutes";
    EXPECT_FALSE(m_story.FlagPresent("bad condition"));
    RecordProperty("minutes", minute);
    RecordProperty("money", m_data.Money);
    ExpectNoScriptErrors();
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelPlayTest, ::testing::ValuesIn(AllLevels()),
    [](const ::testing::TestParamInfo<Level>& info) { return Name(info.param); });

// A pit stop puts the player's team on the place its race points have earned, however far back waiting
// cars have pushed it, and shows that place: the places between change hands one by one and the standings
// stay a ranking. Before the first race-table update the shown place is 10 while the team is 11th.
class RaceClimbTest : public LevelPlayTest { };

TEST_P(RaceClimbTest, APitStopPutsTheTeamOnThePlaceItsPointsEarned)
{
    Start();
    m_data.InitTeams();
    const auto player = [&] {
        m_data.SortTeams();
        for (const TeamRecord& team : m_data.Teams)
            if (team.IsPlayer)
                return team.Position;
        return 0;
    };
    const int goal = m_data.MessageTarget[28];
    ASSERT_GT(goal, 0);
    struct Stop {
        const char* what;
        int points;       // the race points after the stop
        int place;        // the team's place after it
        bool pushedBack;  // waiting cars pushed the team to last before the stop
    };
    // 15 %: 2 tenths begun; half: 5; 85 %: 9; the goal met: first.
    const Stop stops[] = {
        {"from the start", goal * 15 / 100, 9, false},
        {"from last place", goal / 2, 6, true},
        {"from the place before", goal * 17 / 20, 2, false},
        {"the goal met", goal, 1, false},
    };
    int points = 0;
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.what);
        if (stop.pushedBack) {
            m_data.Mesto = 12;
            m_data.SwapPlayerTeam();
            m_data.Mesto = 12;  // as the race-table update shows it
            ASSERT_EQ(player(), 12);
        }
        m_data.CurrentPoints = stop.points - points;
        points = stop.points;
        EXPECT_TRUE(m_story.CallScriptFunction("formula_points"));
        EXPECT_EQ(player(), stop.place);
        EXPECT_EQ(m_data.Mesto, stop.place);
        for (std::size_t i = 0; i < m_data.Teams.size(); ++i)
            EXPECT_EQ(m_data.Teams[i].Position, static_cast<int>(i) + 1);
    }
    // A place outside the twelve, from a damaged standings file, is left as it is.
    m_data.Teams[0].Position = 40;
    m_data.Mesto = 40;
    EXPECT_TRUE(m_story.CallScriptFunction("formula_points"));
    EXPECT_EQ(m_data.Mesto, 40);
    ExpectNoScriptErrors();
}

INSTANTIATE_TEST_SUITE_P(Races, RaceClimbTest, ::testing::Values(Level {1, 19}, Level {2, 24}),
    [](const ::testing::TestParamInfo<Level>& info) { return Name(info.param); });

}  // namespace
