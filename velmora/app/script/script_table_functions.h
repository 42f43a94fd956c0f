// table.insert, table.remove and table.sort as level scripts get them: Lua 5.2's, with the same
// arguments, results and errors, built here so that no loop inside them outlasts the call's time
// limit. Each reads a table's length once (a __len metamethod could answer differently to a second
// reading), every loop checks the time, and the sort is a heap sort: n log n comparisons whatever the
// order of the elements (Lua's own quicksort takes n squared on an order built against it), an order
// of equal elements that is not Lua's (neither is stable), and no "invalid order function" error.
#pragma once

struct lua_State;

namespace ScriptTableFunctions {

// The longest array table.sort sorts: a few million comparisons.
constexpr long long kMaxSortLength = 1 << 17;

// Replaces insert, remove and sort in the table library. Lua calls that can raise: run it inside a
// protected call.
void Install(lua_State* state);

}  // namespace ScriptTableFunctions
