#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <luabind/luabind.hpp>

#include "app/handle_allocator.h"
#include "app/script/script_call_budget.h"
#include "app/script/script_globals.h"
#include "model/game_data.h"
#include "model/story.h"
#include "model/story_binding.h"
#include "package_writer.h"
#include "plat/text.h"
#include "script_fixture.h"

namespace {

const std::wstring kMarker = L"   ###error###    ";

// A script that must end with one logged error containing the given part.
struct FailingScript {
    const char* script;
    const char* error;
};

TEST(HandleAllocatorTest, HandsOutInOrderAndTakesBackLastInFirstOut)
{
    HandleAllocator<3> handles;
    EXPECT_EQ(handles.Peek(), 0);
    EXPECT_EQ(handles.Pop(), 0);
    EXPECT_EQ(handles.Pop(), 1);
    EXPECT_EQ(handles.Pop(), 2);
    EXPECT_EQ(handles.Peek(), -1);
    EXPECT_EQ(handles.Pop(), -1);
    handles.Push(1);
    handles.Push(0);
    EXPECT_EQ(handles.Pop(), 0);
    EXPECT_EQ(handles.Pop(), 1);
    EXPECT_EQ(handles.Pop(), -1);
    handles.Init();
    EXPECT_EQ(handles.Pop(), 0);
}

TEST_F(ScriptTest, RepositoryHasOneSlotThatIsFreedAndReused)
{
    EXPECT_EQ(Scripting::LoadScript(L"data/missing.lua"), -1);
    EXPECT_TRUE(m_log.empty());  // a missing file is not logged

    const int first = Load("data/first.lua", "value = 'first'");
    ASSERT_EQ(first, 0);
    EXPECT_EQ(Load("data/second.lua", "value = 'second'"), -1);
    EXPECT_EQ(Logged(cLog::Level::Error),
        std::vector<std::wstring> {
            L"[Scripting::LoadScript] Unable to load data/second.lua - script repository is full"});

    // Handles other than 0 are refused and leave the slot loaded.
    Scripting::UnloadScript(1);
    Scripting::UnloadScript(-1);
    EXPECT_TRUE(Scripting::RunScript("first", first));
    EXPECT_EQ(Global("value"), "first");

    Scripting::UnloadScript(first);
    Scripting::UnloadScript(first);  // already free: must not free the handle twice
    EXPECT_FALSE(Scripting::RunScript("free slot", first));
    // A shorter script in the same buffer runs only its own bytes.
    const int again = Load("data/second.lua", "value = 2");
    ASSERT_EQ(again, 0);
    EXPECT_EQ(Load("data/third.lua", "value = 3"), -1);
    EXPECT_TRUE(Scripting::RunScript("second", again));
    EXPECT_EQ(Global("value"), "2");
}

TEST_F(ScriptTest, ErrorsAreReportedAsFailuresWithTheirLabel)
{
    struct Case {
        std::string script;
        std::wstring logged;  // after the label and the marker
    };
    const std::vector<Case> cases = {
        {"error('boom', 0)", L"boom\r\n"},
        {"error(42, 0)", L"42\r\n"},
        {"error(true)", L"true\r\n"},
        {"error({1})", L"table\r\nnumber - number\r\n"},
        {"error()", L"nil\r\n"},
        {"error(print)", L"function\r\n"},
        {"local x = nil; x.field = 1", L"data/bad.lua:1: attempt to index local 'x' (a nil value)\r\n"},
        {"this is not lua", L"data/bad.lua:1: syntax error near 'is'\r\n"},
        // Large values are described in part.
        {"error(('e'):rep(2^20), 0)", std::wstring(1024, L'e') + L"... (1048576 bytes)\r\n"},
        {"local t = {} for i = 1, 1000 do t[i] = i end error(t)",
            [] {
                std::wstring pairs = L"table\r\n";
                for (int i = 0; i < 32; ++i)
                    pairs += L"number - number\r\n";
                return pairs + L"...\r\n";
            }()},
        // A script file larger than any the game ships is not compiled.
        {"return 1 --" + std::string(65536, 'x'), L"a script of more than 65536 bytes\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 60));
        m_log.clear();
        const int slot = Load("data/bad.lua", c.script);
        ASSERT_EQ(slot, 0);
        EXPECT_FALSE(Scripting::RunScript("Running level script", slot));
        EXPECT_EQ(Messages(), std::vector<std::wstring> {L"Running level script" + kMarker + c.logged});
        EXPECT_EQ(lua_gettop(Script::CurrentState()), 0);  // the error value is popped
        Scripting::UnloadScript(slot);
    }
}

TEST_F(ScriptTest, CallsGlobalFunctionsByNameAndReportsFailedCalls)
{
    const int slot = Load("data/functions.lua", R"(
        calls = 0
        function count() calls = calls + 1 end
        function fail() error('failed on purpose', 0) end
        not_a_function = 5
    )");
    ASSERT_TRUE(Scripting::RunScript("setup", slot));

    EXPECT_TRUE(Scripting::CallFunction("Map: ", "count"));
    EXPECT_TRUE(Scripting::CallFunction("Map: ", "count"));
    EXPECT_EQ(Global("calls"), "2");
    EXPECT_TRUE(Messages().empty());

    EXPECT_FALSE(Scripting::CallFunction("Map: ", "fail"));
    EXPECT_FALSE(Scripting::CallFunction("Map: ", "missing"));
    EXPECT_FALSE(Scripting::CallFunction("Map: ", "not_a_function"));
    EXPECT_EQ(Messages(),
        (std::vector<std::wstring> {L"Map: fail" + kMarker + L"failed on purpose\r\n",
            L"Map: missing" + kMarker + L"attempt to call a nil value\r\n",
            L"Map: not_a_function" + kMarker + L"attempt to call a number value\r\n"}));

    // A script that guards its globals with a metatable: the lookup error is reported, not fatal.
    m_log.clear();
    ASSERT_EQ(luaL_dostring(Script::CurrentState(),
                  "setmetatable(_G, {__index = function(t, k) error('no global ' .. k, 0) end})"),
        LUA_OK);
    EXPECT_FALSE(Scripting::CallFunction("Map: ", "on_init"));
    EXPECT_EQ(Messages(), std::vector<std::wstring> {L"Map: on_init" + kMarker + L"no global on_init\r\n"});
    EXPECT_EQ(lua_gettop(Script::CurrentState()), 0);
}

// finalized(f): makes a garbage table whose finalizer is f. Scripts cannot set a finalizer; the host's
// own Lua work must survive raising ones all the same.
int MakeFinalized(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TFUNCTION);
    lua_newtable(state);
    lua_newtable(state);
    lua_pushvalue(state, 1);
    lua_setfield(state, -2, "__gc");
    lua_setmetatable(state, -2);
    return 0;
}

// A full collection inside a protected call (a finalizer's error would otherwise reach the panic).
int Collect(lua_State* state)
{
    lua_gc(state, LUA_GCCOLLECT, 0);
    return 0;
}

TEST_F(ScriptTest, RaisingMetamethodsNeverEndTheProcess)
{
    // The push may raise: it keeps no C++ object of its own alive across it.
    ScriptGlobals::RegisterType(typeid(std::string), [](lua_State* state, const boost::any& value) {
        lua_pushstring(state, boost::any_cast<std::string>(&value)->c_str());
    });
    // Every finalizer makes the next garbage object (a few thousand times) and raises; a collector this eager runs them
    // at almost any allocation, the host's own included. The globals raise on every read and write.
    lua_State* state = Script::CurrentState();
    lua_register(state, "finalized", MakeFinalized);
    const int slot = Load("data/hostile.lua", R"(
        rawset(_G, 'rearms', rawget(_G, 'rearms') or 3000)
        local function bomb()
            finalized(function()
                if rearms > 0 then rearms = rearms - 1; bomb() end
                error('gc boom', 0)
            end)
        end
        function noop() end
        function fail() error(12345) end
        setmetatable(_G, {__index = function(t, k) error('no global ' .. k, 0) end,
                          __newindex = function(t, k) error('read-only ' .. k, 0) end})
        bomb()
    )");
    ASSERT_TRUE(Scripting::RunScript("setup", slot));
    lua_gc(state, LUA_GCSETPAUSE, 100);
    lua_gc(state, LUA_GCSETSTEPMUL, 100000);
    const std::string longName = "a_function_name_long_enough_to_need_a_fresh_string_" + std::string(200, 'x');
    for (int i = 0; i < 300; ++i) {
        Scripting::CallFunction("Map: ", i % 2 ? "noop" : "fail");
        Scripting::CallFunction("Map: ", longName + std::to_string(i));
        ScriptGlobals::PushEntry(state, "pushed" + std::to_string(i), std::string(100, 'v'));
        Scripting::RunScript("again", slot);
        ASSERT_EQ(lua_gettop(state), 0);
    }
    EXPECT_NE(std::find_if(m_log.begin(), m_log.end(),
                  [](const auto& entry) { return entry.second.find(L"gc boom") != std::wstring::npos; }),
        m_log.end());

    // Once the finalizers stop raising, calls succeed again; a missing global is reported by its label.
    bool clean = false;
    for (int i = 0; i < 10000 && !clean; ++i) {
        lua_pushcfunction(state, Collect);
        const bool collected = lua_pcall(state, 0, 0, 0) == LUA_OK;
        if (!collected)
            lua_pop(state, 1);
        clean = collected && Global(state, "rearms") == "0";
    }
    ASSERT_TRUE(clean);
    m_log.clear();
    EXPECT_TRUE(Scripting::CallFunction("Map: ", "noop"));
    EXPECT_FALSE(Scripting::CallFunction("Map: ", "missing"));
    EXPECT_EQ(Messages(), std::vector<std::wstring> {L"Map: missing" + kMarker + L"no global missing\r\n"});
    EXPECT_EQ(lua_gettop(state), 0);
}

TEST_F(ScriptTest, ARunawayCallIsStoppedByItsInstructionBudget)
{
    const FakeClocks frozen(FakeClocks::Kind::Frozen);
    const int slot = Load("data/loops.lua", R"(
        calls = 0
        function on_timer() while true do end end
        function stubborn() while true do pcall(function() while true do end end) end end
        function count() calls = calls + 1 end
    )");
    ASSERT_TRUE(Scripting::RunScript("setup", slot));
    EXPECT_FALSE(Scripting::CallFunction("Map: ", "on_timer"));
    EXPECT_FALSE(Scripting::CallFunction("Map: ", "stubborn"));
    const std::string budget
        = "instruction budget of " + std::to_string(ScriptCallBudget::kInstructionBudget) + " exceeded";
    const std::vector<std::wstring> messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], L"Map: on_timer" + kMarker + L"data/loops.lua:3: " + plat::Utf8ToWide(budget) + L"\r\n");
    EXPECT_EQ(messages[1].rfind(L"Map: stubborn" + kMarker, 0), 0u);
    EXPECT_NE(messages[1].find(plat::Utf8ToWide(budget)), std::wstring::npos);

    // The game goes on: the next calls have a full budget again.
    EXPECT_TRUE(Scripting::CallFunction("Map: ", "count"));
    EXPECT_TRUE(Scripting::CallFunction("Map: ", "count"));
    EXPECT_EQ(Global("calls"), "2");
    const int loop = Load("data/loop.lua", "while true do end");
    EXPECT_EQ(loop, -1);  // the one slot is taken
    Scripting::UnloadScript(slot);
    ASSERT_EQ(Load("data/loop.lua", "local n = 0 while true do n = n + 1 end"), 0);
    EXPECT_FALSE(Scripting::RunScript("Running level script", 0));
    EXPECT_NE(Messages().back().find(plat::Utf8ToWide(budget)), std::wstring::npos);
}

