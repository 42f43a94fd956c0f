// The game state on a small real level script: the level start's order of script events, the frame's
// level minute, pause and flag events, the level end and leaving, and scripts that are missing or fail.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "app/loop/application.h"
#include "game/state_game.h"
#include "model/game_clock.h"
#include "model/story.h"
#include "numbered_vocabulary.h"
#include "plat/virtual_keys.h"
#include "plat/window.h"
#include "scene/menu_submenu.h"
#include "screen_harness.h"

namespace {

using testsupport::ScreenTest;

constexpr int kFrameMs = 16;

// A level that counts its minutes, declares its goal reached after five of them, sets two flags at its
// start and keeps the flags it hears in order.
const char* const kLevelScript = R"(
minutes = 0
heard = ""
function on_init()
  Story:SetMoney(100)
  Story:SetFlag("gate open")
  Story:SetFlag("first car")
end
function on_load() Story:SetMoney(Story:GetMoney() + 1) end
function on_timer()
  minutes = minutes + 1
  if minutes == 5 then Story:SetState(1) end
end
function on_story_flag() heard = heard .. Story:LastFlag() .. ";" end
)";

class GameStateTest : public ScreenTest {
protected:
    GameStateTest()
    {
        // As the front end's start command leaves the clock.
        GameClock::Instance().SetTime(0, 0);
        GameClock::Instance().SecondAccumulator = 0.0f;
    }

    // n frames of the level, each kFrameMs long.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            state.Update(&app);
            Step(kFrameMs);
        }
    }
    int Count(const std::string& event) const
    {
        return static_cast<int>(std::count(scriptEvents.begin(), scriptEvents.end(), event));
    }
    static std::string ScriptGlobal(const char* name)
    {
        return Scripting::SelectContext(Story::Instance().ContextId) ? GlobalOfCurrent(name) : "<no context>";
    }
    static std::string GlobalOfCurrent(const char* name)
    {
        lua_State* lua = Script::CurrentState();
        lua_getglobal(lua, name);
        const char* value = lua_tostring(lua, -1);
        std::string text = value ? value : "<nil>";
        lua_pop(lua, 1);
        Scripting::RestoreContext();
        return text;
    }

    cApplication app;
    cStateGame state;
};

TEST_F(GameStateTest, LevelStartRunsOnInitThenOnLoadOnceAndWaitsPausedBehindTheBriefing)
{
    ASSERT_TRUE(WriteLevelScript(kLevelScript, 2, 3));
    Data().Money = 999;
    Data().CurrTime = 77;
    ASSERT_TRUE(state.Init(&app));
    EXPECT_EQ(scriptEvents, (std::vector<std::string> {"on_init", "on_load"}));
    EXPECT_EQ(Data().Money, 101);  // money starts at 0 before the script's own
    EXPECT_EQ(Data().CurrTime, 0);
    EXPECT_TRUE(Data().IsPaused());
    EXPECT_TRUE(Data().ShowTask);
    EXPECT_EQ(Data().BriefingModal, 1);
    EXPECT_EQ(Data().OutX[0], 200);
    EXPECT_EQ(Data().OutY[0], 100);
    EXPECT_EQ(Data().AutobahnDelay, 5);
    EXPECT_DOUBLE_EQ(Data().SpeedToFromStation, 0.06);
    EXPECT_NE(std::find(log.messages.begin(), log.messages.end(), L"+++ START LEVEL 3"), log.messages.end());

    // Paused: frames pass, no minute, but the flags set by on_init arrive one per frame from the first.
    Frames(1);
    EXPECT_EQ(ScriptGlobal("heard"), "gate open;");
    Frames(1);
    EXPECT_EQ(ScriptGlobal("heard"), "gate open;first car;");
    Frames(100);
    EXPECT_EQ(Count("on_timer"), 0);
    EXPECT_EQ(Count("on_story_flag"), 2);
    EXPECT_EQ(Count("on_load"), 1);
}

