/*
 * Removes the binding's class-making globals from a state, then wraps each registered class's
 * metatable __newindex so that assigning "__finalize" on an instance raises a Lua error, while
 * every other key goes on to the previous __newindex, kept as the wrapper's upvalue.
 */
#include "app/script/script_binding_guard.h"

#include <cstring>

#include <lua.hpp>
#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>

#include "app/script/lua_wrapped_function.h"

namespace {

// An instance's __newindex (the binding's, upvalue 1) refusing the key "__finalize".
int RefuseFinalizer(lua_State* state)
{
    // The type test comes first so lua_tostring never converts a numeric key in place before it is
    // passed on.
    if (lua_type(state, 2) == LUA_TSTRING && std::strcmp(lua_tostring(state, 2), "__finalize") == 0)
        return luaL_error(state, "an object cannot be given a __finalize method (finalizers are not allowed)");
    return CallWrappedOriginal(state);
}

}  // namespace

namespace ScriptBindingGuard {

void Install(lua_State* state)
{
    for (const char* name : {"class", "super", "property"}) {
        lua_pushnil(state);
        lua_setglobal(state, name);
    }
    const luabind::detail::class_registry* registry = luabind::detail::class_registry::get_registry(state);
    if (!registry)
        return;
    for (const auto& bound : registry->get_classes()) {
        lua_rawgeti(state, LUA_REGISTRYINDEX, bound.second->metatable_ref());
        if (lua_istable(state, -1)) {
            // The key is pushed twice: the rawget on the metatable swaps the second copy for the
            // old __newindex, which becomes upvalue 1, and the rawset stores the closure under the
            // first.
            lua_pushliteral(state, "__newindex");
            lua_pushliteral(state, "__newindex");
            lua_rawget(state, -3);
            lua_pushcclosure(state, RefuseFinalizer, 1);
            lua_rawset(state, -3);
        }
        lua_pop(state, 1);
    }
}

}  // namespace ScriptBindingGuard
