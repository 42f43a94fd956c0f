// Lua states whose memory is capped and whose userdata payloads are aligned for any type: an
// allocation past the cap, or of a block larger than kLargestBlock, is refused, which Lua turns into a
// catchable "not enough memory" error (after a full collection), so a script cannot take the machine's
// memory. Lua itself places a userdata payload 8 bytes past a 16-byte boundary; C++ objects built there
// (the script classes) may need 16. Each state's blocks also pass its hash guard (ScriptHashGuard).
//
// The allocator also watches the time of the call from the game that is running in the state (the
// call budget), for work that runs no instruction: interning strings, compiling, growing tables. Every
// kAllocationsBeforeCheck allocations or kWorkBeforeCheck bytes it asks the budget whether the call is
// past its time; from then on it refuses every allocation, without the full collection Lua runs after
// a refusal, so that Lua ends the work with an error at once. A refusal at the cap runs that collection
// once per call only. A new large block or a refusal makes the budget's hook run at the next instruction.
#pragma once

#include <cstddef>

struct lua_State;

namespace ScriptAllocator {

// Bytes one state may hold; a level's scripts hold some 220 KB. Work on the state's memory (copying its
// largest string, a full collection) grows with it: at this size one such step takes some tens of
// milliseconds.
constexpr std::size_t kMemoryCap = std::size_t {16} << 20;
// The largest block, and so the most memory one step of Lua's (a concatenation, a table's or the stack's
// growth, a library function's result) writes at once: fresh memory costs some nanoseconds a byte.
constexpr std::size_t kLargestBlock = (std::size_t {2} << 20) + (std::size_t {4} << 10);
// Alignment of every userdata payload.
constexpr std::size_t kUserdataAlignment = 16;
// Bytes allocated, or allocations made, after which the allocator asks whether the call is past its
// time: a new string interned among many alike, or a label compiled against many, takes some
// microseconds, so a few hundred of them stay far below a millisecond.
constexpr std::size_t kWorkBeforeCheck = std::size_t {64} << 10;
constexpr unsigned kAllocationsBeforeCheck = 256;
// A string of this size or more, or any block of kLargeBlock or more, makes single instructions costly:
// comparing two such strings (byte by byte, and once per NUL they hold), the length of such a table.
constexpr std::size_t kLargeString = std::size_t {4} << 10;
constexpr std::size_t kLargeBlock = std::size_t {256} << 10;

// A new state with the capped allocator and no libraries; null when it cannot be made.
lua_State* NewState(std::size_t cap = kMemoryCap);
// Closes a state made by NewState and frees its bookkeeping.
void CloseState(lua_State* state);

// True while a state made by NewState holds a large block.
bool HoldsLargeBlocks(lua_State* state);

// The hash guard (ScriptHashGuard) of a state made by NewState: looks at the strings made since the
// last allocation (the call budget's hook does so before every instruction it sees); a compile of text
// begins and ends (around lua_load).
void Settle(lua_State* state);
void BeginCompile(lua_State* state);
void EndCompile(lua_State* state);

// Answers whether the call running in the state is past its budget (it must not raise an error); once
// it has answered true, it is asked again at every allocation, which is refused until it answers false.
using OverBudget = bool (*)(lua_State* state);
// A call from the game begins in the state (calls may nest): allocations are weighed with overBudget.
void BeginCall(lua_State* state, OverBudget overBudget);
// The call that BeginCall began ends; after the outermost, the collector runs again if a refusal
// stopped it.
void EndCall(lua_State* state);

}  // namespace ScriptAllocator
