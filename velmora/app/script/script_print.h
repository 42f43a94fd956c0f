// What level scripts write to the game's log: print and Story:Log. Each call writes one line, never to
// standard output (which may be a log file in the player's home, or a pipe nobody reads), with its
// control characters as spaces and cut to kLineBytes; one call from the game into a script writes at
// most kLinesPerCall such lines in all, then a note that the rest are left out.
#pragma once

#include <cstddef>
#include <string_view>

struct lua_State;

namespace ScriptPrint {

constexpr std::size_t kLineBytes = 300;
constexpr int kLinesPerCall = 40;

// Replaces the global print. Lua calls that can raise: run it inside a protected call.
void Install(lua_State* state);

// Writes a line of a script's output to the log after the prefix, within the limits above (lines
// written outside a call from the game are only cut).
void WriteLine(const wchar_t* prefix, std::string_view line);

}  // namespace ScriptPrint