TEST_F(GameStateTest, LevelMinuteRaisesOnTimerAboutOncePerSecondAndNotWhilePaused)
{
    ASSERT_TRUE(WriteLevelScript(kLevelScript, 2, 3));
    ASSERT_TRUE(state.Init(&app));
    Data().ShowTask = false;
    Data().SetPause(false);
    GameClock::Instance().SetTime(0, 0);

    Frames(300);  // 4.8 seconds
    EXPECT_EQ(Count("on_timer"), 4);
    EXPECT_EQ(Data().CurrTime, 4);
    EXPECT_EQ(ScriptGlobal("minutes"), "4");
    // "new_minute" is taken by the frame and never reaches on_story_flag.
    EXPECT_EQ(Count("on_story_flag"), 2);
    EXPECT_FALSE(Story::Instance().FlagPresent("new_minute"));

    Data().SetPause(true);
    Frames(200);
    EXPECT_EQ(Count("on_timer"), 4);
    EXPECT_EQ(Data().CurrTime, 4);

    // After the pause the level goes on; its fifth minute declares the goal reached.
    Data().SetPause(false);
    EXPECT_FALSE(Data().LevelState);
    Frames(150);
    EXPECT_GE(Count("on_timer"), 5);
    EXPECT_TRUE(Data().LevelState);
}

TEST_F(GameStateTest, OnTimerRunsInTheFrameWhoseClockRaisedTheMinute)
{
    ASSERT_TRUE(WriteLevelScript(kLevelScript, 2, 3));
    ASSERT_TRUE(state.Init(&app));
    Data().SetPause(false);
    GameClock::Instance().SetTime(0, 0);
    Step(1001);
    const int before = Count("on_timer");
    state.Update(&app);
    EXPECT_EQ(Count("on_timer"), before + 1);
    EXPECT_EQ(Data().CurrTime, 1);
}

TEST_F(GameStateTest, LeavingTheLevelUnloadsItsScriptAndAsksForTheMenuInTheSameFrame)
{
    ASSERT_TRUE(WriteLevelScript(kLevelScript, 2, 3));
    ASSERT_TRUE(state.Init(&app));
    ASSERT_NE(Story::Instance().ScriptSlot, -1);
    EXPECT_TRUE(state.Update(&app));
    Data().LeaveLevel = true;
    EXPECT_FALSE(state.Update(&app));
    EXPECT_TRUE(Data().ReturnToMenu);
    EXPECT_FALSE(Data().LeaveLevel);
    EXPECT_EQ(Story::Instance().ScriptSlot, -1);
    EXPECT_EQ(Story::Instance().ContextId, -1);
}

TEST_F(GameStateTest, RestartReleasesTheScriptAndTheNextStartRunsItAgain)
{
    ASSERT_TRUE(WriteLevelScript(kLevelScript, 2, 3));
    ASSERT_TRUE(state.Init(&app));
    Data().StartGameRequested = true;
    EXPECT_TRUE(state.Update(&app));
    EXPECT_EQ(Story::Instance().ScriptSlot, -1);
    ASSERT_TRUE(state.Init(&app));
    EXPECT_EQ(Count("on_init"), 2);
    // The second start hears its own flags again, though the first start delivered the same names.
    Frames(2);
    EXPECT_EQ(ScriptGlobal("heard"), "gate open;first car;");
}

// What the level before left of its flag events reaches the new level's on_story_flag in neither way: an
// event still queued is not delivered, and its last delivered name does not hold back the same first name.
TEST_F(GameStateTest, ALevelStartsWithNoQueuedFlagEventAndNoLastDeliveredFlag)
{
    ASSERT_TRUE(WriteLevelScript(kLevelScript, 2, 3));
    struct Left {
        const char* what;
        std::function<void()> leave;
    };
    const Left lefts[] = {
        {"an event still queued", [] { Story::Instance().SetFlag("left over"); }},
        {"the same name delivered last", [] { Data().LastStoryFlag = "gate open"; }},
    };
    for (const Left& left : lefts) {
        SCOPED_TRACE(left.what);
        left.leave();
        ASSERT_TRUE(state.Init(&app));
        Frames(3);
        EXPECT_EQ(ScriptGlobal("heard"), "gate open;first car;");
    }
}

