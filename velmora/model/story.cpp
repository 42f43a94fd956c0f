/*
 * Keeps the story flags and the level script's lifecycle over one GameData. Each SetFlag stores
 * the flag in a map and appends its name to a bounded FlagEvents deque; DeliverFlagEvent takes one
 * event per call from the front and forwards it to the script's on_story_flag. LoadLevelScript
 * fills ScriptSlot and ContextId. StartLevelScript, CallOnLoad and CallScriptFunction only call
 * into the script while these are set. UnloadLevelScript resets both to -1 and forgets which event
 * failures were already logged.
 */
#include "model/story.h"

#include "app/log.h"
#include "app/script/script_host.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/script_error.h"
#include "plat/format.h"

Story& Story::Instance()
{
    static Story story(GameData::Instance());
    return story;
}

Story::Story(GameData& data)
    : m_data(data)
{
}

void Story::SetFlag(const std::string& name)
{
    SetFlagWithoutEvent(name);
    PushFlagEvent(name);
}

void Story::SetFlagForScript(const std::string& name)
{
    // Only a new name grows the map, so an existing flag needs no flag room; every set queues an
    // event, so queue room is always checked.
    if (!FlagPresent(name))
        RequireScriptRoom("SetFlag", "flags", Flags.size(), kMaxFlags);
    RequireScriptRoom("SetFlag", "queued flag events", FlagEvents.size(), kMaxFlagEvents);
    SetFlag(name);
}

void Story::SetFlagWithoutEvent(const std::string& name)
{
    // At the limit a new name is dropped, while an existing one is still set.
    if (Flags.size() < kMaxFlags || FlagPresent(name))
        Flags[name] = true;
}

void Story::RemoveFlag(const std::string& name) { Flags.erase(name); }

bool Story::FlagPresent(const std::string& name) const { return Flags.count(name) != 0; }

void Story::ClearFlags() { Flags.clear(); }

std::string Story::LastFlag() const { return FlagEvents.empty() ? std::string() : FlagEvents.front(); }

void Story::PopFlagEvent()
{
    if (!FlagEvents.empty())
        FlagEvents.pop_front();
}

void Story::PushFlagEvent(const std::string& name)
{
    // Past the limit the event is dropped, but the flag itself stays set.
    if (FlagEvents.size() < kMaxFlagEvents)
        FlagEvents.push_back(name);
}

std::wstring Story::LevelScriptPath(int modus, int level)
{
    const wchar_t* campaign = CampaignName(modus);
    // Level 7 gives level_setup_07.lua and 101 gives level_setup_101.lua; level 100 takes the %02d
    // branch, which still prints "100".
    return level > 100 ? plat::WFormat(L"data/script/scene/%ls/level_setup_%03d.lua", campaign, level)
                       : plat::WFormat(L"data/script/scene/%ls/level_setup_%02d.lua", campaign, level);
}

bool Story::LoadLevelScript()
{
    // The one repository slot and context would otherwise still hold the previous level's script.
    UnloadLevelScript();
    const std::wstring path = LevelScriptPath(m_data.Modus, m_data.Level);
    ScriptSlot = Scripting::LoadScript(path);
    if (ScriptSlot == -1) {
        ::Log().Warning(
            L"[Story::LoadLevelScript] No level script \"%ls\" - the level runs without a script", path.c_str());
        return false;
    }
    ContextId = Scripting::AllocateContext();
    // Without a context of its own the script would run in the main state: it is not run at all.
    if (ContextId == -1)
        return false;
    Scripting::SelectContext(ContextId);
    return Scripting::RunScript("Running level script", ScriptSlot);
}

void Story::StartLevelScript()
{
    LoadLevelScript();
    if (ScriptSlot != -1)
        CallScriptFunction("on_init");
}

void Story::CallOnLoad()
{
    if (ScriptSlot != -1)
        CallScriptFunction("on_load");
}

bool Story::CallScriptFunction(const std::string& name)
{
    // Runs before the checks, so the observer sees every name even when no script is loaded.
    if (m_callObserver)
        m_callObserver(name);
    if (ContextId == -1 || ScriptSlot == -1)
        return false;
    // Fails harmlessly right after LoadLevelScript, which leaves the context selected.
    Scripting::SelectContext(ContextId);
    // True until this name has failed once; the set is cleared only by UnloadLevelScript.
    const bool firstFailure = m_failedEvents.count(name) == 0;
    const bool called = Scripting::CallFunction("Map: ", name, firstFailure);
    // Runs whether or not the call succeeded.
    Scripting::RestoreContext();
    if (!called)
        m_failedEvents.insert(name);
    return called;
}

void Story::UnloadLevelScript()
{
    if (ScriptSlot != -1)
        Scripting::UnloadScript(ScriptSlot);
    if (ContextId != -1)
        Scripting::FreeContext(ContextId);
    ScriptSlot = -1;
    ContextId = -1;
    m_failedEvents.clear();
}

void Story::DeliverFlagEvent()
{
    if (!HasFlagEvents())
        return;
    const std::string name = LastFlag();
    // Events "a","a" call the script once, since LastStoryFlag already holds "a"; "a","b","a"
    // calls it three times.
    if (name != m_data.LastStoryFlag && name != "new_minute") {
        m_data.LastStoryFlag = name;
        CallScriptFunction("on_story_flag");
    }
    PopFlagEvent();
}
