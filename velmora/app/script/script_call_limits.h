// Bounds on the library functions whose one call could run for seconds or hours inside C, where the
// call budget's hook never looks: string.rep by the size of its result and its count, string.find,
// match, gmatch and gsub by the matching steps their search takes (counted before it runs), gsub also
// by the bytes of replacement string it copies, string.format by its items and the bytes it quotes,
// load and loadstring by the size of the text they compile (the compiler checks each label against the
// labels and gotos before it, which takes time quadratic in the text). Each bound is decided on the
// arguments exactly as the library reads them (string.rep's count as a 32-bit int, gsub's as an
// unsigned size). load's reader and gsub's replacement function must be Lua functions: a C function
// called in a loop on the script's behalf would run no instruction between calls. A gsub replacement
// table is looked up through a function of the game's, so that the budget looks at every lookup (one
// may pass through a chain of __index tables).
#pragma once

#include <cstddef>
#include <cstdint>

struct lua_State;

namespace ScriptCallLimits {

// The largest string string.rep makes, far below the state's memory cap, and the most pieces it copies
// one at a time (each copy of the string, and of a separator that is not empty): some tens of
// milliseconds.
constexpr std::size_t kMaxRepeatBytes = std::size_t {2} << 20;
constexpr std::size_t kMaxRepeatPieces = std::size_t {1} << 20;
// The longest text a script compiles (load and loadstring, given whole or by a reader function,
// loadfile and dofile) and the largest script file the game runs: the compiler checks each label against
// the labels and gotos before it, some 45 ms for the worst such text. The level scripts' shared file is
// some 30 KB.
constexpr std::size_t kMaxChunkBytes = std::size_t {64} << 10;
// Matching steps one call may take: some milliseconds; ordinary patterns take a few steps per byte.
constexpr std::uint64_t kMaxMatchSteps = 2'000'000;
// Bytes a plain search may compare (it runs on memchr and memcmp, far faster per byte).
constexpr std::uint64_t kMaxPlainCompares = 64 * kMaxMatchSteps;
// Bytes of replacement string gsub may copy in all (a byte or a capture at a time).
constexpr std::size_t kMaxReplacementBytes = std::size_t {1} << 20;
// Items one string.format may format (Lua itself refuses widths and precisions of more than two
// digits), and bytes its %q items may quote in all (a control byte is written by a printf of its own).
constexpr int kMaxFormatItems = 1000;
constexpr std::size_t kMaxQuotedBytes = std::size_t {256} << 10;

// Replaces those functions (globals and in the string library) with bounded ones. A call over
// its bound raises a Lua error before any work; within it, Lua's own function runs.
void Install(lua_State* state);

}  // namespace ScriptCallLimits
