// Bounds on the library functions whose one call could run for seconds or hours inside C, where the
// instruction budget never looks: string.rep by the size of its result and its count, string.find,
// match, gmatch and gsub by the matching steps their search takes (counted before it runs),
// table.sort by the length of its array, load and loadstring by the size of the text they compile. string.format needs
// none: Lua refuses widths and precisions of more than two digits.
#pragma once

#include <cstddef>
#include <cstdint>

struct lua_State;

namespace ScriptCallLimits {

// The largest string string.rep makes, and the most copies it makes (even of nothing); far below the
// state's memory cap.
constexpr std::size_t kMaxRepeatBytes = std::size_t {16} << 20;
// The longest text load and loadstring compile, given whole or by a reader function; the compiler
// takes some tens of milliseconds for it.
constexpr std::size_t kMaxChunkBytes = std::size_t {1} << 20;
// Matching steps one call may take: some milliseconds; ordinary patterns take a few steps per byte.
constexpr std::uint64_t kMaxMatchSteps = 2'000'000;
// Bytes a plain search may compare (it runs on memchr and memcmp, far faster per byte).
constexpr std::uint64_t kMaxPlainCompares = 64 * kMaxMatchSteps;
// The longest array table.sort sorts: a few million comparisons.
constexpr long long kMaxSortLength = 1 << 17;

// Replaces those functions (globals and in the string and table libraries) with bounded ones. A call over
// its bound raises a Lua error before any work; within it, Lua's own function runs.
void Install(lua_State* state);

}  // namespace ScriptCallLimits
