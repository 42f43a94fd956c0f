// Lua states whose memory is capped and whose userdata payloads are aligned for any type: an
// allocation past the cap is refused, which Lua turns into a catchable "not enough memory" error
// (after a full collection), so a script cannot take the machine's memory. Lua itself places a
// userdata payload 8 bytes past a 16-byte boundary; C++ objects built there (the script classes)
// may need 16.
//
// The allocator also tells a state's count hook (the call budget) about work that instructions do not
// show: after every kWorkBeforeCheck bytes allocated, a refused allocation (each follows a full
// collection) or a new large block, the hook runs at the next instruction.
#pragma once

#include <cstddef>

struct lua_State;

namespace ScriptAllocator {

// Bytes one state may hold; a level's scripts use well under a megabyte.
constexpr std::size_t kMemoryCap = std::size_t {64} << 20;
// Alignment of every userdata payload.
constexpr std::size_t kUserdataAlignment = 16;
// Bytes allocated (and so copied, and collected in step) after which the hook runs.
constexpr std::size_t kWorkBeforeCheck = std::size_t {1} << 20;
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
// Counts the state's allocation work from zero again (after the hook has looked).
void ResetWork(lua_State* state);

}  // namespace ScriptAllocator
