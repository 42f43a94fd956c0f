// The Lua host: one main state for the life of the game, a repository of loaded script texts and
// private states (contexts) in which a level script runs apart from the main state. Scripts run and
// global functions are called in the current state: the main state, or the selected context.
// Every Lua error is logged with a label and reported as false; no error leaves the host.
#pragma once

#include <string>

struct lua_State;

namespace Script {

// Registers the game's script classes in a new state; it may throw, which fails the state's set-up.
using ClassRegistrar = void (*)(lua_State* state);
// The classes every state opened from now on gets, the main state and each context; none until set.
void SetClassRegistrar(ClassRegistrar registrar);

// Opens the main state (after ShutDown of any previous one) with the base, string, math and table
// libraries as ScriptSandbox restricts them and the script classes of SetClassRegistrar. False, logged,
// when Lua cannot open a state.
bool Initialize();
// Frees every context, empties the script globals, closes the main state and unloads every slot
// still in use (logged as zombies). Nothing when not initialised.
void ShutDown();

// The main state, or null before Initialize.
lua_State* MainState();
// The state in which scripts run: the selected context, else the main state.
lua_State* CurrentState();

}  // namespace Script

namespace Scripting {

// Repository slots and private contexts.
constexpr int kSlotCount = 1;
constexpr int kContextCount = 1;

// Loads a script file (through the file manager) into a free slot, run as a sized buffer.
// -1 when the file is missing (not logged) or the repository is full (logged).
int LoadScript(const std::wstring& path);
// Loads a member of a package; sized false stores a NUL-terminated string.
int LoadScript(const std::wstring& packageName, const std::wstring& memberName, bool sized);
// Frees a slot; handles outside the repository and free slots are ignored.
void UnloadScript(int handle);
// Runs the slot's script, as text only, in the current state. False, with the error logged under label,
// when the script does not compile, raises an error or runs out of its budget (ScriptCallBudget); false for a
// free slot or without a state.
bool RunScript(const std::string& label, int handle);
// Calls the global function of that name without arguments in the current state. False, logged
// under label + functionName unless reportError is false, when it is missing, raises an error or runs
// out of its budget.
bool CallFunction(const std::string& label, const std::string& functionName, bool reportError = true);

// Opens a private context with the same libraries, classes and script globals as the main state;
// -1, logged, when none is free or Lua cannot open a state.
int AllocateContext();
// Closes a context (restoring the main state first when it is selected); bad or free handles are ignored.
void FreeContext(int handle);
// Makes a context current. False for a bad or free handle, or while a context is already selected.
bool SelectContext(int handle);
// Makes the main state current again. False when no context is selected.
bool RestoreContext();

// Logs the error value on top of the state's stack under label and pops it.
void ReportError(const std::string& label, lua_State* state);

// The script of a character, loaded from "data/script/person/<id>.lua" on first use and cached
// (a missing script too, as -1, with a warning).
int GetScriptById(const std::wstring& id);
// Stores a text in a slot in use as a NUL-terminated string. False for a bad or free handle.
bool SetScriptText(int handle, const char* text);
// The text of a string slot; null for a sized slot or a bad or free handle.
const char* GetScriptText(int handle);

}  // namespace Scripting
