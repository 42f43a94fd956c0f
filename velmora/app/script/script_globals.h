// The script-global registry: named values that every Lua state of the game receives as globals.
// A value's type decides how it is pushed into a state; the binding of each type registers that.
#pragma once

#include <string>
#include <typeinfo>

#include <boost/any.hpp>

struct lua_State;

namespace ScriptGlobals {

// Pushes a value of one registered type on the state's stack. It runs inside a protected call: it may
// raise a Lua error, but then holds no C++ object with a destructor (Lua unwinds with longjmp).
using Pusher = void (*)(lua_State* state, const boost::any& value);

// Installs (or replaces) how values of a type are pushed.
void RegisterType(const std::type_info& type, Pusher pusher);
// Records a global; PushAll gives it to every state made afterwards.
void Set(const std::string& name, const boost::any& value);
// Stores value as the global name of the state. False when its type is not registered.
bool PushEntry(lua_State* state, const std::string& name, const boost::any& value);
// Every recorded global into the state, in name order.
void PushAll(lua_State* state);
// Forgets every global and every registered type.
void Clear();

}  // namespace ScriptGlobals
