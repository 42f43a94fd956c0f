#include "app/script/lua_protected_call.h"

#include <lua.hpp>

int ProtectedCall(lua_State* state, int (*function)(lua_State*), void* data)
{
    // Neither push allocates, so nothing can raise before the protected call begins.
    lua_pushcfunction(state, function);
    lua_pushlightuserdata(state, data);
    return lua_pcall(state, 1, 0, 0);
}
