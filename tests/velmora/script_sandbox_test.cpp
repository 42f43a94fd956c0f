#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "app/script/script_call_limits.h"
#include "app/script/script_print.h"
#include "plat/text.h"
#include "script_fixture.h"

namespace {

// A compiled chunk made by a plain state, as a tampered file or string would arrive.
int CollectChunk(lua_State*, const void* bytes, std::size_t size, void* out)
{
    static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size);
    return 0;
}

std::string CompiledChunk(const char* source)
{
    lua_State* plain = luaL_newstate();
    std::string chunk;
    if (luaL_loadstring(plain, source) == LUA_OK)
        lua_dump(plain, CollectChunk, &chunk);
    lua_close(plain);
    return chunk;
}

class ScriptSandboxTest : public ScriptTest {
protected:
    ScriptSandboxTest()
    {
        m_dir.Write("victim.txt", "kept");
        m_dir.Write("victim.lua", "value = 'outside'");
        m_dir.Write("data/other.lua", "value = 'other'");
        m_dir.Write("data/script/lib.lua", "return 'lib'");
        m_dir.Write("data/script/env.lua", "#!a first line passed over\nreturn x");
        m_dir.Write("data/script/compiled.lua", m_binary);
        m_dir.Write("data/script/big.lua", "return '" + std::string(ScriptCallLimits::kMaxChunkBytes, 'b') + "'");
        // Opening a named pipe for reading waits for a writer.
        mkfifo((m_dir / "data/script/fifo.lua").c_str(), 0600);
    }

    // Runs text as a level script with the probe's globals set; false when it raised.
    bool RunProbe(const std::string& text)
    {
        lua_State* state = Script::CurrentState();
        lua_pushlstring(state, m_binary.data(), m_binary.size());
        lua_setglobal(state, "binary");
        lua_pushstring(state, (m_dir / "data/script/lib.lua").c_str());
        lua_setglobal(state, "absolute");
        const int slot = Load("data/script/probe.lua", text);
        const bool ran = Scripting::RunScript("Running level script", slot);
        Scripting::UnloadScript(slot);
        return ran;
    }

    // Runs text as a level script that must fail with one logged error holding the given text.
    void ExpectError(const std::string& text, const std::string& error)
    {
        SCOPED_TRACE(text);
        m_log.clear();
        EXPECT_FALSE(RunProbe(text));
        const std::vector<std::wstring> messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(plat::Utf8ToWide(error)), std::wstring::npos) << messages[0];
    }

    const std::string m_binary = CompiledChunk("value = 'binary'");
};

// A script that must end with one logged error containing the given part.
struct FailingScript {
    const char* script;
    const char* error;
};

