/*
 * Tests the Story runner: how a level's script path comes from campaign and level, how
 * StartLevelScript loads that script into its own context and runs on_init, how event calls switch
 * into that context and back to the main state, and how story flags and their event queue behave.
 * The fixture registers m_story with the script globals, writes level files where the runner
 * looks, and sets GameData's campaign and level before each start. Event errors are checked
 * through Messages() and warnings through Logged(). Flag delivery is driven by one
 * DeliverFlagEvent per simulated frame, read back through the level's "heard" global.
 */
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/game_data.h"
#include "model/story.h"
#include "model/story_binding.h"
#include "plat/text.h"
#include "script_fixture.h"

namespace {

// A level script that records every event function it hears in the global "heard".
const char* const kRecordingLevel = R"(
    heard = ""
    local function hear(name) heard = heard .. name .. ";" end
    function on_init() hear("on_init") end
    function on_load() hear("on_load") end
    function on_story_flag() hear("flag " .. Story:LastFlag()) end
    function ok_work() hear("ok_work") end
)";

class StoryTest : public ScriptTest {
protected:
    // Registering here lets every test's level script call Story methods such as SetFlag and
    // LastFlag; a failed registration fails each test.
    StoryTest() { EXPECT_TRUE(ScriptGlobals::RegisterStory(&m_story)); }

    void WriteLevel(int modus, int level, const std::string& text)
    {
        // The path comes from Story::LevelScriptPath itself, so the file lands exactly where the
        // runner will load it.
        m_dir.Write(plat::WideToUtf8(Story::LevelScriptPath(modus, level)), text);
    }
    void Enter(int modus, int level)
    {
        // Only GameData is set; the runner reads campaign and level from it when it loads.
        m_data.Modus = modus;
        m_data.Level = level;
    }
    // A global of the level script's context, read with the main state current as between calls.
    std::string LevelGlobal(const char* name)
    {
        EXPECT_EQ(Script::CurrentState(), Script::MainState());
        // With no loaded script (ContextId -1) there is no context to select, so the marker string
        // is returned instead of a value.
        if (!Scripting::SelectContext(m_story.ContextId))
            return "<no context>";
        std::string value = Global(name);
        // Restoring keeps later checks in the main state, as the game is between event calls.
        Scripting::RestoreContext();
        return value;
    }

    // The game state reads the logo list when it is built; an empty one keeps the error log clean.
    std::string m_logoList = m_dir.WriteUtf16("data/logos/list.csv", L"file;fadein;hold;fadeout\r\n");
    GameData m_data;
    // Declared after m_data so the GameData it is built on already exists.
    Story m_story {m_data};
};

TEST_F(StoryTest, LevelScriptPathsOfBothCampaigns)
{
    struct Case {
        int modus;
        int level;
        const wchar_t* path;
    };
    // Levels below 10 get two digits ("01", "05"), while 100 and 101 stay as they are; modus 1
    // picks carrier.
    const Case cases[] = {
        {1, 1, L"data/script/scene/carrier/level_setup_01.lua"},
        {2, 5, L"data/script/scene/mission/level_setup_05.lua"},
        {1, 100, L"data/script/scene/carrier/level_setup_100.lua"},
        {1, 101, L"data/script/scene/carrier/level_setup_101.lua"},
        {2, 101, L"data/script/scene/mission/level_setup_101.lua"},
        {0, 3, L"data/script/scene/mission/level_setup_03.lua"},  // anything but 1 is the mission campaign
    };
    for (const Case& c : cases)
        EXPECT_EQ(Story::LevelScriptPath(c.modus, c.level), c.path) << c.modus << " " << c.level;

    // The runner loads the file of GameData's campaign and level.
    WriteLevel(1, 101, "level = 'carrier 101'");
    Enter(1, 101);
    EXPECT_TRUE(m_story.LoadLevelScript());
    // The script ran in its context, which stays selected until the next event call.
    EXPECT_NE(Script::CurrentState(), Script::MainState());
    EXPECT_EQ(Global("level"), "carrier 101");
    // The main state has no "level", so the assignment reached only the level's context.
    EXPECT_EQ(Global(Script::MainState(), "level"), "<nil>");
}