TEST_F(GameStateTest, OnLoadBuildsTheStationExceptWhereTheSavedStationIsCarriedOver)
{
    struct Case {
        int modus;
        int level;
        bool saved;  // a station was saved for the level
        bool onLoad;
    };
    Data().HomeFolder = plat::Utf8ToWide(folder.Path());
    for (const Case& c : {Case {1, 1, true, true}, Case {1, 2, true, false}, Case {1, 7, true, true},
             Case {1, 8, true, false}, Case {1, 13, true, true}, Case {1, 18, true, false}, Case {1, 19, true, true},
             Case {2, 8, true, true}, Case {2, 1, true, true}, Case {1, 5, false, true}}) {
        SCOPED_TRACE(testing::Message() << "modus " << c.modus << " level " << c.level);
        scriptEvents.clear();
        ASSERT_TRUE(WriteLevelScript(kLevelScript, c.modus, c.level));
        Data().Modus = c.modus;
        if (c.saved) {
            ASSERT_TRUE(Data().SaveStation(c.level));
        }
        ASSERT_TRUE(state.Init(&app));
        EXPECT_EQ(Count("on_load"), c.onLoad ? 1 : 0);
        EXPECT_EQ(scriptEvents.front(), "on_init");
        EXPECT_EQ(cStateGame::UsesSavedStation(c.modus, c.level), c.saved ? !c.onLoad : true);
    }
}

// A carried-over station's staff reaches the new level's queue: each place, in list order, gives its staff
// to the slot nearest to the point (x + 100, y + 60); a slot no place is nearest to keeps one.
TEST_F(GameStateTest, ACarriedOverStationGivesEachPlacesStaffToItsNearestQueueSlot)
{
    Data().HomeFolder = plat::Utf8ToWide(folder.Path());
    Data().Modus = 1;
    const auto place = [](int x, int y, int staff) {
        PlaceRecord p;
        p.Type = 6;
        p.Texture = "pump";
        p.X = x;
        p.Y = y;
        p.Personal = staff;
        return p;
    };
    // The first place stands by slot 1; the second and third are both nearest to slot 2.
    Data().Places = {place(200, 400, 4), place(600, 100, 2), place(620, 110, 3)};
    ASSERT_TRUE(Data().SaveStation(2));
    const std::string queue = std::string(kLevelScript) + R"(
local shipped_init = on_init
function on_init()
  shipped_init()
  Story:SetStackCoordinateAndDirection(1, 300, 460, 1)
  Story:SetStackCoordinateAndDirection(2, 700, 175, 1)
  Story:SetStackCoordinateAndDirection(3, 1000, 700, 1)
end
)";
    ASSERT_TRUE(WriteLevelScript(queue, 1, 2));
    ASSERT_TRUE(state.Init(&app));
    EXPECT_EQ(Count("on_load"), 0);
    ASSERT_EQ(Data().Places.size(), 3u);
    ASSERT_EQ(Data().Stacks.size(), 3u);
    EXPECT_EQ(Data().Stacks[0].Staff, 4);
    EXPECT_EQ(Data().Stacks[1].Staff, 3);
    EXPECT_EQ(Data().Stacks[2].Staff, 1);
}

