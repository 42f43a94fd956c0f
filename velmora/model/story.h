// The object through which a level's Lua script and the game talk: it owns the level script (its
// repository slot and private context, running it and calling its event functions), keeps the story
// flags with the queue of flag events that reach the script's on_story_flag, and receives the calls
// of the Lua class "Story" whose one object is the Lua global "Story".
#pragma once

#include <deque>
#include <map>
#include <string>

struct lua_State;
class GameData;

class Story {
public:
    // The game's story, built on first use over GameData::Instance() and destroyed at exit.
    static Story& Instance();

    // A story over the given game state (tests build their own).
    explicit Story(GameData& data);
    Story(const Story&) = delete;
    Story& operator=(const Story&) = delete;

    // Registers the Lua class "Story" with its methods, and DebugPrint, in a Lua state.
    static void RegisterLuaClass(lua_State* state);

    // Story flags. Setting a flag also queues a flag event, even when the flag is already set.
    void SetFlag(const std::string& name);
    // Sets a flag without queueing an event.
    void SetFlagWithoutEvent(const std::string& name);
    // Removing or clearing flags leaves queued events alone.
    void RemoveFlag(const std::string& name);
    bool FlagPresent(const std::string& name) const;
    void ClearFlags();

    // The flag-event queue, oldest first.
    bool HasFlagEvents() const { return !FlagEvents.empty(); }
    // The oldest queued event, still queued; "" when none.
    std::string LastFlag() const;
    void PopFlagEvent();
    void PushFlagEvent(const std::string& name);

    // "data/script/scene/<carrier|mission>/level_setup_NN.lua", three digits above level 100.
    static std::wstring LevelScriptPath(int modus, int level);
    // Releases any level script still loaded, then loads the script of GameData's level and campaign,
    // gives it a private context and runs it there (the context stays selected). False when the
    // script is missing or does not run; a missing script leaves ScriptSlot at -1.
    bool LoadLevelScript();
    // LoadLevelScript, then on_init when a script was loaded.
    void StartLevelScript();
    // on_load when a script is loaded.
    void CallOnLoad();
    // Calls a global function of the level script in its context, then restores the main state.
    // False when no level script is loaded or the call failed (logged under "Map: ").
    bool CallScriptFunction(const std::string& name);
    // Frees the level script's slot and context; both become -1.
    void UnloadLevelScript();
    // One frame's flag event: the oldest queued event goes to on_story_flag unless it is "new_minute"
    // or the name delivered last (GameData::LastStoryFlag); either way it leaves the queue.
    void DeliverFlagEvent();

    int ScriptSlot = -1;                // repository slot of the level script; -1 none
    int ContextId = -1;                 // private Lua context of the level script; -1 none
    std::map<std::string, bool> Flags;  // the story flags (the value is always true)
    std::deque<std::string> FlagEvents;  // flags set since last delivered, oldest first

private:
    GameData& m_data;
};
