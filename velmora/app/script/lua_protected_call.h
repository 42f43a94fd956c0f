// Host-side Lua work that may raise an error (an allocation that runs a script's raising __gc, a
// metatable a script put on the globals) runs inside lua_pcall, so that no error reaches Lua's panic
// handler, which would end the process.
#pragma once

struct lua_State;

// Calls function(state) with one argument, data as a light userdata, inside a protected call. Returns
// LUA_OK, or the error code with the error value left on top of the stack. The function must keep no
// C++ object with a destructor alive across a Lua call that can raise (Lua unwinds with longjmp).
int ProtectedCall(lua_State* state, int (*function)(lua_State*), void* data);
