// print as level scripts get it: each call writes one line to the game's log, never to standard
// output (which may be a log file in the player's home, or a pipe nobody reads), cut to kLineBytes,
// and one call from the game into a script writes at most kLinesPerCall such lines.
#pragma once

#include <cstddef>

struct lua_State;

namespace ScriptPrint {

constexpr std::size_t kLineBytes = 300;
constexpr int kLinesPerCall = 40;

// Replaces the global print. Lua calls that can raise: run it inside a protected call.
void Install(lua_State* state);

}  // namespace ScriptPrint