TEST_F(GameStateTest, LevelStartReadsThePreviousLevelsParametersAndTheSavedStandings)
{
    Data().HomeFolder = plat::Utf8ToWide(folder.Path());
    Data().Modus = 1;
    Data().Parameters.fill(4);
    ASSERT_TRUE(Data().SaveParameters(20));
    Data().Teams = {TeamRecord {3, 1, true, L"", 77, L"mine"}};
    ASSERT_TRUE(Data().SaveTeams(21));
    Data().Parameters.fill(0);
    ASSERT_TRUE(WriteLevelScript(kLevelScript, 1, 21));
    ASSERT_TRUE(state.Init(&app));
    EXPECT_EQ(Data().Parameters[0], 4);
    EXPECT_EQ(Data().Parameters[1], 0);
    ASSERT_EQ(Data().Teams.size(), 1u);
    EXPECT_EQ(Data().Teams[0].Name, L"mine");
    EXPECT_EQ(Data().Teams[0].Points, 87);
}

TEST_F(GameStateTest, CarrierTutorialStartsAtItsFirstHelpFlag)
{
    ASSERT_TRUE(WriteLevelScript(kLevelScript, 1, 1));
    Story::Instance().SetFlag("help4");
    ASSERT_TRUE(state.Init(&app));
    EXPECT_TRUE(Story::Instance().FlagPresent("help1"));
    EXPECT_FALSE(Story::Instance().FlagPresent("help4"));
    Frames(1);
    EXPECT_EQ(ScriptGlobal("heard"), "help1;");
}

TEST_F(GameStateTest, LevelStartClearsThePreviousLevelWithItsWeather)
{
    ASSERT_TRUE(WriteLevelScript("function on_init() end\n", 2, 4));
    Data().Places.emplace_back();
    Data().RainDrops.emplace_back();
    Data().SnowFlakes.emplace_back();
    Data().Stars.emplace_back();
    Data().Raining = Data().Snowing = true;
    Data().MessageText[7] = L"old";
    Data().MessageCount = 8;
    Data().Resource[3] = 40;
    SpeechRecord hint;
    hint.Key = L"old";
    Data().QueueSpeech(hint);
    ASSERT_TRUE(state.Init(&app));
    EXPECT_TRUE(Data().Places.empty());
    EXPECT_TRUE(Data().RainDrops.empty());
    EXPECT_TRUE(Data().SnowFlakes.empty());
    EXPECT_TRUE(Data().Stars.empty());
    EXPECT_FALSE(Data().Raining || Data().Snowing);
    EXPECT_TRUE(Data().MessageText[7].empty());
    EXPECT_EQ(Data().MessageCount, 0);
    EXPECT_EQ(Data().Resource[3], 0);
    EXPECT_TRUE(Data().SpeechQueue.empty());
}

TEST_F(GameStateTest, MissingOrFailingScriptsLeaveTheLevelRunningAndLogEachFailureOnce)
{
    // No script: the level starts and runs with empty lists.
    Data().Modus = 2;
    Data().Level = 5;
    ASSERT_TRUE(WriteLevelScript("", 2, 6));  // the host runs; level 5 has no file
    Data().Level = 5;
    ASSERT_TRUE(state.Init(&app));
    EXPECT_EQ(Story::Instance().ScriptSlot, -1);
    Data().SetPause(false);
    Frames(130);
    EXPECT_EQ(Count("on_timer"), 2);  // asked for, with no script to answer

    // A script that does not compile: the same.
    ASSERT_TRUE(WriteLevelScript("function on_init( Story:SetMoney(1)", 2, 6));
    ASSERT_TRUE(state.Init(&app));
    EXPECT_EQ(Data().Money, 0);
    Frames(5);

    // A script whose on_timer fails every minute and that has no on_story_flag: one error line each.
    ASSERT_TRUE(WriteLevelScript("function on_init() Story:SetFlag('x') end\n"
                                 "function on_timer() error('broken timer') end\n",
        2, 7));
    log.lines.clear();
    scriptEvents.clear();
    ASSERT_TRUE(state.Init(&app));
    Data().SetPause(false);
    GameClock::Instance().SetTime(0, 0);
    Frames(200);
    EXPECT_EQ(Count("on_timer"), 3);
    int timerErrors = 0;
    int flagErrors = 0;
    for (const std::wstring& line : log.lines) {
        timerErrors += line.find(L"Map: on_timer") != std::wstring::npos;
        flagErrors += line.find(L"Map: on_story_flag") != std::wstring::npos;
    }
    EXPECT_EQ(timerErrors, 1);
    EXPECT_EQ(flagErrors, 1);
    // A script stuck in an endless loop is cut by the host's instruction budget.
    ASSERT_TRUE(WriteLevelScript("function on_init() while true do end end\n", 2, 8));
    ASSERT_TRUE(state.Init(&app));
    Frames(2);
}

