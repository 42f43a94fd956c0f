#include "app/script/script_host.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include <lua.hpp>

#include "app/files/file_manager.h"
#include "app/handle_allocator.h"
#include "app/log.h"
#include "app/script/lua_protected_call.h"
#include "app/script/script_allocator.h"
#include "app/script/script_binding_guard.h"
#include "app/script/script_call_budget.h"
#include "app/script/script_call_limits.h"
#include "app/script/script_globals.h"
#include "app/script/script_sandbox.h"
#include "app/script/script_slot.h"
#include "plat/text.h"

namespace {

struct HostState {
    lua_State* main = nullptr;
    lua_State* current = nullptr;
    // The state to return to while a context is selected.
    lua_State* saved = nullptr;
    int selectedContext = -1;
    std::array<lua_State*, Scripting::kContextCount> contexts {};
    HandleAllocator<Scripting::kContextCount> contextHandles;
    std::array<ScriptSlot, Scripting::kSlotCount> slots;
    HandleAllocator<Scripting::kSlotCount> slotHandles;
    // Character id -> slot handle; a failed load is kept as -1.
    std::map<std::wstring, int> characterScripts;
};

// Lua states are not closed at exit: the process end takes them.
HostState g_host;
// Kept across ShutDown: the classes belong to the program, not to one main state.
Script::ClassRegistrar g_registerClasses = nullptr;

bool IsSlotHandle(int handle) { return handle >= 0 && handle < Scripting::kSlotCount; }
bool IsContextHandle(int handle) { return handle >= 0 && handle < Scripting::kContextCount; }
ScriptSlot* SlotInUse(int handle)
{
    return IsSlotHandle(handle) && g_host.slots[handle].Flags != 0 ? &g_host.slots[handle] : nullptr;
}

// Copies a file's bytes into a free slot; -1, logged under name, when the repository is full.
int StoreScript(iFile* file, const std::wstring& name, bool sized)
{
    const int handle = g_host.slotHandles.Peek();
    if (handle < 0) {
        Log().Error(L"[Scripting::LoadScript] Unable to load %ls - script repository is full", name.c_str());
        return -1;
    }
    ScriptSlot& slot = g_host.slots[handle];
    const unsigned size = file->GetSize();
    slot.Flags = ScriptSlot::kInUse | (sized ? ScriptSlot::kSized : 0);
    slot.Length = static_cast<int>(size);
    slot.ChunkName = "@" + plat::WideToUtf8(name);
    slot.Buffer.resize(size + (sized ? 0 : 1));
    if (size > 0) {
        if (const void* data = file->GetData()) {
            std::memcpy(slot.Buffer.data(), data, size);
        } else {
            unsigned count = 0;
            file->Seek(0, 0);
            file->Read(slot.Buffer.data(), size, 1, &count);
        }
    }
    if (!sized)
        slot.Buffer[size] = '\0';
    g_host.slotHandles.Pop();
    return handle;
}

// Opens the restricted libraries and the game's script classes in a new state (inside a protected call).
int SetUpState(lua_State* state)
{
    ScriptSandbox::OpenLibraries(state);
    bool registered = true;
    try {
        if (g_registerClasses)
            g_registerClasses(state);
    } catch (...) {
        registered = false;
    }
    if (!registered)
        return luaL_error(state, "the script classes could not be registered");
    ScriptBindingGuard::Install(state);
    return 0;
}

// A new state with the libraries and the game's script classes; null when Lua cannot open one.
lua_State* OpenState()
{
    lua_State* state = ScriptAllocator::NewState();
    if (!state)
        return nullptr;
    if (ProtectedCall(state, SetUpState, nullptr) != LUA_OK) {
        ScriptAllocator::CloseState(state);
        return nullptr;
    }
    return state;
}

// Looks up and calls the global named by the std::string behind argument 1; neither the lookup (a
// metatable on the globals) nor the call can raise an error outside the protected call.
int CallGlobal(lua_State* state)
{
    const auto* name = static_cast<const std::string*>(lua_touserdata(state, 1));
    lua_pushglobaltable(state);
    lua_pushlstring(state, name->data(), name->size());
    lua_gettable(state, -2);
    lua_call(state, 0, 0);
    return 0;
}

// Loads the ScriptSlot behind argument 1 as text and runs it.
int RunSlot(lua_State* state)
{
    const auto* slot = static_cast<const ScriptSlot*>(lua_touserdata(state, 1));
    const char* text = slot->Buffer.data();
    // A sized slot is named by its file, a string slot by its text, as luaL_loadstring names it.
    const bool sized = (slot->Flags & ScriptSlot::kSized) != 0;
    const std::size_t length = sized ? static_cast<std::size_t>(slot->Length) : std::strlen(text);
    if (length > ScriptCallLimits::kMaxChunkBytes)
        return luaL_error(state, "a script of more than %d bytes", static_cast<int>(ScriptCallLimits::kMaxChunkBytes));
    ScriptAllocator::BeginCompile(state);
    const int status = luaL_loadbufferx(state, text, length, sized ? slot->ChunkName.c_str() : text, "t");
    ScriptAllocator::EndCompile(state);
    if (status != LUA_OK)
        return lua_error(state);
    lua_call(state, 0, 0);
    return 0;
}

// An error value is described in part: a script's error can be as large as its memory, and the host
// describes it after the call, outside the call's budget.
constexpr std::size_t kDescribedTextBytes = 1024;
constexpr int kDescribedPairs = 32;

// Appends the text of the value in argument 2 to the std::string behind argument 1.
int DescribeValue(lua_State* state)
{
    std::string& text = *static_cast<std::string*>(lua_touserdata(state, 1));
    const int type = lua_type(state, 2);
    switch (type) {
    case LUA_TBOOLEAN:
        text += lua_toboolean(state, 2) ? "true" : "false";
        text += "\r\n";
        break;
    case LUA_TNUMBER:
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* value = lua_tolstring(state, 2, &length);
        text.append(value, std::min(length, kDescribedTextBytes));
        if (length > kDescribedTextBytes)
            text += "... (" + std::to_string(length) + " bytes)";
        text += "\r\n";
        break;
    }
    case LUA_TTABLE: {
        // One line per key-value pair: the type names of the key and the value.
        text += "table\r\n";
        int pairs = 0;
        lua_pushnil(state);
        while (lua_next(state, 2) != 0) {
            if (pairs++ == kDescribedPairs) {
                text += "...\r\n";
                break;
            }
            text += luaL_typename(state, -2);
            text += " - ";
            text += luaL_typename(state, -1);
            text += "\r\n";
            lua_pop(state, 1);
        }
        break;
    }
    default:
        // nil, functions, userdata and the like have no text: name the type.
        text += lua_typename(state, type);
        text += "\r\n";
        break;
    }
    return 0;
}

