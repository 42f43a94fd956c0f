#include "app/script/script_sandbox.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include <lua.hpp>

#include "app/files/disk_file.h"
#include "app/script/lua_wrapped_function.h"
#include "app/script/script_allocator.h"
#include "app/script/script_call_limits.h"
#include "app/script/script_metatable_guard.h"
#include "app/script/script_print.h"
#include "app/script/script_table_functions.h"
#include "plat/text.h"

namespace {

constexpr const char* kTextOnly = "t";
// The one folder whose files a script may load, given relative to the program folder.
constexpr const char* kScriptFolder = "data/script/";

// load and loadstring with their mode argument (upvalue 2 names its position) forced to text.
int CallWithTextMode(lua_State* state)
{
    const int modeArgument = static_cast<int>(lua_tointeger(state, lua_upvalueindex(2)));
    if (lua_gettop(state) < modeArgument)
        lua_settop(state, modeArgument);
    lua_pushstring(state, kTextOnly);
    lua_replace(state, modeArgument);
    return CallWrappedOriginal(state);
}

void ForceTextMode(lua_State* state, const char* name, int modeArgument)
{
    lua_getglobal(state, name);
    lua_pushinteger(state, modeArgument);
    lua_pushcclosure(state, CallWithTextMode, 2);
    lua_setglobal(state, name);
}

// True for a path inside the script folder: relative, no empty, "." or ".." part, no NUL.
bool IsScriptPath(const char* path, std::size_t length)
{
    const std::size_t prefix = std::strlen(kScriptFolder);
    if (std::strlen(path) != length || length <= prefix || std::strncmp(path, kScriptFolder, prefix) != 0)
        return false;
    const char* part = path + prefix;
    const char* const end = path + length;
    while (part < end) {
        const char* slash = static_cast<const char*>(std::memchr(part, '/', static_cast<std::size_t>(end - part)));
        const char* partEnd = slash ? slash : end;
        const std::size_t size = static_cast<std::size_t>(partEnd - part);
        if (size == 0 || (size == 1 && part[0] == '.') || (size == 2 && part[0] == '.' && part[1] == '.'))
            return false;
        part = slash ? slash + 1 : end;
        if (slash && part == end)
            return false;
    }
    return true;
}

// The file name in argument 1, raising an argument error unless it is a path inside the script folder
// (no name at all would read standard input).
const char* CheckScriptPath(lua_State* state)
{
    std::size_t length = 0;
    const char* path = lua_type(state, 1) == LUA_TSTRING ? lua_tolstring(state, 1, &length) : nullptr;
    if (!path || !IsScriptPath(path, length))
        luaL_argerror(state, 1, "a relative path under data/script/ without '.' or '..' parts expected");
    return path;
}

// Compiles the script file named by argument 1 as text, as luaL_loadfilex does (a leading byte-order
// mark and a first line starting with '#' are passed over), and pushes the chunk or the error message;
// Lua's status. Only a regular file of at most kMaxChunkBytes is read: opening a named pipe or a
// device for reading can wait for ever, and the compiler's time grows faster than the text.
int LoadScriptText(lua_State* state)
{
    const char* name = CheckScriptPath(state);
    const char* chunkName = lua_pushfstring(state, "@%s", name);
    // Nothing here raises while the file is open: lua_load reports its errors as a status.
    std::unique_ptr<iFile> file(OpenDiskFile(plat::Utf8ToWide(name)));
    if (!file || !file->IsInMemory() || (file->GetSize() != 0 && !file->GetData())) {
        file.reset();
        lua_pushfstring(state, "cannot open %s (not a readable regular file)", name);
        return LUA_ERRFILE;
    }
    if (file->GetSize() > ScriptCallLimits::kMaxChunkBytes) {
        file.reset();
        lua_pushfstring(state, "cannot read %s (a script file of more than %d bytes)", name,
            static_cast<int>(ScriptCallLimits::kMaxChunkBytes));
        return LUA_ERRFILE;
    }
    std::string_view text(static_cast<const char*>(file->GetData()), file->GetSize());
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // The line break stays, so that the lines keep their numbers.
    if (text.starts_with('#'))
        text.remove_prefix(std::min(text.find('\n'), text.size()));
    ScriptAllocator::BeginCompile(state);
    const int status = luaL_loadbufferx(state, text.data(), text.size(), chunkName, kTextOnly);
    ScriptAllocator::EndCompile(state);
    file.reset();
    return status;
}

// loadfile with its path checked and its file read by LoadScriptText; the mode argument is not read
// (text only), the environment argument sets the chunk's first upvalue as in Lua's loadfile.
int LoadScriptFile(lua_State* state)
{
    const bool hasEnvironment = !lua_isnone(state, 3);
    if (LoadScriptText(state) != LUA_OK) {
        lua_pushnil(state);
        lua_insert(state, -2);
        return 2;
    }
    if (hasEnvironment) {
        lua_pushvalue(state, 3);
        if (!lua_setupvalue(state, -2, 1))
            lua_pop(state, 1);
    }
    return 1;
}

// dofile with its path checked and its file read by LoadScriptText.
int DoScriptFile(lua_State* state)
{
    lua_settop(state, 1);
    if (LoadScriptText(state) != LUA_OK)
        return lua_error(state);
    lua_remove(state, 2);
    lua_call(state, 0, LUA_MULTRET);
    return lua_gettop(state) - 1;
}

// collectgarbage (upvalue 1) with its "count" option only: a script that tunes, stops or drives the
// collector makes each allocation, or a C function called in a loop, cost a full collection.
int CountOnlyCollectGarbage(lua_State* state)
{
    luaL_argcheck(state, std::strcmp(luaL_optstring(state, 1, "collect"), "count") == 0, 1,
        "only the option \"count\" is allowed");
    lua_settop(state, 1);
    return CallWrappedOriginal(state);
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
    lua_pushcfunction(state, LoadScriptFile);
    lua_setglobal(state, "loadfile");
    lua_pushcfunction(state, DoScriptFile);
    lua_setglobal(state, "dofile");
    lua_getglobal(state, "collectgarbage");
    lua_pushcclosure(state, CountOnlyCollectGarbage, 1);
    lua_setglobal(state, "collectgarbage");
    lua_getglobal(state, LUA_STRLIBNAME);
    lua_pushnil(state);
    lua_setfield(state, -2, "dump");
    lua_pop(state, 1);
    ScriptPrint::Install(state);
    ScriptMetatableGuard::Install(state);
    ScriptCallLimits::Install(state);
    ScriptTableFunctions::Install(state);
}

}  // namespace ScriptSandbox
