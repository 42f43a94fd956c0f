#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <lua.hpp>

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
        m_dir.Write("data/script/compiled.lua", m_binary);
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
                         "load('return 1')() .. loadstring('return 2')() .. type(os) .. type(io)"));
    EXPECT_EQ(Global("result"), "liblib12nilnil");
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
    const std::vector<FailingScript> calls = {
        {"local t = {} for i = 1, 64 do t[i] = string.rep('x', 2^22) .. i end", "not enough memory"},
        {"local s = 'x' while true do s = s .. s end", "not enough memory"},
        {"string.rep('x', 2^31 - 1)", "string.rep would make more than"},
        {"string.rep('x', 2^40)", "string.rep would make more than"},
        {"string.rep('', 2^40, ('y'):rep(64))", "string.rep would make more than"},
        {"string.rep('', 2^31 - 1)", "string.rep would make more than"},  // copies of nothing take time too
        {"load(('x = 1 '):rep(2^18))", "chunk of more than"},
        {"loadstring(('x = 1 '):rep(2^18))", "chunk of more than"},
        {"local piece = ('x = 1 '):rep(2^14) assert(load(function() return piece end))", "chunk of more than"},
        {"string.find(('a'):rep(22), ('a?'):rep(22) .. ('a'):rep(22) .. 'b')", "matching steps"},
        {"string.match(('a'):rep(5000), 'a*a*a*b')", "matching steps"},
        {"('a'):rep(5000):find('a-a-a-b', 10)", "matching steps"},
        {"for _ in string.gmatch(('a'):rep(5000), '(.-)%1b') do end", "matching steps"},
        {"string.gsub(('a'):rep(100000), '%bab', '')", "matching steps"},
        {"string.find(('a'):rep(2^23), ('a'):rep(2^22) .. 'b', 1, true)", "plain search"},
        {"string.format('%0999d', 1)", "invalid format"},
        {"local t = {} for i = 1, 2^18 do t[i] = -i end table.sort(t)", "table.sort of more than"},
    };
    for (const FailingScript& call : calls) {
        ExpectError(call.script, call.error);
        // The state goes on working: what the failed call held is collected.
        EXPECT_TRUE(RunProbe("local t = {} for i = 1, 8 do t[i] = string.rep('y', 2^20) .. i end ok = #t"));
        EXPECT_EQ(Global("ok"), "8");
    }

    // Ordinary uses on long strings stay within the bounds.
    EXPECT_TRUE(RunProbe(R"(
        local line = '  ' .. ('w'):rep(20000) .. ' = ' .. ('v'):rep(20000) .. '  '
        local key, value = line:match('^%s*(%w+)%s*=%s*(%w+)%s*$')
        local words = 0
        for word in line:gmatch('%a+') do words = words + 1 end
        ok = #key + #value + words + select(2, line:gsub('%s', '')) + line:find('=', 1, true)
            + math.floor(#string.rep('ab', 2^20, ',') / 2^20)
        local t = {} for i = 1, 2^16 do t[i] = -i end
        table.sort(t)
        sorted = t[1] .. ' ' .. t[2^16]
        local pieces = 0
        local reader = function() pieces = pieces + 1 return pieces <= 16 and ('x = 1 '):rep(2^12) or nil end
        assert(load(reader)) assert(load(('y = 2 '):rep(2^16)))
        loaded = pieces)"))
        << (m_log.empty() ? "" : plat::WideToUtf8(m_log.back().second));
    EXPECT_EQ(Global("ok"), std::to_string(20000 + 20000 + 2 + 6 + 20004 + 2));
    EXPECT_EQ(Global("sorted"), "-65536 -1");
    EXPECT_EQ(Global("loaded"), "17");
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
