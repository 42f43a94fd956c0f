// Makes the game's Story object the Lua global "Story": in the main state now, and in every private
// context the script host opens afterwards. The Lua class itself is Story::RegisterLuaClass.
#pragma once

class Story;

namespace ScriptGlobals {

// False when the script host has no main state.
bool RegisterStory(Story* story);

}  // namespace ScriptGlobals