void Explode(int) { throw std::runtime_error("exploded inside C++"); }

TEST_F(ScriptTest, ErrorsInsideBoundMethodsAreCaughtAndReported)
{
    GameData data;
    Story story(data);
    ASSERT_TRUE(ScriptGlobals::RegisterStory(&story));
    luabind::module(Script::MainState())[luabind::def("Explode", &Explode)];

    const std::vector<std::string> calls = {
        "Story:SetFlag()",          // too few arguments
        "Story:SetFlag({})",        // wrong type
        "Story.SetFlag(nil, 'x')",  // no object
        "Story.SetFlag(5, 'x')",    // not a Story
        "Explode(1)",               // a C++ exception
    };
    for (const std::string& call : calls) {
        SCOPED_TRACE(call);
        m_log.clear();
        const int slot = Load("data/call.lua", call);
        EXPECT_FALSE(Scripting::RunScript("Running level script", slot));
        const std::vector<std::wstring> messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind(L"Running level script" + kMarker, 0), 0u);
        EXPECT_GT(messages[0].size(), (L"Running level script" + kMarker + L"\r\n").size());
        Scripting::UnloadScript(slot);
    }
    EXPECT_NE(Messages()[0].find(L"exploded inside C++"), std::wstring::npos);
    EXPECT_TRUE(story.Flags.empty());
    EXPECT_FALSE(story.HasFlagEvents());
}

