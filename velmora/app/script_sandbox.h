// What a script state offers a level script: the base, string, math and table libraries, with chunks
// loaded as text only, files loaded only from data/script/, no string.dump and no io (a level script
// is data: it neither runs machine-made bytecode nor touches files or commands), and an instruction
// budget for each call the game makes into it.
#pragma once

struct lua_State;

namespace ScriptSandbox {

// Lua instructions one call from the game into a script may run; far above what a level's heaviest
// handler needs, low enough that an endless loop costs the game a fraction of a second.
constexpr int kInstructionBudget = 50'000'000;

// Opens the four libraries as globals, in that order, and restricts them as above. Lua calls that can
// raise: run it inside a protected call.
void OpenLibraries(lua_State* state);

// Gives the state a full budget for the next call. A call that runs out gets a Lua error naming the
// budget; from then on every instruction raises it again, so a script's own pcall cannot carry on.
void ArmInstructionBudget(lua_State* state);

}  // namespace ScriptSandbox
