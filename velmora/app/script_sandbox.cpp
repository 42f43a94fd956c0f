#include "app/script_sandbox.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include <lua.hpp>

#include "app/script_call_limits.h"

namespace {

constexpr const char* kTextOnly = "t";
// The one folder whose files a script may load, given relative to the program folder.
constexpr const char* kScriptFolder = "data/script/";

// load, loadstring and loadfile with their mode argument (upvalue 2 names its position) forced to text.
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

// True for a path inside the script folder: relative, no empty, "." or ".." part, no NUL.
bool IsScriptPath(std::string_view path)
{
    const std::string_view folder = kScriptFolder;
    if (path.find('\0') != std::string_view::npos || path.size() <= folder.size()
        || path.substr(0, folder.size()) != folder)
        return false;
    path.remove_prefix(folder.size());
    for (;;) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        path.remove_prefix(slash + 1);
    }
}

// True unless the file exists and resolves (through links) outside the script folder; a missing file
// is reported by the load itself.
bool ResolvesInsideScriptFolder(const char* path)
{
    char* file = realpath(path, nullptr);
    if (!file)
        return true;
    char* folder = realpath(kScriptFolder, nullptr);
    const std::size_t length = folder ? std::strlen(folder) : 0;
    const bool inside = folder && std::strncmp(file, folder, length) == 0 && file[length] == '/';
    std::free(folder);
    std::free(file);
    return inside;
}

// The file name in argument 1, raising an argument error unless it is a path inside the script folder
// (no name at all would read standard input).
const char* CheckScriptPath(lua_State* state)
{
    std::size_t length = 0;
    const char* path = lua_type(state, 1) == LUA_TSTRING ? lua_tolstring(state, 1, &length) : nullptr;
    if (!path || !IsScriptPath({path, length}) || !ResolvesInsideScriptFolder(path))
        luaL_argerror(state, 1, "a relative path under data/script/ without '.' or '..' parts expected");
    return path;
}

// loadfile with its path checked, then the text-only loadfile in upvalue 1.
int LoadScriptFile(lua_State* state)
{
    CheckScriptPath(state);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

// dofile with its path checked, loading its file as text only.
int DoScriptFile(lua_State* state)
{
    const char* name = CheckScriptPath(state);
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
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math},
        {LUA_TABLIBNAME, luaopen_table},
    };
    for (const luaL_Reg& library : kLibraries) {
        luaL_requiref(state, library.name, library.func, 1);
        lua_pop(state, 1);
    }
    ForceTextMode(state, "load", 3);
    ForceTextMode(state, "loadstring", 3);
    ForceTextMode(state, "loadfile", 2);
    lua_getglobal(state, "loadfile");
    lua_pushcclosure(state, LoadScriptFile, 1);
    lua_setglobal(state, "loadfile");
    lua_pushcfunction(state, DoScriptFile);
    lua_setglobal(state, "dofile");
    lua_getglobal(state, LUA_STRLIBNAME);
    lua_pushnil(state);
    lua_setfield(state, -2, "dump");
    lua_pop(state, 1);
    ScriptCallLimits::Install(state);
}

void ArmInstructionBudget(lua_State* state) { lua_sethook(state, RaiseBudgetError, LUA_MASKCOUNT, kInstructionBudget); }

}  // namespace ScriptSandbox
