/*
 * Inserting the original below the arguments lets lua_call take them unchanged; its results fill
 * the stack.
 */
#include "app/script/lua_wrapped_function.h"

#include <lua.hpp>

int CallWrappedOriginal(lua_State* state)
{
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}