TEST_F(GameStateTest, ALevelScreenshotIsTakenOnTheThirdFrameAfterItsKey)
{
    GameData& data = Data();
    data.Modus = 1;
    data.Level = 5;
    data.ScreenshotNumber = 2;
    data.GameScreenshotRequested = true;
    data.ScreenshotDelay = 1;  // as the PrintScreen key leaves it
    auto saves = [this] {
        return std::count_if(graphics.calls.begin(), graphics.calls.end(),
            [](const std::string& call) { return call.rfind("SaveScreenshot", 0) == 0; });
    };
    Frames(2);
    EXPECT_EQ(saves(), 0);
    EXPECT_EQ(data.ScreenshotDelay, 3);
    Frames(1);
    ASSERT_EQ(saves(), 1);
    EXPECT_NE(graphics.calls.back().find("data/screenshots/eng_carrier_level5_2.jpg"), std::string::npos);
    EXPECT_EQ(data.ScreenshotDelay, 0);
    EXPECT_EQ(data.ScreenshotNumber, 3);
    Frames(3);
    EXPECT_EQ(saves(), 1);
}

TEST_F(GameStateTest, LevelScreenshotNamesTheCampaignAndLevelAndLogsAFailure)
{
    GameConfig config;
    config.language = L"ger";
    config.SetResolution(800, 600);
    struct Case {
        int modus;
        int level;
        const char* name;
    };
    const Case cases[]
        = {{1, 7, "data/screenshots/ger_carrier_level7_4.jpg"}, {2, 19, "data/screenshots/ger_mission_level19_5.jpg"}};
    Data().ScreenshotNumber = 4;
    Data().ScreenshotDelay = 2;
    for (const Case& c : cases) {
        Data().Modus = c.modus;
        Data().Level = c.level;
        ASSERT_TRUE(state.SaveLevelScreenshot(&graphics, config));
        EXPECT_EQ(graphics.calls.back(),
            std::string("SaveScreenshot 0,0,800,600 0,0,800,600 ") + c.name + " format 20 type 5");
    }
    EXPECT_EQ(Data().ScreenshotNumber, 6);
    EXPECT_EQ(Data().ScreenshotDelay, 0);

    graphics.screenshotResult = E_FAIL;
    EXPECT_FALSE(state.SaveLevelScreenshot(&graphics, config));
    EXPECT_EQ(Data().ScreenshotNumber, 6);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back(), L"CAPTURE ERROR hr = " + std::to_wstring(static_cast<int>(E_FAIL)));
    EXPECT_FALSE(state.SaveLevelScreenshot(nullptr, config));
}

TEST_F(GameStateTest, DisplayModeChangeGoesFullScreenAndTakesTheDesktopSize)
{
    GameConfig config;
    config.SetResolution(800, 600);
    graphics.calls.clear();
    render.depths.clear();
    state.ChangeDisplayMode(config);
    const std::vector<std::string> expected = {"ChangeMode 800x600 window", "ToggleFullscreen", "Clear 3"};
    EXPECT_EQ(graphics.calls, expected);
    EXPECT_EQ(render.depths, std::vector<float> {2.0f});
    int width = 0;
    int height = 0;
    plat::GetDesktopSize(&width, &height);
    EXPECT_EQ(config.GetWidth(), width);
    EXPECT_EQ(config.GetHeight(), height);
}

