// What a script state offers a level script: the base, string, math and table libraries, with chunks
// loaded as text only, files loaded only from data/script/, no string.dump and no io (a level script
// is data: it neither runs machine-made bytecode nor touches files or commands), collectgarbage with
// its "count" option only (the collector's controls stay with the game), print writing to the game's
// log (ScriptPrint), no metatable with a finalizer or weak keys (ScriptMetatableGuard), and the library
// functions that could run long inside C bounded (ScriptCallLimits, ScriptTableFunctions). Each call
// from the game into a script has its own budget (ScriptCallBudget).
#pragma once

struct lua_State;

namespace ScriptSandbox {

// Opens the four libraries as globals, in that order, and restricts them as above. Lua calls that can
// raise: run it inside a protected call.
void OpenLibraries(lua_State* state);

}  // namespace ScriptSandbox
