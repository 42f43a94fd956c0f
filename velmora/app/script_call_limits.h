// Bounds on the library functions whose one call could run for seconds or hours inside C, where the
// instruction budget never looks: string.rep by the size of its result, string.find, match, gmatch
// and gsub by the matching steps their search takes (counted before it runs), table.sort by the
// length of its array. string.format needs none: Lua refuses widths and precisions of more than two
// digits.
#pragma once

#include <cstddef>
#include <cstdint>

struct lua_State;

namespace ScriptCallLimits {

// The largest string string.rep makes; far below the state's memory cap.
constexpr std::size_t kMaxRepeatBytes = std::size_t {16} << 20;
// Matching steps one call may take: some tens of milliseconds.
constexpr std::uint64_t kMaxMatchSteps = 10'000'000;
// Bytes a plain search may compare (it runs on memchr and memcmp, far faster per byte).
constexpr std::uint64_t kMaxPlainCompares = 64 * kMaxMatchSteps;
// The longest array table.sort sorts: a few million comparisons.
constexpr long long kMaxSortLength = 1 << 17;

// Replaces those functions in the string and table libraries (globals) with bounded ones. A call over
// its bound raises a Lua error before any work; within it, Lua's own function runs.
void Install(lua_State* state);

}  // namespace ScriptCallLimits