TEST_F(ScriptSandboxTest, ScriptsReachNoFileOutsideTheirFolderAndRunNoCompiledChunk)
{
    ASSERT_FALSE(m_binary.empty());
    const std::vector<FailingScript> probes = {
        {"io.open('victim.txt', 'w'):close()", "attempt to index global 'io'"},
        {"io.output('new.txt')", "attempt to index global 'io'"},
        {"io.read()", "attempt to index global 'io'"},  // would wait for a line on standard input
        {"for line in io.lines('victim.txt') do end", "attempt to index global 'io'"},
        {"dofile(absolute)", "bad argument #1 to 'dofile'"},
        {"dofile('data/script/../../victim.lua')", "bad argument #1 to 'dofile'"},
        {"dofile('./data/script/lib.lua')", "bad argument #1 to 'dofile'"},
        {"dofile('data/other.lua')", "bad argument #1 to 'dofile'"},
        {"dofile('data/script/lib.lua\\0')", "bad argument #1 to 'dofile'"},
        {"dofile()", "bad argument #1 to 'dofile'"},  // would read standard input
        {"loadfile()", "bad argument #1 to 'loadfile'"},
        {"loadfile(absolute)", "bad argument #1 to 'loadfile'"},
        {"loadfile('data/script/../../victim.lua')", "bad argument #1 to 'loadfile'"},
        {"assert(load(binary))()", "attempt to load a binary chunk"},
        {"assert(load(binary, 'chunk', 'b'))()", "attempt to load a binary chunk"},
        {"assert(loadstring(binary))()", "attempt to load a binary chunk"},
        {"assert(loadstring(binary, 'chunk', 'b'))()", "attempt to load a binary chunk"},
        {"assert(loadfile('data/script/compiled.lua', 'b'))()", "attempt to load a binary chunk"},
        {"dofile('data/script/compiled.lua')", "attempt to load a binary chunk"},
        {"assert(loadfile('data/script/fifo.lua'))", "not a readable regular file"},
        {"dofile('data/script/fifo.lua')", "not a readable regular file"},
        {"assert(loadfile('data/script/big.lua'))", "a script file of more than"},
        {"string.dump(function() end)", "attempt to call field 'dump'"},
        {"(''):dump()", "attempt to call method 'dump'"},
    };
    for (const FailingScript& probe : probes) {
        ExpectError(probe.script, probe.error);
        EXPECT_EQ(Global("value"), "<nil>") << probe.script;
    }
    const std::vector<std::uint8_t> kept = {'k', 'e', 'p', 't'};
    EXPECT_EQ(m_dir.Read("victim.txt"), kept);
    EXPECT_TRUE(m_dir.Read("new.txt").empty());

    // What the shipped scripts use goes on working: text chunks and files under data/script.
    m_log.clear();
    EXPECT_TRUE(RunProbe("result = dofile('data/script/lib.lua') .. assert(loadfile('data/script/lib.lua'))() .. "
                         "load('return 1')() .. loadstring('return 2')() .. type(os) .. type(io) .. "
                         "assert(loadfile('data/script/env.lua', 't', {x = 'env'}))()"));
    EXPECT_EQ(Global("result"), "liblib12nilnilenv");
    EXPECT_TRUE(Messages().empty());

    // A compiled file is refused as a level script too.
    const int compiled = Scripting::LoadScript(L"data/script/compiled.lua");
    ASSERT_EQ(compiled, 0);
    EXPECT_FALSE(Scripting::RunScript("Running level script", compiled));
    EXPECT_EQ(Messages(),
        std::vector<std::wstring> {
            L"Running level script   ###error###    attempt to load a binary chunk (mode is 't')\r\n"});
    EXPECT_EQ(Global("value"), "<nil>");
}

