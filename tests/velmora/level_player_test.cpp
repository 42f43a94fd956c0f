// Every shipped level of both campaigns played from its start to a win by the automated player: the real
// game state frame by frame, the screens the screen manager makes with the shipped atlases, the shipped
// level scripts, and input only through the player's mouse. Each level reports whether it was won, the
// game minutes it took and the money at the end. A script error in any handler ends the play with the
// script's own message.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/loop/application.h"
#include "app/random.h"
#include "app/ui/gui_vocabulary.h"
#include "game/state_game.h"
#include "level_player.h"
#include "model/game_clock.h"
#include "model/game_ids.h"
#include "screen_harness.h"
#include "shipped_levels.h"

namespace {

using testsupport::LevelPlayer;
using testsupport::PlayerMouse;
using testsupport::RaceStyle;
using testsupport::ScreenTest;

const std::string kRoot = VELMORA_SOURCE_ROOT;
constexpr int kFrameMs = LevelPlayer::kFrameMs;

using testsupport::AllLevels;
using testsupport::Level;
using testsupport::LevelSeed;
using testsupport::Name;
using testsupport::ShippedScript;

// The recording renderer without its sprite list: each record copies the atlas page's bytes, which over a
// level's thousands of frames costs far more than the game. The player reads the named images the
// atlases draw, and the texts.
class TextRecordingRender : public testsupport::RecordingRender {
public:
    void DrawSprite(const RECT*, const RECT*, const FloatPoint*, float) override { }
};

// What a station is carried over with: its places with their upgrades and staff, and its tanks' sizes.
struct Station {
    struct Place {
        int type;
        std::string texture;
        int x;
        int y;
        int direction;
        int staff;
        std::vector<int> upgrades;
        bool operator==(const Place&) const = default;
    };
    std::vector<Place> places;
    std::vector<int> capacity;
    bool operator==(const Station&) const = default;
};

void PrintTo(const Station& station, std::ostream* os)
{
    for (const Station::Place& p : station.places) {
        *os << "\n  type " << p.type << " " << p.texture << " at " << p.x << "," << p.y << " direction " << p.direction
            << " staff " << p.staff << " upgrades";
        for (int id : p.upgrades)
            *os << " " << id;
    }
    *os << "\n  capacity";
    for (int size : station.capacity)
        *os << " " << size;
}

Station StationOf(const GameData& data)
{
    // The reservoirs a station save holds.
    constexpr std::size_t kSavedReservoirs = 20;
    Station station;
    for (const PlaceRecord& p : data.Places)
        station.places.push_back({p.Type, p.Texture, p.X, p.Y, p.Direction, p.Personal, p.Upgrades});
    station.capacity.assign(data.Reservoar.begin(), data.Reservoar.begin() + kSavedReservoirs);
    return station;
}

struct PlayResult {
    bool over = false;
    bool won = false;
    int minutes = 0;
    int money = 0;
    int place = 0;  // the race place the top bar showed when the level ended
    // Race frames right after a race-table update on which the top bar's place and the player's row of the
    // ratings were both drawn, and the first on which they differed (between updates the top bar may keep
    // the place the team left); whether the won race's result table was drawn, and its row of the
    // player's team.
    int placeChecks = 0;
    int placeMismatches = 0;
    std::string placeMismatch;
    int fallbacks = 0;  // times the player's team lost places before the race ended
    bool resultShown = false;
    int resultRow = 0;  // the number of the result table's row that names the player's team; 0 none
    long long frames = 0;
    std::string scriptError;  // the first script error logged; empty when none
    Station left;             // the station saved for the next level; empty when none was
};

class LevelPlayerTest : public ScreenTest {
protected:
    LevelPlayerTest()
    {
        namespace fs = std::filesystem;
        const fs::path here = folder.Path();
        fs::create_directories(here / "data/script/scene");
        fs::create_directory_symlink(kRoot + "/data/gui", here / "data/gui");
        fs::create_symlink(kRoot + "/data/language.pkg", here / "data/language.pkg");
        fs::create_symlink(kRoot + "/data/script/scene/station.lua", here / "data/script/scene/station.lua");
        fs::create_directory_symlink(kRoot + "/data/script/scene/layout", here / "data/script/scene/layout");
        // A per-user folder of the level's own: every level starts from its own station, none saved by
        // another level is carried over.
        fs::create_directories(here / "user");
        setenv("XDG_DATA_HOME", (here / "user").c_str(), 1);
        GameClock::Instance().SetTime(0, 0);
        GameClock::Instance().SecondAccumulator = 0.0f;
        g_mouse = &playerMouse;
        g_render = &textRender;
        Scene::MenuManager::Instance().CreateMenus();
    }
    // The screens' textures go while their renderer still exists.
    ~LevelPlayerTest() override
    {
        Scene::MenuManager::Instance().DestroyMenus();
        g_render = &render;
    }

