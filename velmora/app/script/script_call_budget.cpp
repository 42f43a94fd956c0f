#include "app/script/script_call_budget.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include <lua.hpp>

#include "app/script/script_allocator.h"

namespace {

constexpr int kHookMask = LUA_MASKCOUNT | LUA_MASKCALL;

std::chrono::nanoseconds WallClock() { return std::chrono::steady_clock::now().time_since_epoch(); }

std::chrono::nanoseconds ProcessorClock()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

ScriptCallBudget::Clock g_wallClock = WallClock;
ScriptCallBudget::Clock g_processorClock = ProcessorClock;
std::uint64_t g_callNumber = 0;

enum class Exceeded { Nothing, Instructions, Time };

// The budget of one armed call.
struct Call {
    lua_State* state = nullptr;
    // Calls armed on the same state inside this one.
    int depth = 0;
    std::chrono::nanoseconds wallStart {};
    std::chrono::nanoseconds processorStart {};
    // The wall clock before which the call cannot have used its processor time (the processor time runs
    // no faster than the wall clock), so the processor clock need not be read.
    std::chrono::nanoseconds wallNextLook {};
    long long instructionsLeft = ScriptCallBudget::kInstructionBudget;
    // The count the budget last set the hook to.
    int interval = ScriptCallBudget::kCheckInterval;
    Exceeded exceeded = Exceeded::Nothing;
    // The budget's error has been raised: from then on the allocator gives memory again, for the error
    // and the unwinding.
    bool raised = false;
};

// Armed calls, innermost last (one but for a script calling the game calling another state's script).
std::vector<Call> g_calls;

Call* Find(lua_State* state)
{
    for (auto call = g_calls.rbegin(); call != g_calls.rend(); ++call)
        if (call->state == state)
            return &*call;
    return nullptr;
}

bool OverTime(Call& call)
{
    // The wall clock is cheap to read and never behind the processor clock.
    const std::chrono::nanoseconds wall = g_wallClock();
    if (wall < call.wallNextLook)
        return false;
    const std::chrono::nanoseconds used = g_processorClock() - call.processorStart;
    if (used >= ScriptCallBudget::kTimeLimit)
        return true;
    call.wallNextLook = wall + (ScriptCallBudget::kTimeLimit - used);
    return false;
}

void Check(lua_State* state, lua_Debug* event);

// Pushes the message of the budget that the call ran out of.
void PushMessage(lua_State* state, const Call& call)
{
    if (call.exceeded == Exceeded::Instructions)
        lua_pushfstring(
            state, "instruction budget of %d exceeded", static_cast<int>(ScriptCallBudget::kInstructionBudget));
    else
        lua_pushfstring(state, "time limit of %d ms exceeded", static_cast<int>(ScriptCallBudget::kTimeLimit.count()));
}

// Raises the call's budget error (a longjmp: it does not return), placed at the function at that stack
// level; every later check raises it again.
void Raise(lua_State* state, Call& call, int level)
{
    call.raised = true;
    lua_sethook(state, Check, kHookMask, 1);
    luaL_where(state, level);
    PushMessage(state, call);
    lua_concat(state, 2);
    lua_error(state);
}

void Check(lua_State* state, lua_Debug* event)
{
    // Before the instruction or call can use a new string as a key.
    ScriptAllocator::Settle(state);
    Call* call = Find(state);
    if (!call)
        return;
    // An instruction's error names its line; a call's, the line that calls.
    const int level = event->event == LUA_HOOKCOUNT ? 0 : 1;
    if (call->exceeded != Exceeded::Nothing)
        return Raise(state, *call, level);
    if (event->event == LUA_HOOKCOUNT) {
        // The count the event fired at: the allocator sets it to one, to be looked at once, without
        // telling the call (the instructions before that are not counted).
        call->instructionsLeft -= lua_gethookcount(state);
        if (call->instructionsLeft <= 0)
            call->exceeded = Exceeded::Instructions;
    }
    if (call->exceeded == Exceeded::Nothing && OverTime(*call))
        call->exceeded = Exceeded::Time;
    if (call->exceeded != Exceeded::Nothing)
        return Raise(state, *call, level);
    const long long interval = ScriptAllocator::HoldsLargeBlocks(state) ? 1 : ScriptCallBudget::kCheckInterval;
    const int next = static_cast<int>(std::max(1LL, std::min(interval, call->instructionsLeft)));
    // A count event always resets the countdown; the allocator may have shortened it to one.
    if (event->event == LUA_HOOKCOUNT || next != call->interval) {
        call->interval = next;
        lua_sethook(state, Check, kHookMask, next);
    }
}

// The allocator's question (ScriptAllocator::OverBudget): true from the moment the call is past its
// budget until its error has been raised. The hook is made to run at the next instruction, to raise it.
bool OverBudgetForAllocation(lua_State* state)
{
    Call* call = Find(state);
    if (!call || call->raised)
        return false;
    if (call->exceeded == Exceeded::Nothing && OverTime(*call))
        call->exceeded = Exceeded::Time;
    if (call->exceeded == Exceeded::Nothing)
        return false;
    lua_sethook(state, Check, kHookMask, 1);
    return true;
}

// Pushes the message of the Call behind argument 1 (inside a protected call).
int PushMessageOf(lua_State* state)
{
    PushMessage(state, *static_cast<const Call*>(lua_touserdata(state, 1)));
    return 1;
}

}  // namespace

namespace ScriptCallBudget {

void SetClocks(Clock wall, Clock processor)
{
    g_wallClock = wall ? wall : WallClock;
    g_processorClock = processor ? processor : ProcessorClock;
}

void Arm(lua_State* state)
{
    if (Call* call = Find(state); call && call == &g_calls.back()) {
        ++call->depth;
        return;
    }
    if (g_calls.empty())
        ++g_callNumber;
    Call call;
    call.state = state;
    call.wallStart = g_wallClock();
    call.processorStart = g_processorClock();
    call.wallNextLook = call.wallStart + kTimeLimit;
    g_calls.push_back(call);
    ScriptAllocator::BeginCall(state, OverBudgetForAllocation);
    lua_sethook(state, Check, kHookMask, kCheckInterval);
}

void Disarm(lua_State* state)
{
    if (g_calls.empty() || g_calls.back().state != state)
        return;
    if (g_calls.back().depth > 0) {
        --g_calls.back().depth;
        return;
    }
    g_calls.pop_back();
    ScriptAllocator::EndCall(state);
    if (Call* outer = Find(state))
        lua_sethook(state, Check, kHookMask, outer->exceeded != Exceeded::Nothing ? 1 : outer->interval);
    else
        lua_sethook(state, nullptr, 0, 0);
}

void NameRefusal(lua_State* state)
{
    Call* call = Find(state);
    if (!call || call->exceeded == Exceeded::Nothing)
        return;
    call->raised = true;
    lua_pop(state, 1);
    // Neither push allocates; when the message cannot be made, Lua's memory error takes its place.
    lua_pushcfunction(state, PushMessageOf);
    lua_pushlightuserdata(state, call);
    lua_pcall(state, 1, 1, 0);
}

void CheckTime(lua_State* state)
{
    Call* call = Find(state);
    if (!call)
        return;
    if (call->exceeded == Exceeded::Nothing && OverTime(*call))
        call->exceeded = Exceeded::Time;
    if (call->exceeded != Exceeded::Nothing)
        Raise(state, *call, 1);
}

std::uint64_t CallNumber() { return g_calls.empty() ? 0 : g_callNumber; }

}  // namespace ScriptCallBudget