TEST_F(ScriptSandboxTest, CallsThatWouldRunLongOrTakeTheMachinesMemoryEndWithAnError)
{
    const std::string timeLimit
        = "time limit of " + std::to_string(ScriptCallBudget::kTimeLimit.count()) + " ms exceeded";
    const std::vector<FailingScript> calls = {
        {"local t = {} for i = 1, 64 do t[i] = string.rep('xx', 2^20) .. i end", "not enough memory"},
        // No block is larger than 2 MB: one step of Lua's writes at most that much.
        {"local s = ('xx'):rep(2^20) s = s .. s", "not enough memory"},
        {"local s = 'x' while true do s = s .. s end", "not enough memory"},
        {"string.rep('x', 2^31 - 1)", "string.rep would make more than"},
        // The library reads the count's low 32 bits: these are 2^31 - 1, 2^30, 2^31 - 1 and 2^25 copies.
        {"string.rep('x', 2^40 + 2^31 - 1)", "string.rep would make more than"},
        {"string.rep('', 2^40 + 2^30, ('y'):rep(64))", "string.rep would make more than"},
        {"string.rep('', -2^32 + 2^31 - 1)", "string.rep would copy more than"},
        {"string.rep('x', -2^32 + 2^25)", "string.rep would make more than"},
        {"string.rep('', 2^31 - 1)", "string.rep would copy more than"},  // copies of nothing take time too
        // One piece at a time: millions of single bytes take long.
        {"string.rep('x', 2^20 + 1)", "string.rep would copy more than"},
        {"string.rep('x', 2^19 + 1, ',')", "string.rep would copy more than"},
        {"load(('x = 1 '):rep(2^14))", "chunk of more than"},
        {"loadstring(('x = 1 '):rep(2^14))", "chunk of more than"},
        {"local piece = ('x = 1 '):rep(2^14) assert(load(function() return piece end))", "chunk of more than"},
        // The compiler checks each label against those before it.
        {"local t = {} for i = 1, 16000 do t[i] = '::a' .. i .. ':: x = 1' end assert(load(table.concat(t, ' ')))",
            "chunk of more than"},
        {"string.find(('a'):rep(22), ('a?'):rep(22) .. ('a'):rep(22) .. 'b')", "matching steps"},
        {"string.match(('a'):rep(5000), 'a*a*a*b')", "matching steps"},
        {"('a'):rep(5000):find('a-a-a-b', 10)", "matching steps"},
        {"for _ in string.gmatch(('a'):rep(5000), '(.-)%1b') do end", "matching steps"},
        {"string.gsub(('a'):rep(100000), '%bab', '')", "matching steps"},
        // A bracket class is read whole at every position.
        {"string.find(('c'):rep(20000), '[' .. ('b'):rep(2^16) .. 'a]')", "matching steps"},
        {"string.match(('c'):rep(20000), '%f[' .. ('b'):rep(2^16) .. 'a]')", "matching steps"},
        // gsub reads its count as an unsigned size: a negative one is no limit at all.
        {"string.gsub(('a'):rep(22), ('a?'):rep(22) .. ('a'):rep(22) .. 'b', '', -2^32 + 1)", "matching steps"},
        {"string.gsub(('a'):rep(22), ('a?'):rep(22) .. ('a'):rep(22) .. 'b', '', -1)", "matching steps"},
        {"string.find(('aa'):rep(2^20), ('a'):rep(2^12) .. 'b', 1, true)", "plain search"},
        {"string.format('%0999d', 1)", "invalid format"},
        {"string.format(('%d'):rep(1001), 1)", "format of more than 1000 items"},
        {"string.format('%s%q', 'x', ('\\0\\0\\0\\0'):rep(2^17))", "format quoting more than"},
        {"string.gsub(('a'):rep(2^15), 'a', ('%0'):rep(2^10))", "gsub replacement of more than"},
        {"table.sort(setmetatable({}, {__len = function() return 2^17 + 1 end}))", "table.sort of more than"},
        // Keys that Lua hashes alike: a table's hash part holds at most 8192 keys (numbers may share
        // one hash), and at most 256 strings of 32 to 40 bytes share a hash.
        {"local t = {} for i = 1, 2^13 + 1 do t[-i] = true end", "not enough memory"},
        {"local t = {} for i = 1, 300 do t[i] = string.char(65 + i % 26) .. 'b' .. string.char(65 + i / 26) .. "
         "('b'):rep(37) end",
            "not enough memory"},
        // Library functions that would call a C function in a loop, running no instruction.
        {"load(collectgarbage)", "a Lua function expected"},
        {"load(string.rep)", "a Lua function expected"},
        {"string.gsub(('x'):rep(100), '.', collectgarbage)", "a Lua function expected"},
        {"table.sort({3, 1, 2}, rawequal)", "a Lua function expected"},
        // The collector's controls: a tuned collector makes every allocation a full collection.
        {"collectgarbage('setpause', 0)", "only the option \"count\" is allowed"},
        {"collectgarbage('setstepmul', 2^30)", "only the option \"count\" is allowed"},
        {"collectgarbage()", "only the option \"count\" is allowed"},
        // Finalizers (run with Lua's hooks off) and weak keys (collected in quadratic time).
        {"setmetatable({}, {__gc = function() while true do end end}) collectgarbage()", "finalizers and weak tables"},
        {"local mt = {} mt.__gc = function() while true do end end keep = setmetatable({}, mt)",
            "finalizers and weak tables"},
        {"keep = setmetatable({}, {__mode = 'k'})", "finalizers and weak tables"},
        {"local mt = {} keep = setmetatable({}, mt) mt.__gc = function() end", "cannot gain __gc or __mode"},
        {"local mt = {} keep = setmetatable({}, mt) mt.__mode = 'k'", "cannot gain __gc or __mode"},
        {"local mt = {} keep = setmetatable({}, mt) rawset(mt, '__mode', 'k')", "cannot gain __gc or __mode"},
        {"local mt = {} keep = setmetatable({}, mt) load('__mode = \"k\"', 'chunk', 't', mt)()",
            "cannot gain __gc or __mode"},
        {"local mt = setmetatable({}, {__newindex = rawset}) keep = setmetatable({}, mt)", "a metatable of its own"},
        {"local mt = {} keep = setmetatable({}, mt) setmetatable(mt, {})", "a metatable of its own"},
        {"local mt = {} mt.__index = mt setmetatable(mt, mt)", "cannot be its own metatable"},
        // Bounded calls in a loop, a length read twice: each call is short, the loop is not.
        {"local s = ('aa'):rep(2^20) for i = 1, 1e7 do s:find('b', 1, true) end", timeLimit.c_str()},
        {"local s = ('aa'):rep(2^20) while true do pcall(string.rep, s, 1) end", timeLimit.c_str()},
        {"local t = setmetatable({}, {__len = function() return 2^31 - 2 end}) table.insert(t, 1, 0)",
            timeLimit.c_str()},
    };
    for (const FailingScript& call : calls) {
        {
            // Every row but the time limit's ends by its own bound, on clocks that stand still whatever
            // the machine's speed; the time limit's rows would otherwise run for minutes.
            std::optional<FakeClocks> frozen;
            if (call.error != timeLimit)
                frozen.emplace(FakeClocks::Kind::Frozen);
            ExpectError(call.script, call.error);
        }
        // The state goes on working: what the failed call held is collected.
        const FakeClocks frozen(FakeClocks::Kind::Frozen);
        EXPECT_TRUE(RunProbe("local t = {} for i = 1, 8 do t[i] = string.rep('yyyy', 2^17) .. i end ok = #t"));
        EXPECT_EQ(Global("ok"), "8");
    }

    // Ordinary uses on long strings stay within the bounds.
    const FakeClocks frozen(FakeClocks::Kind::Frozen);
    EXPECT_TRUE(RunProbe(R"(
        local line = '  ' .. ('w'):rep(20000) .. ' = ' .. ('v'):rep(20000) .. '  '
        local key, value = line:match('^%s*(%w+)%s*=%s*(%w+)%s*$')
        local words = 0
        for word in line:gmatch('%a+') do words = words + 1 end
        ok = #key + #value + words + select(2, line:gsub('%s', '')) + line:find('=', 1, true)
            + math.floor(#string.rep('ab', 2^19, ',') / 2^20)
        local t = {} for i = 1, 2^16 do t[i] = -i end
        table.sort(t)
        sorted = t[1] .. ' ' .. t[2^16]
        local pieces = 0
        local reader = function() pieces = pieces + 1 return pieces <= 16 and ('x = 1 '):rep(2^9) or nil end
        assert(load(reader)) assert(load(('y = 2 '):rep(2^13)))
        loaded = pieces .. ' ' .. select(2, ('abc_12 '):rep(2^12):gsub('[%w_]+', '%0'))
            .. ' ' .. #string.gsub(('ab'):rep(2^10), 'a', setmetatable({}, {__index = function(t, k) return 'A' end})))"))
        << (m_log.empty() ? "" : plat::WideToUtf8(m_log.back().second));
    EXPECT_EQ(Global("ok"), std::to_string(20000 + 20000 + 2 + 6 + 20004 + 1));
    EXPECT_EQ(Global("sorted"), "-65536 -1");
    EXPECT_EQ(Global("loaded"), "17 4096 2048");

    // Each new long string has the hook look at once, while no large block is held: that look counts
    // one instruction, not a thousand.
    lua_gc(Script::CurrentState(), LUA_GCCOLLECT, 0);
    EXPECT_TRUE(RunProbe("local long = ('x'):rep(45) for i = 1, 60000 do local s = long .. i end"))
        << (m_log.empty() ? "" : plat::WideToUtf8(m_log.back().second));
}

TEST_F(ScriptSandboxTest, TheTimeLimitIsCheckedWhereverACallSpendsTime)
{
    // Every look at the wall clock moves it a 250th of the limit: a call fails when the budget looks
    // more than 250 times, so each row shows a place where time is looked at.
    const std::string timeLimit
        = "time limit of " + std::to_string(ScriptCallBudget::kTimeLimit.count()) + " ms exceeded";
    {
        // An ordinary loop, while the state holds no long string, is looked at every thousand
        // instructions only.
        const FakeClocks ticking(FakeClocks::Kind::Ticking);
        EXPECT_TRUE(RunProbe("local n = 0 for i = 1, 50000 do n = n + i end result = n"));
        EXPECT_EQ(Global("result"), "1250025000");
    }
    const std::vector<std::string> calls = {
        // At every function call, also from inside a library function.
        "string.gsub(('x'):rep(1000), '.', function() end)",
        "local t = {} for i = 1, 1000 do t[i] = i end table.sort(t, function(a, b) return a > b end)",
        // After allocation work, whatever the instructions.
        "local s = ('x'):rep(2^20) for i = 1, 300 do local copy = s .. i end",
        // At every instruction while a long string is held (comparing two takes long).
        "local s = ('x'):rep(2^13) local n = 0 for i = 1, 300 do if s < s then n = n + 1 end end",
        // Inside a library function that makes many strings, and at each lookup of a gsub replacement
        // table (which may pass through a chain of __index tables).
        "string.gsub(('a'):rep(70000), '()', '%1')",
        "string.gsub(('a'):rep(2000), '', setmetatable({}, {__index = {}}))",
        // Inside the table functions' own loops.
        "local t = {} for i = 1, 2^13 do t[i] = i end table.sort(t)",
        "local t = setmetatable({}, {__len = function() return 2^21 end}) table.insert(t, 1, 0)",
        "local t = setmetatable({}, {__len = function() return 2^21 end}) table.remove(t, 1)",
    };
    for (const std::string& call : calls) {
        // No long string of an earlier row is held any more.
        lua_gc(Script::CurrentState(), LUA_GCCOLLECT, 0);
        const FakeClocks ticking(FakeClocks::Kind::Ticking);
        ExpectError(call, timeLimit);
    }
}

// The hash Lua gave the string at index (Lua 5.2 keeps it 12 bytes before the string's content).
std::uint32_t HashOfString(lua_State* state, int index)
{
    std::uint32_t hash = 0;
    std::memcpy(&hash, lua_tostring(state, index) - 12, sizeof hash);
    return hash;
}

// The hashes of the strings of the global table "keys", after script ran in the state.
std::vector<std::uint32_t> KeyHashes(lua_State* state)
{
    std::vector<std::uint32_t> hashes;
    lua_getglobal(state, "keys");
    for (int i = 1; i <= static_cast<int>(lua_rawlen(state, -1)); ++i) {
        lua_rawgeti(state, -1, i);
        hashes.push_back(HashOfString(state, -1));
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    return hashes;
}

TEST_F(ScriptSandboxTest, LongStringKeysThatLuaHashesAlikeGetHashesOfTheirOwn)
{
    // Strings of 100 bytes that differ only in byte 98, which Lua's hash leaves out, made at run time and
    // compiled; used as keys, and found again by strings made anew.
    const std::string script = R"(
        local x = ('x'):rep(98)
        local made = {x .. 'ay', x .. 'by'}
        local compiled = {load("return '" .. x .. "cy', '" .. x .. "dy'")()}
        keys = {made[1], made[2], compiled[1], compiled[2]}
        local t = {}
        for i, k in ipairs(keys) do t[k] = i end
        found = t[x .. 'cy'] .. t[x .. 'by'] .. t[x .. 'dy'] .. tostring(t[x .. 'ey']))";
    lua_State* plain = luaL_newstate();
    luaL_openlibs(plain);
    ASSERT_EQ(luaL_dostring(plain, script.c_str()), LUA_OK);
    const std::vector<std::uint32_t> alike = KeyHashes(plain);
    lua_close(plain);
    ASSERT_EQ(alike.size(), 4u);
    EXPECT_EQ(std::set<std::uint32_t>(alike.begin(), alike.end()).size(), 1u);

    ASSERT_TRUE(RunProbe(script)) << (m_log.empty() ? "" : plat::WideToUtf8(m_log.back().second));
    EXPECT_EQ(Global("found"), "324nil");
    const std::vector<std::uint32_t> own = KeyHashes(Script::CurrentState());
    EXPECT_EQ(std::set<std::uint32_t>(own.begin(), own.end()).size(), 4u);
}

TEST_F(ScriptSandboxTest, TableFunctionsGiveLuasResultsAndErrors)
{
    struct Case {
        const char* script;  // sets result
        const char* result;
    };
    const std::vector<Case> cases = {
        {"local t = {1, 2, 3} table.insert(t, 'x') result = table.concat(t, ',')", "1,2,3,x"},
        {"local t = {1, 2, 3} table.insert(t, 1, 'x') result = table.concat(t, ',')", "x,1,2,3"},
        {"local t = {1, 2, 3} table.insert(t, 4, 'x') result = table.concat(t, ',')", "1,2,3,x"},
        {"result = select(2, pcall(table.insert, {1, 2}, 4, 'x'))",
            "bad argument #2 to 'table.insert' (position out of bounds)"},
        {"result = select(2, pcall(table.insert, {1, 2}, 0, 'x'))",
            "bad argument #2 to 'table.insert' (position out of bounds)"},
        {"result = select(2, pcall(table.insert, {1, 2}))", "wrong number of arguments to 'insert'"},
        {"result = select(2, pcall(table.insert, 5, 1))",
            "bad argument #1 to 'table.insert' (table expected, got number)"},
        {"local t = {1, 2, 3} result = table.remove(t) .. ':' .. table.concat(t, ',')", "3:1,2"},
        {"local t = {1, 2, 3} result = table.remove(t, 1) .. ':' .. table.concat(t, ',')", "1:2,3"},
        {"local t = {1, 2, 3} result = tostring(table.remove(t, 4)) .. ':' .. table.concat(t, ',')", "nil:1,2,3"},
        {"result = tostring(table.remove({}))", "nil"},
        {"result = select(2, pcall(table.remove, {1, 2, 3}, 5))",
            "bad argument #1 to 'table.remove' (position out of bounds)"},
        // Positions are read as Lua reads them: the low 32 bits.
        {"local t = {1, 2, 3} table.insert(t, 2^32 + 1, 'x') result = table.concat(t, ',')", "x,1,2,3"},
        {"local t = setmetatable({}, {__len = function() return 2 end}) table.insert(t, 'x') result = t[3]", "x"},
        {"local t = {5, 3, 9, 1, 7, 3} table.sort(t) result = table.concat(t, ',')", "1,3,3,5,7,9"},
        {"local t = {'b', 'c', 'a'} table.sort(t, function(a, b) return a > b end) result = table.concat(t, ',')",
            "c,b,a"},
        {"local t = {} table.sort(t) table.sort({1}) result = #t", "0"},
        {"result = select(2, pcall(table.sort, {3, 'a', 2}))", "attempt to compare"},
        {"result = select(2, pcall(table.sort, {3, 1, 2}, 5))",
            "bad argument #2 to 'table.sort' (function expected, got number)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_TRUE(RunProbe(c.script)) << (m_log.empty() ? "" : plat::WideToUtf8(m_log.back().second));
        EXPECT_NE(Global("result").find(c.result), std::string::npos) << Global("result");
    }
}

TEST_F(ScriptSandboxTest, TableSortTakesNLogNComparisonsWhateverTheOrder)
{
    // The comparison is an adversary that decides each answer as late as it can, the way an order
    // built against a quicksort is found: a quicksort takes about n squared / 4 comparisons.
    const FakeClocks frozen(FakeClocks::Kind::Frozen);
    ASSERT_TRUE(RunProbe(R"(
        local n = 2048
        local gas, value, items = n + 1, {}, {}
        local solid, candidate, comparisons = 0, nil, 0
        for i = 1, n do items[i] = i value[i] = gas end
        table.sort(items, function(x, y)
            comparisons = comparisons + 1
            if value[x] == gas and value[y] == gas then
                solid = solid + 1
                if x == candidate then value[x] = solid else value[y] = solid end
            end
            if value[x] == gas then candidate = x elseif value[y] == gas then candidate = y end
            return value[x] < value[y]
        end)
        local sorted = true
        for i = 2, n do sorted = sorted and value[items[i - 1]] <= value[items[i]] end
        result = tostring(sorted) .. ' ' .. comparisons)"))
        << (m_log.empty() ? "" : plat::WideToUtf8(m_log.back().second));
    const std::string result = Global("result");
    ASSERT_EQ(result.rfind("true ", 0), 0u) << result;
    // A heap sort takes at most 2 n log2 n.
    EXPECT_LE(std::stoi(result.substr(5)), 2 * 2048 * 11);
}

TEST_F(ScriptSandboxTest, PrintWritesCutLinesToTheLogAndNothingToStandardOutput)
{
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const std::string captured = m_dir / "stdout.txt";
    const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, STDOUT_FILENO);
    m_log.clear();
    const bool ran = RunProbe("print(('x'):rep(2^20), 'second') for i = 1, 1000 do print(i, nil, {}) end");
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(file);

    EXPECT_TRUE(ran);
    EXPECT_TRUE(m_dir.Read("stdout.txt").empty());
    const std::vector<std::wstring> lines = Messages();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(ScriptPrint::kLinesPerCall) + 1);
    EXPECT_EQ(lines[0], L"[Script] print: " + std::wstring(ScriptPrint::kLineBytes, L'x'));
    EXPECT_EQ(lines[1].rfind(L"[Script] print: 1 nil table: ", 0), 0u) << lines[1];
    EXPECT_EQ(lines.back(), L"[Script] the rest of this call's lines of print and Story:Log are left out");

    // The next call from the game prints again.
    m_log.clear();
    EXPECT_TRUE(RunProbe("print('again\\nand on')"));
    EXPECT_EQ(Messages(), std::vector<std::wstring> {L"[Script] print: again and on"});
}

TEST_F(ScriptSandboxTest, UserdataPayloadsAreAlignedForAnyType)
{
    lua_State* state = Script::CurrentState();
    for (std::size_t size : {1u, 8u, 16u, 24u, 40u, 100u}) {
        SCOPED_TRACE(size);
        const auto address = reinterpret_cast<std::uintptr_t>(lua_newuserdata(state, size));
        EXPECT_EQ(address % alignof(std::max_align_t), 0u);
        lua_pop(state, 1);
    }
}

}  // namespace