    // The level started by the game state and played by the player until it ends, its time runs out
    // twice over or a script fails.
    PlayResult Play(const std::string& script, const Level& level, RaceStyle raceStyle = RaceStyle::FewestPoints)
    {
        if (!WriteLevelScript(script, level.modus, level.level)) {
            ADD_FAILURE() << "no script host";
            return {};
        }
        if (!LoadVocabulary())
            return {};
        cApplication app;
        cStateGame state;
        if (!Start(state, app, level))
            return {};
        // A race is played on through its result table.
        return PlayStarted(state, app, IsRaceLevel(level.level), raceStyle);
    }

    bool LoadVocabulary()
    {
        const bool loaded = LoadGuiVocabulary(GuiVocabulary::Instance(), L"eng");
        // As the program does: the race teams are named from it.
        Data().SetVocabularySource(&GuiVocabulary::Instance());
        if (!loaded)
            ADD_FAILURE() << "no vocabulary";
        return loaded;
    }

    // The level started by the game state, as the program starts it, with its own sequence of cars.
    bool Start(cStateGame& state, cApplication& app, const Level& level)
    {
        // One sequence of cars per level, so that a run can be repeated; PLAYER_SEED tries another.
        const char* seed = std::getenv("PLAYER_SEED");
        GameRandom().Seed(LevelSeed(level, seed ? std::atoi(seed) : 0));
        Data().Modus = level.modus;
        Data().Level = level.level;
        const bool started = state.Init(&app);
        if (!started)
            ADD_FAILURE() << "the level did not start";
        return started;
    }

    // Plays the started level until it ends, its time runs out twice over or a script fails; with
    // throughLevelEnd on through the won level's end screens until they ask for the next level or leave
    // the level.
    PlayResult PlayStarted(
        cStateGame& state, cApplication& app, bool throughLevelEnd, RaceStyle raceStyle = RaceStyle::FewestPoints)
    {
        PlayResult result;
        GameData& data = Data();
        LevelPlayer player(playerMouse, {drawn, textRender.texts}, raceStyle);
        // The level's minutes pass at about one a second, and the briefing and the panels pause them.
        const long long frameLimit = (static_cast<long long>(data.TimeForLevel) + 120) * 2000 / kFrameMs;
        // The level's minutes and money where it ended, or where the play stopped.
        const auto record = [&] {
            result.minutes = data.CurrTime;
            result.money = data.Money;
            result.place = data.Mesto;
        };
        int teamPlace = 0;
        for (; result.frames < frameLimit; ++result.frames) {
            if (data.LevelOver && !result.over) {
                // A lost level ends with its state cleared.
                result.over = true;
                result.won = data.LevelState;
                record();
            }
            if (result.over && (!throughLevelEnd || !result.won || data.StartGameRequested || !data.NewGame))
                break;
            const int phase = data.LevelEndPhase;
            const int minute = data.CurrTime;
            player.BeforeFrame();
            ClearFrameRecords();
            state.Update(&app);
            player.AfterFrame();
            if (IsRaceLevel(data.Level)) {
                const int place = PlayerTeamPlace();
                if (!result.over && place > teamPlace && teamPlace > 0)
                    ++result.fallbacks;
                teamPlace = place;
                // Each game minute updates the race table.
                CheckShownPlace(result, data.CurrTime != minute);
            }
            Step(kFrameMs);
            // The station is saved for the next level in the frame the end screens move on to the
            // highscores.
            if (phase < 2 && data.LevelEndPhase == 2)
                result.left = StationOf(data);
            result.scriptError = NewScriptError();
            if (!result.scriptError.empty())
                break;
        }
        if (!result.over)
            record();
        m_player = {player.Services(), player.Builds(), player.Restocks(), player.Repairs()};
        return result;
    }

    // The level's row of the report.
    void PrintRow(const Level& level, const PlayResult& result)
    {
        RecordProperty("won", result.won ? 1 : 0);
        RecordProperty("minutes", result.minutes);
        RecordProperty("money", result.money);
        const auto [services, builds, restocks, repairs] = m_player;
        std::printf("| %-10s | %-3s | %5d | %6d | frames %lld, services %d, builds %d, restocks %d, repairs %d",
            Name(level).c_str(), result.won ? "yes" : "no", result.minutes, result.money, result.frames, services,
            builds, restocks, repairs);
        if (IsRaceLevel(level.level))
            std::printf(", place %d, fell back %d times, top bar and ratings after %d table updates, %d differ",
                result.place, result.fallbacks, result.placeChecks, result.placeMismatches);
        std::printf("\n");
    }