TEST_F(ScriptTest, ScriptsGetNoFinalizerThroughTheBinding)
{
    // The binding calls an object's __finalize when the collector frees it, with Lua's hooks off: at
    // the latest when the level's state is closed. Here a finalizer would set a flag.
    GameData data;
    Story story(data);
    ASSERT_TRUE(ScriptGlobals::RegisterStory(&story));
    const int context = Scripting::AllocateContext();
    ASSERT_TRUE(Scripting::SelectContext(context));
    const std::vector<FailingScript> scripts = {
        {"Story.__finalize = function() Story:SetFlag('finalized') end", "cannot be given a __finalize method"},
        {"class 'A' function A:__finalize() Story:SetFlag('finalized') end keep = A()",
            "attempt to call global 'class'"},
    };
    for (const FailingScript& script : scripts) {
        SCOPED_TRACE(script.script);
        m_log.clear();
        const int slot = Load("data/level.lua", script.script);
        EXPECT_FALSE(Scripting::RunScript("Running level script", slot));
        Scripting::UnloadScript(slot);
        const std::vector<std::wstring> messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(plat::Utf8ToWide(script.error)), std::wstring::npos) << messages[0];
    }
    // Other fields of the object are kept as before.
    const int slot = Load("data/level.lua", "Story.note = 'kept' result = Story.note");
    EXPECT_TRUE(Scripting::RunScript("Running level script", slot));
    EXPECT_EQ(Global("result"), "kept");
    Scripting::UnloadScript(slot);

    Scripting::FreeContext(context);
    EXPECT_FALSE(story.FlagPresent("finalized"));
}