TEST_F(GameStateTest, FatalErrorRefusesTheLevel)
{
    Data().FatalError = true;
    EXPECT_FALSE(state.Init(&app));
    EXPECT_TRUE(scriptEvents.empty());
}

TEST_F(GameStateTest, TheLevelOpensWithItsBriefingAndClosingItStartsTheClockAndTheMessages)
{
    WriteAtlas("menu_task",
        {{L"menue_aufgabe.png", 600, 400}, {L"menue_button_kurz_off.png", 120, 35},
            {L"menue_button_kurz_over2.png", 120, 35}, {L"comic_frame.png", 800, 500}});
    WriteAtlas("menu_faces", {{L"tutorial_small.png", 510, 120}, {L"chief_0000.png", 80, 80}});
    folder.WriteUtf16("data/language/eng/mission_comic_coordinaten.csv",
        L"level;page;value;x;y;width;kind;content\r\n3;1;0;100;50;0;f;comic_frame.png\r\n");
    Scene::MenuManager::Instance().CreateMenus();
    ASSERT_TRUE(WriteLevelScript(kLevelScript, 2, 3));
    ASSERT_TRUE(state.Init(&app));
    SpeechRecord hint;
    hint.Key = L"hello";
    hint.Text = L"Hello";
    hint.Panel = L"unten";
    Data().QueueSpeech(hint);

    // The briefing is modal: its comic shows, the message box waits, the clock stands.
    Frames(30);
    EXPECT_GT(DrawCount(L"comic_frame.png"), 0);
    EXPECT_EQ(DrawCount(L"tutorial_small.png"), 0);
    EXPECT_EQ(Count("on_timer"), 0);

    MoveMouse(440, 730);
    Click();
    Frames(1);
    EXPECT_FALSE(Data().ShowTask);
    EXPECT_FALSE(Data().IsPaused());
    MoveMouse(0, 0);
    drawn.clear();
    Frames(130);
    EXPECT_GT(DrawCount(L"tutorial_small.png"), 0);
    EXPECT_EQ(Count("on_timer"), 2);
}

// A save that failed at a level's end (its parameters, here) is told on the next level: the message outlives
// the level start's emptying of the queue, waits behind a briefing read for longer than its time, and counts
// its time only while it shows. Tutorial steps closing their hints meanwhile close the hints behind it.
// Once it has run its time, later failures are only logged.
TEST_F(GameStateTest, ALevelEndsFailedSaveIsToldOnTheNextLevelForItsTimeOnScreen)
{
    WriteAtlas("menu_task",
        {{L"menue_aufgabe.png", 600, 400}, {L"menue_button_kurz_off.png", 120, 35},
            {L"menue_button_kurz_over2.png", 120, 35}});
    WriteAtlas("menu_faces", {{L"tutorial_small.png", 510, 120}, {L"chief_0000.png", 80, 80}});
    NumberedVocabulary vocabulary;
    Data().SetVocabularySource(&vocabulary);
    folder.Write("save/mission", "a file where the save folder belongs");
    Scene::MenuManager::Instance().CreateMenus();
    ASSERT_TRUE(WriteLevelScript(kLevelScript, 2, 3));
    Data().Workplace = 1;
    const auto told = [] {
        return std::any_of(Data().SpeechQueue.begin(), Data().SpeechQueue.end(),
            [](const SpeechRecord& entry) { return entry.Text == L"entry285"; });
    };
    const auto shown = [this] {
        return std::any_of(render.texts.begin(), render.texts.end(),
            [](const testsupport::RecordingRender::Text& text) { return text.text.starts_with(L"entry285"); });
    };
    const auto longFrame = [this](int milliseconds) {
        state.Update(&app);
        Step(milliseconds);
    };
    EXPECT_FALSE(Data().SaveParameters(2));
    ASSERT_TRUE(told());

    ASSERT_TRUE(state.Init(&app));
    Frames(30);
    longFrame(30000);
    Frames(1);
    EXPECT_EQ(DrawCount(L"tutorial_small.png"), 0);
    EXPECT_TRUE(told());

    MoveMouse(440, 730);
    Click();
    Frames(1);
    ASSERT_FALSE(Data().ShowTask);
    MoveMouse(0, 0);
    ClearFrameRecords();
    Frames(100);  // 1.6 s on screen
    EXPECT_GT(DrawCount(L"tutorial_small.png"), 0);
    EXPECT_TRUE(shown());

    // Behind the task window for longer than its time: that time does not count.
    Data().ShowTask = true;
    Data().BriefingModal = 2;
    longFrame(30000);
    Data().ShowTask = false;
    Frames(1);
    ASSERT_TRUE(told());

    // Two tutorial steps, one fading its hint out and one taking it off by its key.
    for (const wchar_t* key : {L"help1", L"help2"}) {
        SpeechRecord hint;
        hint.Key = key;
        hint.Panel = L"help";
        Data().QueueSpeech(hint);
    }
    Data().SpeechFadeOut = true;
    Frames(1);
    Data().RemoveSpeech(L"help2");
    Frames(30);
    ASSERT_EQ(Data().SpeechQueue.size(), 1u);
    EXPECT_TRUE(told());

    longFrame(14000);  // with the 1.6 s before the task window, past its 15 s
    Frames(1);
    EXPECT_FALSE(told());
    EXPECT_FALSE(Data().SaveParameters(2));
    EXPECT_FALSE(told());
}