// One call from the game into a script, within its budget; the host's own work afterwards (reporting
// the error) runs no script code and needs none. False, reported under label, when it fails.
bool CallIntoScript(
    lua_State* state, int (*function)(lua_State*), void* data, const std::string& label, bool reportError = true)
{
    ScriptCallBudget::Arm(state);
    const int top = lua_gettop(state);
    const int status = ProtectedCall(state, function, data);
    if (status == LUA_ERRMEM)
        ScriptCallBudget::NameRefusal(state);
    ScriptCallBudget::Disarm(state);
    const bool called = status == LUA_OK;
    if (!called && reportError)
        Scripting::ReportError(label, state);
    else if (!called)
        lua_settop(state, top);
    return called;
}

const char* const kErrorMarker = "   ###error###    ";

}  // namespace

namespace Script {

void SetClassRegistrar(ClassRegistrar registrar) { g_registerClasses = registrar; }

bool Initialize()
{
    ShutDown();
    lua_State* state = OpenState();
    if (!state) {
        Log().Error(L"[Script::Initialize] Failed to open LUA context - Scripting not availble");
        return false;
    }
    g_host.main = state;
    g_host.current = state;
    g_host.slotHandles.Init();
    return true;
}

void ShutDown()
{
    if (!g_host.main)
        return;
    Scripting::RestoreContext();
    for (int handle = 0; handle < Scripting::kContextCount; ++handle)
        Scripting::FreeContext(handle);
    ScriptGlobals::Clear();
    ScriptAllocator::CloseState(g_host.current);
    g_host.main = nullptr;
    g_host.current = nullptr;
    int zombies = 0;
    for (int handle = 0; handle < Scripting::kSlotCount; ++handle) {
        if (g_host.slots[handle].Flags != 0) {
            Scripting::UnloadScript(handle);
            ++zombies;
        }
    }
    if (zombies != 0)
        Log().Warning(L"[Script::ShutDown] %i Zombies detected. Scripts may still be in use.", zombies);
    g_host.characterScripts.clear();
}

lua_State* MainState() { return g_host.main; }
lua_State* CurrentState() { return g_host.current; }

}  // namespace Script