TEST_F(ScriptTest, OnePrivateContextSelectedOneLevelDeep)
{
    lua_State* main = Script::MainState();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(Scripting::RestoreContext());  // nothing selected: nothing changes
    EXPECT_EQ(Script::CurrentState(), main);

    const int context = Scripting::AllocateContext();
    ASSERT_EQ(context, 0);
    EXPECT_EQ(Scripting::AllocateContext(), -1);
    EXPECT_EQ(Logged(cLog::Level::Error),
        std::vector<std::wstring> {L"[Scripting::AllocateContext] Unable to allocate private context - out of "
                                   L"handles.error after FreeContextIndex"});

    // Handle 1 and free handles are refused.
    EXPECT_FALSE(Scripting::SelectContext(1));
    EXPECT_FALSE(Scripting::SelectContext(-1));
    Scripting::FreeContext(1);

    ASSERT_TRUE(Scripting::SelectContext(context));
    lua_State* privateState = Script::CurrentState();
    EXPECT_NE(privateState, main);
    EXPECT_FALSE(Scripting::SelectContext(context));  // one level only; the selection stays
    EXPECT_EQ(Script::CurrentState(), privateState);

    // The context has the four libraries and no globals of the main state.
    ASSERT_EQ(luaL_dostring(main, "only_main = 1"), LUA_OK);
    const int slot = Load("data/libs.lua", R"(
        libs = type(string.format) .. type(math.floor) .. type(table.insert) .. type(print)
        hidden = tostring(only_main) .. tostring(os) .. tostring(io) .. tostring(debug) .. tostring(require)
        only_private = 1
    )");
    ASSERT_TRUE(Scripting::RunScript("libs", slot));
    EXPECT_EQ(Global("libs"), "functionfunctionfunctionfunction");
    EXPECT_EQ(Global("hidden"), "nilnilnilnilnil");
    EXPECT_EQ(Global(main, "only_private"), "<nil>");

    EXPECT_TRUE(Scripting::RestoreContext());
    EXPECT_EQ(Script::CurrentState(), main);
    EXPECT_FALSE(Scripting::RestoreContext());

    // Freeing the selected context makes the main state current first; the handle is free again.
    ASSERT_TRUE(Scripting::SelectContext(context));
    Scripting::FreeContext(context);
    EXPECT_EQ(Script::CurrentState(), main);
    EXPECT_FALSE(Scripting::SelectContext(context));
    EXPECT_EQ(Scripting::AllocateContext(), 0);
}

