#include "app/script/script_globals.h"

#include <map>
#include <typeindex>

#include <lua.hpp>

#include "app/script/lua_protected_call.h"

namespace {

std::map<std::string, boost::any> g_entries;
std::map<std::type_index, ScriptGlobals::Pusher> g_pushers;

// One global on its way into a state.
struct Entry {
    const std::string* name;
    const boost::any* value;
    ScriptGlobals::Pusher pusher;
    bool pushed = false;
};

// Stores the Entry behind argument 1 as a global (inside a protected call). A raw set: a metatable a
// script put on the globals cannot raise an error here.
int StoreEntry(lua_State* state)
{
    auto& entry = *static_cast<Entry*>(lua_touserdata(state, 1));
    lua_pushglobaltable(state);
    lua_pushlstring(state, entry.name->data(), entry.name->size());
    const int top = lua_gettop(state);
    try {
        entry.pusher(state, *entry.value);
        entry.pushed = true;
    } catch (...) {
        // The binding could not make the object (its class is not registered in this state). No
        // exception may cross Lua's own frames.
    }
    if (!entry.pushed)
        return 0;
    lua_settop(state, top + 1);
    lua_rawset(state, -3);
    return 0;
}

}  // namespace

namespace ScriptGlobals {

void RegisterType(const std::type_info& type, Pusher pusher) { g_pushers[std::type_index(type)] = pusher; }

void Set(const std::string& name, const boost::any& value) { g_entries[name] = value; }

bool PushEntry(lua_State* state, const std::string& name, const boost::any& value)
{
    auto pusher = g_pushers.find(std::type_index(value.type()));
    if (!state || pusher == g_pushers.end())
        return false;
    Entry entry {&name, &value, pusher->second};
    const int top = lua_gettop(state);
    const bool stored = ProtectedCall(state, StoreEntry, &entry) == LUA_OK && entry.pushed;
    lua_settop(state, top);
    return stored;
}

void PushAll(lua_State* state)
{
    for (const auto& [name, value] : g_entries)
        PushEntry(state, name, value);
}

void Clear()
{
    g_entries.clear();
    g_pushers.clear();
}

}  // namespace ScriptGlobals
