#include "app/script/script_print.h"

#include <string_view>

#include <lua.hpp>

#include "app/log.h"
#include "app/script/script_call_budget.h"
#include "plat/text.h"

namespace {

// Writes the line, its control characters as spaces so that it stays one line of the log.
void WriteLine(std::string_view line)
{
    std::wstring text = plat::Utf8ToWide(line);
    for (wchar_t& c : text)
        if (c < L' ' || c == 0x7F)
            c = L' ';
    Log().Message(L"[Script] print: %ls", text.c_str());
}

// print: its arguments as tostring gives them, separated by tabs, until the line is full. Upvalue 1
// holds the call number of the last line written, upvalue 2 the lines written during that call.
int Print(lua_State* state)
{
    const auto call = static_cast<lua_Number>(ScriptCallBudget::CallNumber());
    const int lines = lua_tonumber(state, lua_upvalueindex(1)) == call
        ? static_cast<int>(lua_tointeger(state, lua_upvalueindex(2)))
        : 0;
    if (lines > ScriptPrint::kLinesPerCall)
        return 0;
    lua_pushnumber(state, call);
    lua_replace(state, lua_upvalueindex(1));
    lua_pushinteger(state, lines + 1);
    lua_replace(state, lua_upvalueindex(2));
    if (lines == ScriptPrint::kLinesPerCall) {
        Log().Message(L"[Script] print: the rest of this call's lines are left out");
        return 0;
    }
    // No C++ object with a destructor lives across luaL_tolstring, which may call a raising __tostring.
    char line[ScriptPrint::kLineBytes];
    std::size_t used = 0;
    const int count = lua_gettop(state);
    for (int i = 1; i <= count && used < sizeof line; ++i) {
        if (i > 1)
            line[used++] = '\t';
        std::size_t length = 0;
        const char* text = luaL_tolstring(state, i, &length);
        const std::size_t room = sizeof line - used;
        const std::size_t kept = length < room ? length : room;
        for (std::size_t k = 0; k < kept; ++k)
            line[used + k] = text[k];
        used += kept;
        lua_pop(state, 1);
    }
    WriteLine(std::string_view(line, used));
    return 0;
}

}  // namespace

namespace ScriptPrint {

void Install(lua_State* state)
{
    lua_pushnil(state);
    lua_pushinteger(state, 0);
    lua_pushcclosure(state, Print, 2);
    lua_setglobal(state, "print");
}

}  // namespace ScriptPrint