namespace Scripting {

int LoadScript(const std::wstring& path)
{
    cFileManager& files = cFileManager::Instance();
    iFile* file = files.Open(path);
    if (!file)
        return -1;
    const int handle = StoreScript(file, path, true);
    files.Close(file);
    return handle;
}

int LoadScript(const std::wstring& packageName, const std::wstring& memberName, bool sized)
{
    cFileManager& files = cFileManager::Instance();
    iFile* file = files.Open(packageName, memberName);
    if (!file)
        return -1;
    const int handle = StoreScript(file, memberName, sized);
    files.Close(file);
    return handle;
}

void UnloadScript(int handle)
{
    ScriptSlot* slot = SlotInUse(handle);
    if (!slot)
        return;
    slot->Flags = 0;
    g_host.slotHandles.Push(handle);
}

bool RunScript(const std::string& label, int handle)
{
    ScriptSlot* slot = SlotInUse(handle);
    lua_State* state = g_host.current;
    if (!slot || !state)
        return false;
    return CallIntoScript(state, RunSlot, slot, label);
}

bool CallFunction(const std::string& label, const std::string& functionName, bool reportError)
{
    lua_State* state = g_host.current;
    if (!state)
        return false;
    return CallIntoScript(
        state, CallGlobal, const_cast<std::string*>(&functionName), label + functionName, reportError);
}

int AllocateContext()
{
    const int handle = g_host.contextHandles.Peek();
    if (handle < 0) {
        Log().Error(L"[Scripting::AllocateContext] Unable to allocate private context - out of handles.error after "
                    L"FreeContextIndex");
        return -1;
    }
    lua_State* state = OpenState();
    if (!state) {
        Log().Error(L"[Scripting::AllocateContext] Unable to allocate private context - failed to allocate context. "
                    L"error after lua_open()");
        return -1;
    }
    ScriptGlobals::PushAll(state);
    g_host.contexts[handle] = state;
    g_host.contextHandles.Pop();
    return handle;
}

void FreeContext(int handle)
{
    if (!IsContextHandle(handle) || !g_host.contexts[handle])
        return;
    if (g_host.selectedContext == handle)
        RestoreContext();
    ScriptAllocator::CloseState(g_host.contexts[handle]);
    g_host.contexts[handle] = nullptr;
    g_host.contextHandles.Push(handle);
}

bool SelectContext(int handle)
{
    if (!IsContextHandle(handle) || !g_host.contexts[handle] || g_host.selectedContext != -1)
        return false;
    g_host.saved = g_host.current;
    g_host.current = g_host.contexts[handle];
    g_host.selectedContext = handle;
    return true;
}

bool RestoreContext()
{
    if (g_host.selectedContext == -1)
        return false;
    g_host.current = g_host.saved;
    g_host.saved = nullptr;
    g_host.selectedContext = -1;
    return true;
}

void ReportError(const std::string& label, lua_State* state)
{
    if (!state)
        return;
    const int type = lua_type(state, -1);
    std::string text = label + kErrorMarker;
    if (type == LUA_TNONE) {
        text += lua_typename(state, type);
        text += "\r\n";
    } else {
        // Reading the value can raise (a number's text is a new string, which may run a raising __gc):
        // then only its type is named.
        lua_pushcfunction(state, DescribeValue);
        lua_pushlightuserdata(state, &text);
        lua_pushvalue(state, -3);
        if (lua_pcall(state, 2, 0, 0) != LUA_OK) {
            lua_pop(state, 1);
            text = label + kErrorMarker + lua_typename(state, type) + "\r\n";
        }
        lua_pop(state, 1);
    }
    Log().Message(L"%ls", plat::Utf8ToWide(text).c_str());
}

int GetScriptById(const std::wstring& id)
{
    auto cached = g_host.characterScripts.find(id);
    if (cached != g_host.characterScripts.end())
        return cached->second;
    const int handle = LoadScript(L"data/script/person/" + id + L".lua");
    g_host.characterScripts[id] = handle;
    if (handle == -1)
        Log().Warning(L"[Scripting::GetScriptById] Character script for \"%ls\" not found.", id.c_str());
    return handle;
}

bool SetScriptText(int handle, const char* text)
{
    ScriptSlot* slot = SlotInUse(handle);
    if (!slot || !text)
        return false;
    const std::size_t length = std::strlen(text);
    slot->Flags = ScriptSlot::kInUse;
    slot->Length = static_cast<int>(length);
    slot->Buffer.assign(text, text + length + 1);
    return true;
}

const char* GetScriptText(int handle)
{
    const ScriptSlot* slot = SlotInUse(handle);
    if (!slot || (slot->Flags & ScriptSlot::kSized))
        return nullptr;
    return slot->Buffer.data();
}

}  // namespace Scripting
