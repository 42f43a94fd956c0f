// A fresh script host for each test, working in a temporary folder that is the current folder, with
// every logged line kept.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "app/log.h"
#include "app/script/script_call_budget.h"
#include "app/script/script_host.h"
#include "model/story.h"
#include "plat/folders.h"
#include "temp_folder.h"

// The call budget's clocks replaced for a scope: frozen (only the instruction budget can end a call,
// whatever the machine's speed) or ticking (every reading of the wall clock is a millisecond later,
// so the time limit counts the budget's looks at the clock).
class FakeClocks {
public:
    enum class Kind { Frozen, Ticking };
    explicit FakeClocks(Kind kind)
    {
        s_now = std::chrono::nanoseconds {0};
        if (kind == Kind::Frozen)
            ScriptCallBudget::SetClocks(Now, Now);
        else
            ScriptCallBudget::SetClocks(Tick, Now);
    }
    ~FakeClocks() { ScriptCallBudget::SetClocks(nullptr, nullptr); }
    FakeClocks(const FakeClocks&) = delete;
    FakeClocks& operator=(const FakeClocks&) = delete;

private:
    static std::chrono::nanoseconds Now() { return s_now; }
    // A 250th of the limit: a millisecond in a normal build.
    static std::chrono::nanoseconds Tick() { return s_now += ScriptCallBudget::kTimeLimit / 250; }
    static inline std::chrono::nanoseconds s_now {0};
};

class ScriptTest : public ::testing::Test {
protected:
    ScriptTest()
        : m_oldFolder(plat::CurrentFolder())
    {
        plat::ChangeFolder(m_dir.Path());
        Log().SetObserver([this](cLog::Level level, const std::wstring& line) { m_log.emplace_back(level, line); });
        Script::SetClassRegistrar(&Story::RegisterLuaClass);
        EXPECT_TRUE(Script::Initialize());
    }
    ~ScriptTest() override
    {
        Script::ShutDown();
        Log().SetObserver(nullptr);
        plat::ChangeFolder(m_oldFolder);
    }

    // The lines logged at one level, in order.
    std::vector<std::wstring> Logged(cLog::Level level) const
    {
        std::vector<std::wstring> lines;
        for (const auto& [lineLevel, line] : m_log)
            if (lineLevel == level)
                lines.push_back(line);
        return lines;
    }
    std::vector<std::wstring> Messages() const { return Logged(cLog::Level::Message); }

    // A global of a state as text ("<nil>" when unset); numbers as Lua writes them.
    static std::string Global(lua_State* state, const char* name)
    {
        lua_getglobal(state, name);
        const char* value = lua_tostring(state, -1);
        std::string text = value ? value : lua_isnil(state, -1) ? "<nil>" : luaL_typename(state, -1);
        lua_pop(state, 1);
        return text;
    }
    // A global of the current state.
    static std::string Global(const char* name) { return Global(Script::CurrentState(), name); }

    // Writes a script file and loads it into the repository.
    int Load(const std::string& path, const std::string& text)
    {
        m_dir.Write(path, text);
        return Scripting::LoadScript(std::wstring(path.begin(), path.end()));
    }

    testsupport::TempFolder m_dir;
    std::string m_oldFolder;
    std::vector<std::pair<cLog::Level, std::wstring>> m_log;
};
