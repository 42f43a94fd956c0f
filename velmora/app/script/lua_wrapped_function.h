// The functions the script sandbox puts in place of library functions keep the original as their
// upvalue 1 and end by calling it.
#pragma once

struct lua_State;

// Calls the function in upvalue 1 with every argument on the stack; returns all it returns.
int CallWrappedOriginal(lua_State* state);
