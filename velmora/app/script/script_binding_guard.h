// What the binding library adds to a state that would let a level script run code with Lua's hooks
// off, where no call budget can stop it: when the collector frees a bound object (at the latest when
// the level's state is closed), the binding calls the object's "__finalize" method from its __gc.
// The binding's `class` function (with `super` and `property`), whose classes' instances a script could
// give such a method, is removed, and the instances of the game's own classes refuse the field.
#pragma once

struct lua_State;

namespace ScriptBindingGuard {

// Run after the game's classes are registered in the state. Lua calls that can raise: run it inside a
// protected call.
void Install(lua_State* state);

}  // namespace ScriptBindingGuard
