#include "app/script_globals.h"

#include <exception>
#include <map>
#include <typeindex>

#include <lua.hpp>

namespace {

std::map<std::string, boost::any> g_entries;
std::map<std::type_index, ScriptGlobals::Pusher> g_pushers;

}  // namespace

namespace ScriptGlobals {

void RegisterType(const std::type_info& type, Pusher pusher) { g_pushers[std::type_index(type)] = pusher; }

void Set(const std::string& name, const boost::any& value) { g_entries[name] = value; }

bool PushEntry(lua_State* state, const std::string& name, const boost::any& value)
{
    auto pusher = g_pushers.find(std::type_index(value.type()));
    if (!state || pusher == g_pushers.end())
        return false;
    // A raw set: a metatable a script put on the globals cannot raise an error here.
    const int top = lua_gettop(state);
    lua_pushglobaltable(state);
    lua_pushlstring(state, name.data(), name.size());
    try {
        pusher->second(state, value);
    } catch (const std::exception&) {
        // The binding could not make the object (its class is not registered in this state).
        lua_settop(state, top);
        return false;
    }
    lua_rawset(state, -3);
    lua_settop(state, top);
    return true;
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
