// The metatables a level script may set. Lua runs a __gc finalizer with its hooks off, so no budget
// could stop one, and the collector's pass over tables with weak keys (a __mode) takes time quadratic
// in their size inside one allocation; a script's metatable may hold neither. setmetatable refuses a
// metatable holding either key and seals the one it sets: a sealed table cannot gain either key, by
// assignment or by rawset. A metatable whose own metatable is not the seal cannot be sealed, and is
// refused; so is a table as its own metatable, and a metatable for a sealed table.
#pragma once

struct lua_State;

namespace ScriptMetatableGuard {

// Replaces the base library's setmetatable and rawset (both globals) with guarded ones. Lua calls
// that can raise: run it inside a protected call.
void Install(lua_State* state);

}  // namespace ScriptMetatableGuard
