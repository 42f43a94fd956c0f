// Lua states whose memory is capped and whose userdata payloads are aligned for any type: an
// allocation past the cap is refused, which Lua turns into a catchable "not enough memory" error
// (after a full collection), so a script cannot take the machine's memory. Lua itself places a
// userdata payload 8 bytes past a 16-byte boundary; C++ objects built there (the script classes)
// may need 16.
#pragma once

#include <cstddef>

struct lua_State;

namespace ScriptAllocator {

// Bytes one state may hold; a level's scripts use well under a megabyte.
constexpr std::size_t kMemoryCap = std::size_t {64} << 20;
// Alignment of every userdata payload.
constexpr std::size_t kUserdataAlignment = 16;

// A new state with the capped allocator and no libraries; null when it cannot be made.
lua_State* NewState(std::size_t cap = kMemoryCap);
// Closes a state made by NewState and frees its bookkeeping.
void CloseState(lua_State* state);

}  // namespace ScriptAllocator
