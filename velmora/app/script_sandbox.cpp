#include "app/script_sandbox.h"

#include <lua.hpp>

namespace {

constexpr const char* kTextOnly = "t";

// load and loadfile with their mode argument (upvalue 2 names its position) forced to text.
int CallWithTextMode(lua_State* state)
{
    const int modeArgument = static_cast<int>(lua_tointeger(state, lua_upvalueindex(2)));
    if (lua_gettop(state) < modeArgument)
        lua_settop(state, modeArgument);
    lua_pushstring(state, kTextOnly);
    lua_replace(state, modeArgument);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

void ForceTextMode(lua_State* state, const char* name, int modeArgument)
{
    lua_getglobal(state, name);
    lua_pushinteger(state, modeArgument);
    lua_pushcclosure(state, CallWithTextMode, 2);
    lua_setglobal(state, name);
}

// dofile, loading its file as text only.
int DoTextFile(lua_State* state)
{
    const char* name = luaL_optstring(state, 1, nullptr);
    lua_settop(state, 1);
    if (luaL_loadfilex(state, name, kTextOnly) != LUA_OK)
        return lua_error(state);
    lua_call(state, 0, LUA_MULTRET);
    return lua_gettop(state) - 1;
}

void RaiseBudgetError(lua_State* state, lua_Debug*)
{
    lua_sethook(state, RaiseBudgetError, LUA_MASKCOUNT, 1);
    luaL_where(state, 0);
    lua_pushfstring(state, "instruction budget of %d exceeded", ScriptSandbox::kInstructionBudget);
    lua_concat(state, 2);
    lua_error(state);
}

}  // namespace

namespace ScriptSandbox {

void OpenLibraries(lua_State* state)
{
    static const luaL_Reg kLibraries[] = {
        {"_G", luaopen_base},
        {LUA_IOLIBNAME, luaopen_io},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math},
        {LUA_TABLIBNAME, luaopen_table},
    };
    for (const luaL_Reg& library : kLibraries) {
        luaL_requiref(state, library.name, library.func, 1);
        lua_pop(state, 1);
    }
    ForceTextMode(state, "load", 3);
    ForceTextMode(state, "loadfile", 2);
    lua_pushcfunction(state, DoTextFile);
    lua_setglobal(state, "dofile");
    lua_getglobal(state, LUA_IOLIBNAME);
    lua_pushnil(state);
    lua_setfield(state, -2, "popen");
    lua_pop(state, 1);
}

void ArmInstructionBudget(lua_State* state) { lua_sethook(state, RaiseBudgetError, LUA_MASKCOUNT, kInstructionBudget); }

}  // namespace ScriptSandbox
