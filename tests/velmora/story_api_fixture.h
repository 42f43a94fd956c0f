// A script host with a story over a fresh GameData registered as the global "Story", and helpers that
// run Lua in the main state.
#pragma once

#include <string>

#include <lua.hpp>

#include "model/game_data.h"
#include "model/story.h"
#include "model/story_binding.h"
#include "plat/text.h"
#include "script_fixture.h"
#include "temp_folder.h"

class StoryApiTest : public ScriptTest {
protected:
    StoryApiTest()
    {
        // Saves a script makes (parameters, standings) stay in the test's own folder.
        m_data.HomeFolder = plat::Utf8ToWide(m_home.Path());
        EXPECT_TRUE(ScriptGlobals::RegisterStory(&m_story));
    }

    // Runs Lua code in the main state: "" when it ran, else the Lua error message.
    static std::string Lua(const std::string& code)
    {
        lua_State* state = Script::MainState();
        if (luaL_loadstring(state, code.c_str()) == LUA_OK && lua_pcall(state, 0, 0, 0) == LUA_OK)
            return "";
        const char* message = lua_tostring(state, -1);
        std::string text = message ? message : "(no message)";
        lua_pop(state, 1);
        return text;
    }
    // The value of a Lua expression as tostring writes it; the error text when it fails.
    static std::string Eval(const std::string& expression)
    {
        const std::string error = Lua("eval_result = tostring(" + expression + ")");
        return error.empty() ? Global(Script::MainState(), "eval_result") : "error: " + error;
    }

    testsupport::TempFolder m_home;
    GameData m_data;
    Story m_story {m_data};
};
