// The budget of one call from the game into a script: a number of Lua instructions and a time limit.
// A Lua hook checks both every kCheckInterval instructions (every instruction while the state holds a
// large block, whose comparisons or scans make one instruction costly), at every function call, C or
// Lua (so a library function that calls another in a loop is checked between the calls), and at the
// next instruction after the state's allocator reports a large block or a refusal; the allocator itself
// asks after every few hundred allocations, and refuses memory once the call is past its time (work
// inside C that allocates, such as compiling or interning strings, then ends at once). A call that runs
// out gets a Lua error naming the budget; from then on every check raises it again, so a script's own
// pcall cannot carry on.
//
// The time is the game thread's processor time since the call began, read once the call has run for
// the limit on the wall clock: on a loaded machine the wall clock also counts the time the thread
// waited for a processor, which the script did not spend.
#pragma once

#include <chrono>
#include <cstdint>

struct lua_State;

namespace ScriptCallBudget {

// Lua instructions one call may run; far above what a level's heaviest handler needs, low enough that
// an endless loop costs the game a fraction of a second.
constexpr long long kInstructionBudget = 50'000'000;
// Builds under a sanitizer run every call several times slower and allow it more time.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
constexpr bool kSanitizedBuild = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool kSanitizedBuild = false;
#endif
// Processor time one call may take; the shipped scripts' heaviest call takes some milliseconds (about
// 8 in a release build, 75 under the sanitizers).
constexpr std::chrono::milliseconds kTimeLimit {kSanitizedBuild ? 1000 : 250};
// Instructions between two checks while the state holds no large block.
constexpr int kCheckInterval = 1000;

// A clock reading, from any fixed origin.
using Clock = std::chrono::nanoseconds (*)();
// Replaces the wall and processor clocks (tests); null restores the real ones.
void SetClocks(Clock wall, Clock processor);

// Gives the state a full budget for the call that follows. A call made while the state's budget is
// armed (a script calling the game calling the script) shares the outer call's budget.
void Arm(lua_State* state);
// Ends the budget of the call that Arm began; the state runs without hook again after the outermost.
void Disarm(lua_State* state);

// After the armed call failed with a memory error: when its allocation was refused because the call
// had run out of its budget, the error value on top of the stack becomes the budget's message.
void NameRefusal(lua_State* state);

// Raises the budget's Lua error when the armed call is over its time (for loops inside C functions that
// run no instruction and call no function); nothing otherwise, or when no budget is armed.
void CheckTime(lua_State* state);

// A number that changes with every outermost Arm, while a call is armed (0 while none is): what happens
// during one call can be counted.
std::uint64_t CallNumber();

}  // namespace ScriptCallBudget