// Key A and the HUD's Awards button both open the awards page: it is drawn over the paused level, and its
// OK closes it and lets the level run on.
TEST_F(GameStateTest, TheAwardsPageDrawsOverThePausedLevelAndItsOkResumesIt)
{
    WriteAtlas("menu_start",
        {{L"background_bonuses.png", 1024, 768}, {L"menue_button_kurz_off.png", 155, 35},
            {L"menue_button_kurz_over.png", 155, 35}});
    WriteAtlas("menu_submenu",
        {{L"menue_unten.png", 1024, 158}, {L"menue_button_kurz_off.png", 155, 35},
            {L"menue_button_kurz_over2.png", 155, 35}});
    Scene::MenuManager::Instance().CreateMenus();
    ASSERT_TRUE(WriteLevelScript(kLevelScript, 2, 3));
    const int barY = 768 - Scene::MenuSubmenu::kBottomOffset - 12;
    struct Way {
        const char* what;
        bool key;
    };
    for (const Way way : {Way {"key A", true}, Way {"the HUD's Awards button", false}}) {
        SCOPED_TRACE(way.what);
        ASSERT_TRUE(state.Init(&app));
        Data().ShowTask = false;
        Data().BriefingModal = 0;
        Data().SetPause(false);
        MoveMouse(0, 0);
        Frames(1);
        if (way.key) {
            cApplication::WndProc(nullptr, WM_KEYDOWN, 'A', 0);
        } else {
            MoveMouse(514 + 10, barY + 10);
            Click();
        }
        Frames(1);
        ASSERT_TRUE(Data().ShowAwards);

        MoveMouse(0, 0);
        drawn.clear();
        Frames(1);
        EXPECT_EQ(DrawCount(L"background_bonuses.png"), 1);
        EXPECT_EQ(DrawCount(L"menue_unten.png"), 0);
        EXPECT_TRUE(Data().IsPaused());

        MoveMouse(430 + 10, 710 + 10);  // OK
        Click();
        Frames(1);
        EXPECT_FALSE(Data().ShowAwards);
        EXPECT_FALSE(Data().IsPaused());
        EXPECT_EQ(Data().ActiveHudButton, 3);
        MoveMouse(0, 0);
        drawn.clear();
        Frames(1);
        EXPECT_EQ(DrawCount(L"background_bonuses.png"), 0);
        EXPECT_GT(DrawCount(L"menue_unten.png"), 0);  // the level's screens run again
    }
}

