// Every shipped level of both campaigns played from its start to a win by the automated player: the real
// game state frame by frame, the screens the screen manager makes with the shipped atlases, the shipped
// level scripts, and input only through the player's mouse. Each level reports whether it was won, the
// game minutes it took and the money at the end. A script error in any handler ends the play with the
// script's own message.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/gui_vocabulary.h"
#include "app/random.h"
#include "game/state_game.h"
#include "level_player.h"
#include "model/game_clock.h"
#include "screen_harness.h"
#include "shipped_levels.h"

namespace {

using testsupport::LevelPlayer;
using testsupport::PlayerMouse;
using testsupport::ScreenTest;

const std::string kRoot = VELMORA_SOURCE_ROOT;
constexpr int kFrameMs = 16;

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

struct PlayResult {
    bool won = false;
    int minutes = 0;
    int money = 0;
    long long frames = 0;
    std::string scriptError;  // the first script error logged; empty when none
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
    PlayResult Play(const std::string& script, const Level& level)
    {
        PlayResult result;
        if (!WriteLevelScript(script, level.modus, level.level)
            || !LoadGuiVocabulary(GuiVocabulary::Instance(), L"eng")) {
            ADD_FAILURE() << "no script host or no vocabulary";
            return result;
        }
        // One sequence of cars per level, so that a run can be repeated; PLAYER_SEED tries another.
        const char* seed = std::getenv("PLAYER_SEED");
        GameRandom().Seed(LevelSeed(level, seed ? std::atoi(seed) : 0));

        cApplication app;
        cStateGame state;
        if (!state.Init(&app)) {
            ADD_FAILURE() << "the level did not start";
            return result;
        }
        GameData& data = Data();
        LevelPlayer player(playerMouse, {drawn, textRender.texts});
        // The level's minutes pass at about one a second, and the briefing and the panels pause them.
        const long long frameLimit = (static_cast<long long>(data.TimeForLevel) + 120) * 2000 / kFrameMs;
        for (; result.frames < frameLimit && !data.LevelOver; ++result.frames) {
            player.BeforeFrame();
            ClearFrameRecords();
            state.Update(&app);
            player.AfterFrame();
            Step(kFrameMs);
            result.scriptError = NewScriptError();
            if (!result.scriptError.empty())
                break;
        }
        // A lost level ends with its state cleared.
        result.won = data.LevelOver && data.LevelState;
        result.minutes = data.CurrTime;
        result.money = data.Money;
        m_player = {player.Services(), player.Builds(), player.Restocks(), player.Repairs()};
        return result;
    }

    // What the player did in the last play: services, builds, restocks, repairs.
    std::array<int, 4> PlayerCounts() const { return m_player; }

    PlayerMouse playerMouse;
    TextRecordingRender textRender;

private:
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

class ShippedLevelTest : public LevelPlayerTest, public ::testing::WithParamInterface<Level> { };

TEST_P(ShippedLevelTest, IsWon)
{
    const Level level = GetParam();
    const PlayResult result = Play(ShippedScript(level), level);
    ASSERT_TRUE(result.scriptError.empty()) << result.scriptError;

    RecordProperty("won", result.won ? 1 : 0);
    RecordProperty("minutes", result.minutes);
    RecordProperty("money", result.money);
    const auto [services, builds, restocks, repairs] = PlayerCounts();
    std::printf("| %-10s | %-3s | %5d | %6d | frames %lld, services %d, builds %d, restocks %d, repairs %d\n",
        Name(level).c_str(), result.won ? "yes" : "no", result.minutes, result.money, result.frames, services, builds,
        restocks, repairs);
    if (level.modus == 1 && level.level == 1) {
        EXPECT_TRUE(Story::Instance().FlagPresent("help10")) << "the tutorial was not played to its last step";
    }
    EXPECT_TRUE(result.won) << "not won in " << Data().TimeForLevel << " minutes (" << result.minutes << " played)";
    // A race won on points has carried the player's team from 11th to the top of the standings.
    if (level.level >= 19) {
        EXPECT_LE(Data().Mesto, 3) << "still in place " << Data().Mesto << " after the win";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelTest, ::testing::ValuesIn(AllLevels()),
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
