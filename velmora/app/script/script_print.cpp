#include "app/script/script_print.h"

#include <cstdint>

#include <lua.hpp>

#include "app/log.h"
#include "app/script/script_call_budget.h"
#include "plat/text.h"

namespace {

// The call from the game that wrote the last line, and how many it has written.
std::uint64_t g_call = 0;
int g_lines = 0;

// print: its arguments as tostring gives them, separated by tabs, until the line is full.
int Print(lua_State* state)
{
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
    ScriptPrint::WriteLine(L"[Script] print: ", std::string_view(line, used));
    return 0;
}

}  // namespace

namespace ScriptPrint {

void Install(lua_State* state)
{
    lua_pushcfunction(state, Print);
    lua_setglobal(state, "print");
}

void WriteLine(const wchar_t* prefix, std::string_view line)
{
    const std::uint64_t call = ScriptCallBudget::CallNumber();
    if (call != 0) {
        if (call != g_call) {
            g_call = call;
            g_lines = 0;
        }
        if (g_lines > kLinesPerCall)
            return;
        if (g_lines++ == kLinesPerCall) {
            Log().Message(L"[Script] the rest of this call's lines of print and Story:Log are left out");
            return;
        }
    }
    std::wstring text = plat::Utf8ToWide(line.substr(0, kLineBytes));
    for (wchar_t& c : text)
        if (c < L' ' || c == 0x7F)
            c = L' ';
    Log().Message(L"%ls%ls", prefix, text.c_str());
}

}  // namespace ScriptPrint