    PlayerMouse playerMouse;
    TextRecordingRender textRender;

private:
    // A drawn number, or the number a drawn text starts with; none when it does not start with one.
    static std::optional<int> LeadingNumber(const std::wstring& text)
    {
        wchar_t* end = nullptr;
        const long value = std::wcstol(text.c_str(), &end, 10);
        return end == text.c_str() ? std::nullopt : std::optional<int>(static_cast<int>(value));
    }

    static const TeamRecord* PlayerTeam()
    {
        const GameData& data = Data();
        const auto player
            = std::find_if(data.Teams.begin(), data.Teams.end(), [](const TeamRecord& t) { return t.IsPlayer; });
        return player == data.Teams.end() ? nullptr : &*player;
    }
    static int PlayerTeamPlace()
    {
        const TeamRecord* player = PlayerTeam();
        return player ? player->Position : 0;
    }

    // What the last race frame drew of the player's place: the number after the top bar's label, the
    // number of the ratings row that names the player's team, and the result table's row of it. The top bar
    // and the ratings are compared when the frame updated the race table.
    void CheckShownPlace(PlayResult& result, bool tableUpdated)
    {
        const GameData& data = Data();
        const TeamRecord* player = PlayerTeam();
        if (!player)
            return;
        const std::wstring label = GuiVocabulary::Instance().Entry(192);
        const std::wstring row = L". " + player->Name;
        const auto& texts = textRender.texts;
        std::optional<int> top;
        std::optional<int> ratings;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::wstring& text = texts[i].text;
            if (text == label && texts[i].y == 2 && i + 1 < texts.size())
                top = LeadingNumber(texts[i + 1].text);
            else if (text.size() > row.size() && text.ends_with(row))
                ratings = LeadingNumber(text);
            else if (data.ShowHigh && data.LevelState && text == player->Name && i > 0 && texts[i - 1].y == texts[i].y)
                result.resultRow = LeadingNumber(texts[i - 1].text).value_or(0);
        }
        if (data.ShowHigh && data.LevelState && data.HighscoreDone)
            result.resultShown = true;
        if (!tableUpdated || !top || !ratings)
            return;
        ++result.placeChecks;
        if (*top == *ratings)
            return;
        if (result.placeMismatches++ == 0)
            result.placeMismatch = "minute " + std::to_string(data.CurrTime) + ": the top bar shows "
                + std::to_string(*top) + ", the ratings " + std::to_string(*ratings);
    }

    void ClearFrameRecords()
    {
        ScreenTest::ClearFrameRecords();
        textRender.Reset();
    }

    std::string NewScriptError()
    {
        for (; m_logSeen < log.lines.size(); ++m_logSeen) {
            const std::wstring& line = log.lines[m_logSeen];
            if (line.find(L"###error###") != std::wstring::npos)
                return plat::WideToUtf8(line);
        }
        return {};
    }

    std::size_t m_logSeen = 0;
    std::array<int, 4> m_player {};
};

// A race won on points, played at a person's pace, has carried the player's team from 11th to the top
// three; the top bar and the ratings showed the same place after every race-table update, and the result
// table lists the team in the place the top bar showed at the end.
void ExpectRaceRewarded(const Level& level, const PlayResult& result)
{
    EXPECT_LE(result.place, 3) << "in place " << result.place << " at the goal";
    EXPECT_GT(result.placeChecks, 0) << "the top bar's place and the ratings were never drawn after an update";
    EXPECT_EQ(result.placeMismatch, "");
    // The last level may leave for the trophy before its result table is drawn.
    if (level.level < 24) {
        EXPECT_TRUE(result.resultShown) << "no result table";
    }
    if (result.resultShown) {
        EXPECT_EQ(result.resultRow, result.place) << "the result table's row of the player's team (0: none)";
    }
}

std::vector<Level> RaceLevels()
{
    std::vector<Level> races;
    for (const Level& level : AllLevels())
        if (IsRaceLevel(level.level))
            races.push_back(level);
    return races;
}

class ShippedLevelTest : public LevelPlayerTest, public ::testing::WithParamInterface<Level> { };

TEST_P(ShippedLevelTest, IsWon)
{
    const Level level = GetParam();
    const PlayResult result = Play(ShippedScript(level), level);
    ASSERT_TRUE(result.scriptError.empty()) << result.scriptError;

    PrintRow(level, result);
    if (level.modus == 1 && level.level == 1) {
        EXPECT_TRUE(Story::Instance().FlagPresent("help10")) << "the tutorial was not played to its last step";
    }
    EXPECT_TRUE(result.won) << "not won in " << Data().TimeForLevel << " minutes (" << result.minutes << " played)";
    if (IsRaceLevel(level.level))
        ExpectRaceRewarded(level, result);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelTest, ::testing::ValuesIn(AllLevels()),
    [](const ::testing::TestParamInfo<Level>& info) { return Name(info.param); });