TEST_F(StoryTest, StartRunsTheScriptInItsOwnContextAndCallsItsEvents)
{
    WriteLevel(2, 5, kRecordingLevel);
    Enter(2, 5);
    m_story.StartLevelScript();
    // The first script loaded takes slot 0 and context 0.
    EXPECT_EQ(m_story.ScriptSlot, 0);
    EXPECT_EQ(m_story.ContextId, 0);
    EXPECT_EQ(Script::CurrentState(), Script::MainState());  // restored after on_init
    EXPECT_EQ(Global("heard"), "<nil>");                     // nothing leaked into the main state

    m_story.CallOnLoad();
    EXPECT_TRUE(m_story.CallScriptFunction("ok_work"));
    // on_init ran during start and the later calls reached the same context, so all three names
    // build up one global.
    EXPECT_EQ(LevelGlobal("heard"), "on_init;on_load;ok_work;");
    EXPECT_TRUE(Messages().empty());

    // An undefined event is logged under "Map: " and the game goes on in the main state.
    EXPECT_FALSE(m_story.CallScriptFunction("bad_work"));
    EXPECT_EQ(
        Messages(), std::vector<std::wstring> {L"Map: bad_work   ###error###    attempt to call a nil value\r\n"});
    EXPECT_EQ(Script::CurrentState(), Script::MainState());

    m_story.UnloadLevelScript();
    // -1 in both fields marks no loaded script, and event calls then return false.
    EXPECT_EQ(m_story.ScriptSlot, -1);
    EXPECT_EQ(m_story.ContextId, -1);
    EXPECT_FALSE(m_story.CallScriptFunction("ok_work"));
}

TEST_F(StoryTest, LevelContextsArePrivate)
{
    WriteLevel(1, 1, "secret = 'level one'; Story:SetFlag('one ran')");
    WriteLevel(1, 2, "seen = tostring(secret); Story:SetFlag('two ran')");
    Enter(1, 1);
    m_story.StartLevelScript();
    m_story.UnloadLevelScript();
    Enter(1, 2);
    m_story.StartLevelScript();

    // tostring(nil) gives "nil" inside level two, so level one's global did not carry over; flags
    // live on Story and survive the unload.
    EXPECT_EQ(LevelGlobal("seen"), "nil");
    EXPECT_EQ(Global("secret"), "<nil>");
    EXPECT_TRUE(m_story.FlagPresent("one ran"));
    EXPECT_TRUE(m_story.FlagPresent("two ran"));
}

TEST_F(StoryTest, StartingALevelReleasesTheScriptOfTheLevelBefore)
{
    WriteLevel(1, 7, "level = 7");
    WriteLevel(1, 8, "level = 8");
    Enter(1, 7);
    m_story.StartLevelScript();
    Enter(1, 8);
    m_story.StartLevelScript();  // no unload in between
    // Slot 0 again shows the previous level's slot was released before reuse.
    EXPECT_EQ(m_story.ScriptSlot, 0);
    EXPECT_EQ(LevelGlobal("level"), "8");
    EXPECT_TRUE(Logged(cLog::Level::Error).empty());
}

TEST_F(StoryTest, MissingLevelScriptSkipsEveryEvent)
{
    // No file is written for carrier level 3.
    Enter(1, 3);
    m_story.StartLevelScript();
    EXPECT_EQ(m_story.ScriptSlot, -1);
    EXPECT_EQ(m_story.ContextId, -1);
    EXPECT_EQ(Logged(cLog::Level::Warning),
        std::vector<std::wstring> {L"[Story::LoadLevelScript] No level script "
                                   L"\"data/script/scene/carrier/level_setup_03.lua\" - the level runs without "
                                   L"a script"});

    m_story.CallOnLoad();
    EXPECT_FALSE(m_story.CallScriptFunction("on_timer"));
    m_story.SetFlag("help1");
    m_story.DeliverFlagEvent();
    // The flag's event is dropped rather than kept for a later script.
    EXPECT_FALSE(m_story.HasFlagEvents());
    EXPECT_TRUE(Messages().empty());  // no call was tried
    EXPECT_EQ(Script::CurrentState(), Script::MainState());
}