// Classes that fail to register leave no half-made state behind: the host stays closed.
TEST_F(ScriptTest, AFailedClassRegistrationLeavesTheHostClosed)
{
    Script::SetClassRegistrar([](lua_State*) { throw std::runtime_error("no classes"); });
    EXPECT_FALSE(Script::Initialize());
    Script::SetClassRegistrar(&Story::RegisterLuaClass);
    EXPECT_EQ(Script::MainState(), nullptr);
    EXPECT_EQ(Logged(cLog::Level::Error).size(), 1u);
}

TEST_F(ScriptTest, NewContextsSeeTheStoryGlobal)
{
    GameData data;
    Story story(data);
    EXPECT_EQ(Global("Story"), "userdata");  // the class, before the object is registered
    ASSERT_TRUE(ScriptGlobals::RegisterStory(&story));

    ASSERT_EQ(luaL_dostring(Script::MainState(), "Story:SetFlag('from main')"), LUA_OK);
    const int context = Scripting::AllocateContext();
    ASSERT_TRUE(Scripting::SelectContext(context));
    const int slot = Load("data/level.lua", R"(
        Story:SetFlag('from context')
        present = tostring(Story:FlagPresent('from main'))
        oldest = Story:LastFlag()
        Story:RemoveFlag('from main')
        DebugPrint('ignored')
        constructed = tostring(pcall(function() return Story() end))
    )");
    ASSERT_TRUE(Scripting::RunScript("Running level script", slot));
    EXPECT_EQ(Global("oldest"), "from main");
    EXPECT_EQ(Global("present"), "true");
    EXPECT_EQ(Global("constructed"), "false");  // scripts cannot make Story objects

    EXPECT_TRUE(story.FlagPresent("from context"));
    EXPECT_FALSE(story.FlagPresent("from main"));
    EXPECT_EQ(story.FlagEvents, (std::deque<std::string> {"from main", "from context"}));
}

TEST_F(ScriptTest, NewContextsGetEveryGlobalThatCanBePushed)
{
    ScriptGlobals::RegisterType(typeid(std::string), [](lua_State* state, const boost::any& value) {
        lua_pushstring(state, boost::any_cast<std::string>(value).c_str());
    });
    ScriptGlobals::RegisterType(
        typeid(double), [](lua_State*, const boost::any&) { throw std::runtime_error("cannot push"); });
    ScriptGlobals::Set("name", std::string("kept"));
    ScriptGlobals::Set("broken", 1.5);  // its pusher fails
    ScriptGlobals::Set("answer", 42);   // no pusher for int

    const int context = Scripting::AllocateContext();
    ASSERT_TRUE(Scripting::SelectContext(context));
    EXPECT_EQ(Global("name"), "kept");
    EXPECT_EQ(Global("broken"), "<nil>");
    EXPECT_EQ(Global("answer"), "<nil>");
    EXPECT_EQ(lua_gettop(Script::CurrentState()), 0);
}

TEST_F(ScriptTest, ShutDownCountsZombiesAndForgetsTheGlobals)
{
    GameData data;
    Story story(data);
    ASSERT_TRUE(ScriptGlobals::RegisterStory(&story));
    ASSERT_EQ(Load("data/kept.lua", "x = 1"), 0);
    ASSERT_EQ(Scripting::AllocateContext(), 0);

    Script::ShutDown();
    EXPECT_EQ(Logged(cLog::Level::Warning),
        std::vector<std::wstring> {L"[Script::ShutDown] 1 Zombies detected. Scripts may still be in use."});
    EXPECT_EQ(Script::MainState(), nullptr);
    EXPECT_EQ(Script::CurrentState(), nullptr);
    EXPECT_FALSE(ScriptGlobals::RegisterStory(&story));  // no main state
    EXPECT_FALSE(Scripting::CallFunction("Map: ", "anything"));
    Script::ShutDown();  // not initialised: nothing

    // Everything is free again, and the registry is empty until the story registers again.
    ASSERT_TRUE(Script::Initialize());
    EXPECT_EQ(Logged(cLog::Level::Warning).size(), 1u);
    EXPECT_EQ(Load("data/kept.lua", "x = 1"), 0);
    const int context = Scripting::AllocateContext();
    ASSERT_EQ(context, 0);
    ASSERT_TRUE(Scripting::SelectContext(context));
    EXPECT_EQ(Global("Story"), "userdata");
    ASSERT_EQ(luaL_dostring(Script::CurrentState(), "ok = tostring(pcall(function() Story:SetFlag('x') end))"), LUA_OK);
    EXPECT_EQ(Global("ok"), "false");
    EXPECT_FALSE(story.FlagPresent("x"));
}