// Each race played the way a player new to races plays a station level: the car at the front of the
// queue, whatever its points, a pit stop every 2.5 seconds.
class QueueFrontRaceTest : public LevelPlayerTest, public ::testing::WithParamInterface<Level> { };

TEST_P(QueueFrontRaceTest, IsWonInTheTopThree)
{
    const Level level = GetParam();
    const PlayResult result = Play(ShippedScript(level), level, RaceStyle::QueueFront);
    ASSERT_TRUE(result.scriptError.empty()) << result.scriptError;
    PrintRow(level, result);
    EXPECT_TRUE(result.won) << "not won in " << Data().TimeForLevel << " minutes (" << result.minutes << " played)";
    ExpectRaceRewarded(level, result);
}

INSTANTIATE_TEST_SUITE_P(QueueFront, QueueFrontRaceTest, ::testing::ValuesIn(RaceLevels()),
    [](const ::testing::TestParamInfo<Level>& info) { return Name(info.param); });

// Each stretch of carrier levels that continue the previous level's station, played in order from the
// level that builds its own: every level is won, its end screens save the station and ask for the next
// level, and the next level starts on that station, with its staff at the new queue.
class ChainedLevelTest : public LevelPlayerTest, public ::testing::WithParamInterface<Level> { };

TEST_P(ChainedLevelTest, EachLevelIsWonOnTheStationThePreviousOneLeft)
{
    const Level first = GetParam();
    int last = first.level;
    while (cStateGame::UsesSavedStation(first.modus, last + 1))
        ++last;
    ASSERT_GT(last, first.level);
    for (int level = first.level; level <= last; ++level) {
        ASSERT_TRUE(WriteLevelScript(ShippedScript({first.modus, level}), first.modus, level));
    }
    ASSERT_TRUE(LoadVocabulary());
    cApplication app;
    cStateGame state;
    ASSERT_TRUE(Start(state, app, first));
    for (int level = first.level;; ++level) {
        SCOPED_TRACE(Name({first.modus, level}));
        const PlayResult result = PlayStarted(state, app, level < last);
        ASSERT_TRUE(result.scriptError.empty()) << result.scriptError;
        PrintRow({first.modus, level}, result);
        ASSERT_TRUE(result.won) << "not won in " << Data().TimeForLevel << " minutes";
        if (level == last)
            break;
        ASSERT_TRUE(Data().StartGameRequested) << "the end screens never asked for the next level";
        ASSERT_EQ(Data().Level, level + 1);
        ASSERT_FALSE(result.left.places.empty()) << "no station was saved";

        // As the program does: the game state closes and starts again on the next level.
        state.Close(&app);
        Data().StartGameRequested = false;
        scriptEvents.clear();
        ASSERT_TRUE(Start(state, app, {first.modus, level + 1}));
        EXPECT_EQ(std::count(scriptEvents.begin(), scriptEvents.end(), "on_load"), 0)
            << "the level built a station of its own";
        EXPECT_EQ(StationOf(Data()), result.left) << "the station is not the one the previous level left";
    }
}

INSTANTIATE_TEST_SUITE_P(Chained, ChainedLevelTest, ::testing::Values(Level {1, 1}, Level {1, 7}, Level {1, 13}),
    [](const ::testing::TestParamInfo<Level>& info) { return Name(info.param); });

// A handler that raises mid-level ends the play with the script's own message, whichever handler it is.
struct BrokenHandler {
    const char* handler;
    Level level;
};

class ScriptErrorTest : public LevelPlayerTest, public ::testing::WithParamInterface<BrokenHandler> { };

TEST_P(ScriptErrorTest, EndsThePlayWithItsMessage)
{
    const auto [handler, level] = GetParam();
    const std::string broken = ShippedScript(level) + "\nlocal shipped = " + handler + "\nfunction " + handler
        + "() shipped() if Story:GetCurrTime() >= 3 then error('pump jammed') end end\n";
    const PlayResult result = Play(broken, level);
    EXPECT_NE(result.scriptError.find("pump jammed"), std::string::npos) << result.scriptError;
    EXPECT_FALSE(result.won);
    EXPECT_GE(result.minutes, 3);
}

INSTANTIATE_TEST_SUITE_P(Handlers, ScriptErrorTest,
    ::testing::Values(BrokenHandler {"on_timer", {1, 2}}, BrokenHandler {"ok_work", {2, 3}},
        BrokenHandler {"formula_points", {1, 19}}),
    [](const ::testing::TestParamInfo<BrokenHandler>& info) { return std::string(info.param.handler); });

}  // namespace