TEST_F(StoryTest, BrokenLevelScriptIsReportedAndTheLevelGoesOn)
{
    // The error comes after on_init is defined but before on_load, so only on_init exists.
    WriteLevel(1, 4, "function on_init() end\nerror('setup failed', 0)\nfunction on_load() end");
    Enter(1, 4);
    EXPECT_FALSE(m_story.LoadLevelScript());
    // Unload and clear so the second run's messages are checked on their own.
    m_story.UnloadLevelScript();
    m_log.clear();

    m_story.StartLevelScript();
    EXPECT_EQ(m_story.ScriptSlot, 0);  // loaded; what ran before the error stays defined
    m_story.CallOnLoad();
    EXPECT_EQ(Messages(),
        (std::vector<std::wstring> {L"Running level script   ###error###    setup failed\r\n",
            L"Map: on_load   ###error###    attempt to call a nil value\r\n"}));
    EXPECT_EQ(Script::CurrentState(), Script::MainState());
}

TEST_F(StoryTest, FlagsAndTheirEventQueue)
{
    EXPECT_EQ(m_story.LastFlag(), "");
    m_story.PopFlagEvent();  // empty: nothing
    m_story.RemoveFlag("never set");

    m_story.SetFlag("a");
    // A duplicate SetFlag still queues a second event.
    m_story.SetFlag("a");
    m_story.SetFlagWithoutEvent("quiet");
    // SetFlagWithoutEvent sets a flag without queuing; PushFlagEvent queues without setting a
    // flag.
    m_story.PushFlagEvent("pushed");
    EXPECT_EQ(m_story.FlagEvents, (std::deque<std::string> {"a", "a", "pushed"}));
    EXPECT_TRUE(m_story.FlagPresent("quiet"));
    EXPECT_FALSE(m_story.FlagPresent("pushed"));

    // Removing and clearing flags leave the queue alone.
    m_story.RemoveFlag("a");
    EXPECT_FALSE(m_story.FlagPresent("a"));
    m_story.ClearFlags();
    EXPECT_TRUE(m_story.Flags.empty());
    // LastFlag reads the queue's front, here the first "a".
    EXPECT_EQ(m_story.LastFlag(), "a");
    m_story.PopFlagEvent();
    m_story.PopFlagEvent();
    EXPECT_EQ(m_story.LastFlag(), "pushed");
}

TEST_F(StoryTest, OneFlagEventPerFrameAndNoRepeats)
{
    WriteLevel(1, 1, kRecordingLevel);
    Enter(1, 1);
    m_story.StartLevelScript();

    // "a" twice in one frame, "new_minute" between, "a" again after "b"; "gone" removed before delivery.
    for (const char* name : {"a", "a", "new_minute", "b", "a", "gone"})
        m_story.SetFlag(name);
    m_story.RemoveFlag("gone");

    std::vector<std::string> perFrame;
    std::string before = "on_init;";
    // Seven frames drain six queued names with one frame to spare: the repeated "a" and
    // "new_minute" each take a frame without a call, and "gone" is still delivered because
    // RemoveFlag leaves the queue alone.
    for (int frame = 0; frame < 7; ++frame) {
        m_story.DeliverFlagEvent();
        const std::string heard = LevelGlobal("heard");
        perFrame.push_back(heard.substr(before.size()));
        before = heard;
    }
    EXPECT_EQ(perFrame, (std::vector<std::string> {"flag a;", "", "", "flag b;", "flag a;", "flag gone;", ""}));
    // LastStoryFlag holds the name of the last delivered event.
    EXPECT_EQ(m_data.LastStoryFlag, "gone");
    EXPECT_FALSE(m_story.HasFlagEvents());
}

TEST_F(StoryTest, ErrorInOnStoryFlagStillConsumesTheEvent)
{
    WriteLevel(1, 1, "function on_story_flag() error('flag handler failed', 0) end");
    Enter(1, 1);
    m_story.StartLevelScript();
    m_log.clear();

    m_story.SetFlag("x");
    m_story.DeliverFlagEvent();
    EXPECT_FALSE(m_story.HasFlagEvents());
    // The failed handler still consumes the event and records its name.
    EXPECT_EQ(m_data.LastStoryFlag, "x");
    EXPECT_EQ(Messages(), std::vector<std::wstring> {L"Map: on_story_flag   ###error###    flag handler failed\r\n"});
    EXPECT_EQ(Script::CurrentState(), Script::MainState());
}

}  // namespace
