#include "app/script/script_metatable_guard.h"

#include <cstring>

#include <lua.hpp>

#include "app/script/lua_wrapped_function.h"

namespace {

constexpr const char* kForbiddenKeys[] = {"__gc", "__mode"};

bool IsForbiddenKey(lua_State* state, int index)
{
    if (lua_type(state, index) != LUA_TSTRING)
        return false;
    const char* key = lua_tostring(state, index);
    for (const char* forbidden : kForbiddenKeys)
        if (std::strcmp(key, forbidden) == 0)
            return true;
    return false;
}

// True when the table at index holds a forbidden key (read raw, as Lua reads metamethods).
bool HoldsForbiddenKey(lua_State* state, int index)
{
    for (const char* forbidden : kForbiddenKeys) {
        lua_pushstring(state, forbidden);
        lua_rawget(state, index);
        const bool held = !lua_isnil(state, -1);
        lua_pop(state, 1);
        if (held)
            return true;
    }
    return false;
}

// True when the table at index is sealed: its metatable is the seal in upvalue 2.
bool IsSealed(lua_State* state, int index)
{
    if (!lua_getmetatable(state, index))
        return false;
    const bool sealed = lua_rawequal(state, -1, lua_upvalueindex(2)) != 0;
    lua_pop(state, 1);
    return sealed;
}

int RaiseSealed(lua_State* state)
{
    return luaL_error(state, "a metatable cannot gain __gc or __mode (finalizers and weak tables are not allowed)");
}

// The seal's __newindex: a new key of a sealed table, stored raw unless it is forbidden.
int StoreInSealed(lua_State* state)
{
    if (IsForbiddenKey(state, 2))
        return RaiseSealed(state);
    lua_settop(state, 3);
    lua_rawset(state, 1);
    return 0;
}

// setmetatable (upvalue 1) with its metatable argument checked and sealed first.
int GuardedSetMetatable(lua_State* state)
{
    // A sealed table keeps the seal: it is some table's metatable, and could gain a key once it had
    // another (nor may a table be its own metatable, which would unseal it).
    if (lua_type(state, 1) == LUA_TTABLE && IsSealed(state, 1))
        return luaL_argerror(state, 1, "a table that is a metatable cannot have a metatable of its own");
    if (lua_type(state, 2) == LUA_TTABLE) {
        if (lua_rawequal(state, 1, 2))
            return luaL_argerror(state, 2, "a table cannot be its own metatable");
        if (HoldsForbiddenKey(state, 2))
            return luaL_argerror(
                state, 2, "a metatable with __gc or __mode (finalizers and weak tables are not allowed)");
        if (!lua_getmetatable(state, 2)) {
            lua_pushvalue(state, lua_upvalueindex(2));
            lua_setmetatable(state, 2);
        } else if (lua_rawequal(state, -1, lua_upvalueindex(2))) {
            lua_pop(state, 1);
        } else {
            return luaL_argerror(state, 2, "a metatable that has a metatable of its own");
        }
    }
    return CallWrappedOriginal(state);
}

// rawset (upvalue 1) refusing a forbidden key in a sealed table.
int GuardedRawSet(lua_State* state)
{
    if (lua_type(state, 1) == LUA_TTABLE && IsForbiddenKey(state, 2) && IsSealed(state, 1))
        return RaiseSealed(state);
    return CallWrappedOriginal(state);
}

// Replaces the global name with function, the original global as upvalue 1 and the seal (on the stack
// top) as upvalue 2.
void Guard(lua_State* state, const char* name, lua_CFunction function)
{
    lua_getglobal(state, name);
    lua_pushvalue(state, -2);
    lua_pushcclosure(state, function, 2);
    lua_setglobal(state, name);
}

}  // namespace

namespace ScriptMetatableGuard {

void Install(lua_State* state)
{
    // The seal: no script can reach it (getmetatable answers false for a sealed table), so none can
    // change it.
    lua_createtable(state, 0, 2);
    lua_pushboolean(state, 0);
    lua_setfield(state, -2, "__metatable");
    lua_pushcfunction(state, StoreInSealed);
    lua_setfield(state, -2, "__newindex");
    Guard(state, "setmetatable", GuardedSetMetatable);
    Guard(state, "rawset", GuardedRawSet);
    lua_pop(state, 1);
}

}  // namespace ScriptMetatableGuard
