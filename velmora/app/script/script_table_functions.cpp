#include "app/script/script_table_functions.h"

#include <lua.hpp>

#include "app/script/script_allocator.h"
#include "app/script/script_call_budget.h"

// No function here keeps a C++ object with a destructor across a Lua call: Lua raises with longjmp.

namespace {

// Rounds of a plain loop (two raw table accesses each) between two looks at the time.
constexpr unsigned kRoundsPerCheck = 4096;

// The table's length as the library reads it: luaL_len, once.
int Length(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    return luaL_len(state, 1);
}

// t[to] = t[from], raw.
void Move(lua_State* state, long long from, long long to)
{
    lua_rawgeti(state, 1, static_cast<int>(from));
    lua_rawseti(state, 1, static_cast<int>(to));
}

int Insert(lua_State* state)
{
    const long long end = static_cast<long long>(Length(state)) + 1;
    long long position = end;
    switch (lua_gettop(state)) {
    case 2: break;
    case 3: {
        position = luaL_checkint(state, 2);
        luaL_argcheck(state, 1 <= position && position <= end, 2, "position out of bounds");
        unsigned rounds = 0;
        for (long long i = end; i > position; --i) {
            if (++rounds % kRoundsPerCheck == 0)
                ScriptCallBudget::CheckTime(state);
            Move(state, i - 1, i);
        }
        break;
    }
    default: return luaL_error(state, "wrong number of arguments to 'insert'");
    }
    lua_rawseti(state, 1, static_cast<int>(position));
    return 0;
}

int Remove(lua_State* state)
{
    const long long size = Length(state);
    long long position = luaL_optint(state, 2, static_cast<int>(size));
    if (position != size)
        luaL_argcheck(state, 1 <= position && position <= size + 1, 1, "position out of bounds");
    lua_rawgeti(state, 1, static_cast<int>(position));
    unsigned rounds = 0;
    for (; position < size; ++position) {
        if (++rounds % kRoundsPerCheck == 0)
            ScriptCallBudget::CheckTime(state);
        Move(state, position + 1, position);
    }
    lua_pushnil(state);
    lua_rawseti(state, 1, static_cast<int>(position));
    return 1;
}

// A heap sort of t[1..n] (argument 1) by the comparison in argument 2 (nil: Lua's <).
struct Sort {
    lua_State* state;
    // Comparisons between two looks at the time: one while the state holds a large block (two long
    // strings take long to compare), else many.
    unsigned comparisonsPerCheck;
    unsigned comparisons = 0;

    // t[a] < t[b].
    bool Less(long long a, long long b)
    {
        if (++comparisons % comparisonsPerCheck == 0)
            ScriptCallBudget::CheckTime(state);
        const bool byFunction = !lua_isnil(state, 2);
        if (byFunction)
            lua_pushvalue(state, 2);
        lua_rawgeti(state, 1, static_cast<int>(a));
        lua_rawgeti(state, 1, static_cast<int>(b));
        bool less = false;
        if (byFunction) {
            lua_call(state, 2, 1);
            less = lua_toboolean(state, -1) != 0;
            lua_pop(state, 1);
        } else {
            less = lua_compare(state, -2, -1, LUA_OPLT) != 0;
            lua_pop(state, 2);
        }
        return less;
    }

    void Swap(long long a, long long b)
    {
        lua_rawgeti(state, 1, static_cast<int>(a));
        lua_rawgeti(state, 1, static_cast<int>(b));
        lua_rawseti(state, 1, static_cast<int>(a));
        lua_rawseti(state, 1, static_cast<int>(b));
    }

    // Moves t[root] down the heap t[1..end] until neither child is greater.
    void SiftDown(long long root, long long end)
    {
        for (long long child = 2 * root; child <= end; child = 2 * root) {
            if (child < end && Less(child, child + 1))
                ++child;
            if (!Less(root, child))
                return;
            Swap(root, child);
            root = child;
        }
    }

    void Run(long long n)
    {
        for (long long root = n / 2; root >= 1; --root)
            SiftDown(root, n);
        for (long long end = n; end > 1; --end) {
            Swap(1, end);
            SiftDown(1, end - 1);
        }
    }
};

int SortTable(lua_State* state)
{
    const long long n = Length(state);
    if (n > ScriptTableFunctions::kMaxSortLength)
        return luaL_error(
            state, "table.sort of more than %d elements", static_cast<int>(ScriptTableFunctions::kMaxSortLength));
    if (!lua_isnoneornil(state, 2)) {
        luaL_checktype(state, 2, LUA_TFUNCTION);
        // A C function called in a loop on the script's behalf would run no instruction between calls.
        luaL_argcheck(state, !lua_iscfunction(state, 2), 2, "a Lua function expected, not a library function");
    }
    lua_settop(state, 2);
    Sort sort {state, ScriptAllocator::HoldsLargeBlocks(state) ? 1u : 256u};
    sort.Run(n);
    return 0;
}

}  // namespace

namespace ScriptTableFunctions {

void Install(lua_State* state)
{
    static const luaL_Reg kFunctions[] = {
        {"insert", Insert},
        {"remove", Remove},
        {"sort", SortTable},
    };
    lua_getglobal(state, LUA_TABLIBNAME);
    for (const luaL_Reg& function : kFunctions) {
        lua_pushcfunction(state, function.func);
        lua_setfield(state, -2, function.name);
    }
    lua_pop(state, 1);
}

}  // namespace ScriptTableFunctions