TEST_F(ScriptTest, CharacterScriptsAreLoadedOnceAndMissingOnesWarnedOnce)
{
    EXPECT_EQ(Scripting::GetScriptById(L"ghost"), -1);
    EXPECT_EQ(Scripting::GetScriptById(L"ghost"), -1);
    EXPECT_EQ(Logged(cLog::Level::Warning),
        std::vector<std::wstring> {L"[Scripting::GetScriptById] Character script for \"ghost\" not found."});

    m_dir.Write("data/script/person/mechanic.lua", "who = 'mechanic'");
    const int handle = Scripting::GetScriptById(L"mechanic");
    ASSERT_EQ(handle, 0);
    EXPECT_EQ(Scripting::GetScriptById(L"mechanic"), handle);  // from the cache, not a second load
    EXPECT_TRUE(Logged(cLog::Level::Error).empty());
    EXPECT_TRUE(Scripting::RunScript("person", handle));
    EXPECT_EQ(Global("who"), "mechanic");
}

TEST_F(ScriptTest, StringSlotsFromPackagesAndFromText)
{
    tools::PackageWriter writer;
    ASSERT_TRUE(writer.Add(L"data/script/a.lua", {'a', ' ', '=', ' ', '1'}));
    ASSERT_TRUE(writer.Add(L"data/script/b.lua", {'\n', 'x', '.', 'y', ' ', '=', ' ', '1'}));
    ASSERT_TRUE(writer.Save(m_dir / "scripts.pkg"));

    const int slot = Scripting::LoadScript(L"scripts.pkg", L"data/script/a.lua", false);
    ASSERT_EQ(slot, 0);
    EXPECT_STREQ(Scripting::GetScriptText(slot), "a = 1");
    EXPECT_TRUE(Scripting::RunScript("string", slot));
    EXPECT_EQ(Global("a"), "1");
    EXPECT_EQ(Scripting::LoadScript(L"scripts.pkg", L"data/script/a.lua", true), -1);  // repository full
    EXPECT_EQ(Logged(cLog::Level::Error),
        std::vector<std::wstring> {
            L"[Scripting::LoadScript] Unable to load data/script/a.lua - script repository is full"});

    ASSERT_TRUE(Scripting::SetScriptText(slot, "b = 'text'"));
    EXPECT_STREQ(Scripting::GetScriptText(slot), "b = 'text'");
    EXPECT_TRUE(Scripting::RunScript("string", slot));
    EXPECT_EQ(Global("b"), "text");
    EXPECT_FALSE(Scripting::SetScriptText(1, "c = 1"));

    Scripting::UnloadScript(slot);
    EXPECT_FALSE(Scripting::SetScriptText(slot, "c = 1"));  // free slot
    ASSERT_EQ(Scripting::LoadScript(L"scripts.pkg", L"data/script/a.lua", true), 0);
    EXPECT_EQ(Scripting::GetScriptText(0), nullptr);  // a sized slot has no string
    EXPECT_EQ(Scripting::LoadScript(L"scripts.pkg", L"data/script/none.lua", true), -1);

    // A sized member's errors name the member.
    Scripting::UnloadScript(0);
    m_log.clear();
    ASSERT_EQ(Scripting::LoadScript(L"scripts.pkg", L"data/script/b.lua", true), 0);
    EXPECT_FALSE(Scripting::RunScript("member", 0));
    EXPECT_EQ(Messages(),
        std::vector<std::wstring> {
            L"member" + kMarker + L"data/script/b.lua:2: attempt to index global 'x' (a nil value)\r\n"});
}

}  // namespace
