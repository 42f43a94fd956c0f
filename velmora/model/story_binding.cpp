// The Lua class "Story": every method scripts may call, each under its name, in one list.
#include "model/story_binding.h"

#include <string>

#include <luabind/luabind.hpp>

#include "app/script_globals.h"
#include "app/script_host.h"
#include "model/story.h"

namespace {

// Scripts may call it; it does nothing.
void DebugPrint(const std::string&) {}

void PushStory(lua_State* state, const boost::any& value)
{
    luabind::object(state, boost::any_cast<Story*>(value)).push(state);
}

}  // namespace

void Story::RegisterLuaClass(lua_State* state)
{
    luabind::open(state);

    // No constructor is bound: scripts use the global "Story".
    luabind::class_<Story> story("Story");

    // Flags and script services.
    story.def("SetFlag", &Story::SetFlag);
    story.def("RemoveFlag", &Story::RemoveFlag);
    story.def("FlagPresent", &Story::FlagPresent);
    story.def("LastFlag", &Story::LastFlag);

    luabind::module(state)[story];
    luabind::module(state)[luabind::def("DebugPrint", &DebugPrint)];
}

namespace ScriptGlobals {

bool RegisterStory(Story* story)
{
    lua_State* state = Script::MainState();
    if (!state)
        return false;
    RegisterType(typeid(Story*), &PushStory);
    PushEntry(state, "Story", story);
    Set("Story", story);
    return true;
}

}  // namespace ScriptGlobals