// Key A opens the awards page only while no window holds the level paused that the page's OK would leave
// on screen: pressed under such a window it does nothing, and the level stays paused behind the window.
// Where the page opens (no window, or a place's panel, which the OK closes), its OK lets the level run on.
TEST_F(GameStateTest, KeyAOpensTheAwardsPageOnlyWhereItsOkLeavesNoWindowHoldingTheLevel)
{
    WriteAtlas("menu_start",
        {{L"background_bonuses.png", 1024, 768}, {L"menue_button_kurz_off.png", 155, 35},
            {L"menue_button_kurz_over.png", 155, 35}});
    Scene::MenuManager::Instance().CreateMenus();
    ASSERT_TRUE(WriteLevelScript(kLevelScript, 2, 3));
    Data().HomeFolder = plat::Utf8ToWide(folder.Path());
    struct Window {
        const char* what;
        std::function<void(GameData&)> open;
        std::function<bool(const GameData&)> up;
        bool pageOpens;
    };
    const Window windows[] = {
        {"none", [](GameData&) {}, [](const GameData&) { return false; }, true},
        {"the briefing", [](GameData& d) { d.ShowTask = true, d.BriefingModal = 1; },
            [](const GameData& d) { return d.ShowTask; }, false},
        {"the task window", [](GameData& d) { d.ShowTask = true, d.BriefingModal = 2; },
            [](const GameData& d) { return d.ShowTask; }, false},
        {"help", [](GameData& d) { d.ShowHelp = true; }, [](const GameData& d) { return d.ShowHelp; }, false},
        {"highscores", [](GameData& d) { d.ShowHigh = true; }, [](const GameData& d) { return d.ShowHigh; }, false},
        {"the in-game menu", [](GameData& d) { d.InGameMenuOpen = true; },
            [](const GameData& d) { return d.InGameMenuOpen; }, false},
        {"options from the in-game menu", [](GameData& d) { d.InGameMenuOpen = d.ShowOptions = true; },
            [](const GameData& d) { return d.ShowOptions; }, false},
        {"the race's upgrade panel", [](GameData& d) { d.UpgradePanelOpen = true; },
            [](const GameData& d) { return d.UpgradePanelOpen; }, false},
        {"a place's panel", [](GameData& d) { d.ShowBuild = d.PlacePanelOpen = true; },
            [](const GameData& d) { return d.ShowBuild; }, true},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.what);
        ASSERT_TRUE(state.Init(&app));
        Data().ShowTask = false;
        Data().BriefingModal = 0;
        window.open(Data());
        Data().SetPause(window.up(Data()));
        MoveMouse(0, 0);
        Frames(1);
        cApplication::WndProc(nullptr, WM_KEYDOWN, 'A', 0);
        Frames(1);
        EXPECT_EQ(Data().ShowAwards, window.pageOpens);
        if (Data().ShowAwards) {
            MoveMouse(430 + 10, 710 + 10);  // OK
            Click();
            Frames(1);
            MoveMouse(0, 0);
        }
        EXPECT_FALSE(Data().ShowAwards);
        // The level runs only where no window holds it, and no window is left without the pause it holds.
        EXPECT_EQ(window.up(Data()), !window.pageOpens);
        EXPECT_EQ(Data().IsPaused(), !window.pageOpens);
        const int minute = Data().CurrTime;
        Frames(70);
        EXPECT_EQ(Data().CurrTime > minute, window.pageOpens);
        Data().ShowHelp = Data().ShowHigh = Data().InGameMenuOpen = Data().ShowOptions = false;
        Data().UpgradePanelOpen = Data().ShowBuild = Data().PlacePanelOpen = false;
    }
}

}  // namespace
