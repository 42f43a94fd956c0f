#include "app/script/script_allocator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <lua.hpp>

#include "app/log.h"
#include "app/script/script_hash_guard.h"

namespace {

// Every block starts with a header whose last word holds the distance from the malloc'd base to the
// pointer Lua gets and whose word before it holds the block's mark (kLargeMark, and the hash guard's
// bits); a userdata block is shifted further so that its payload, which Lua places a fixed distance
// after the block's start, lands on kUserdataAlignment.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kLargeMark = 1;
// malloc's blocks are aligned for max_align_t, so a shift measured once holds for every block.
static_assert(alignof(std::max_align_t) >= ScriptAllocator::kUserdataAlignment);
static_assert(kHeader % ScriptAllocator::kUserdataAlignment == 0);

std::size_t& MarkOf(void* block) { return *reinterpret_cast<std::size_t*>(static_cast<char*>(block) - kHeader); }

struct Budget {
    std::size_t used = 0;
    std::size_t cap = 0;
    std::size_t userdataShift = 0;
    // The last userdata block handed out (to measure where Lua puts the payload).
    const void* lastUserdata = nullptr;
    // The state, once made; its count hook is told about work.
    lua_State* state = nullptr;
    std::size_t largeBlocks = 0;
    // The running call from the game (BeginCall), if any: nesting, its budget, the work since the budget
    // was last asked, and what its refusals have done.
    int calls = 0;
    ScriptAllocator::OverBudget overBudget = nullptr;
    std::size_t bytesSinceAsked = 0;
    unsigned allocationsSinceAsked = 0;
    bool overTime = false;
    bool collected = false;
    bool collectorStopped = false;
    ScriptHashGuard::Guard guard {MarkOf};
};

std::size_t OffsetOf(const void* block)
{
    std::size_t offset = 0;
    std::memcpy(&offset, static_cast<const char*>(block) - sizeof offset, sizeof offset);
    return offset;
}

void* Place(void* base, std::size_t offset, bool large)
{
    char* block = static_cast<char*>(base) + offset;
    std::memcpy(block - sizeof offset, &offset, sizeof offset);
    MarkOf(block) = large ? kLargeMark : 0;
    return block;
}

// Makes the state's count hook, if one is set, run at the next instruction. lua_sethook only sets
// fields of the state, so it may be called from inside Lua's allocation.
void RequestCheck(const Budget& budget)
{
    lua_State* state = budget.state;
    if (!state || !(lua_gethookmask(state) & LUA_MASKCOUNT) || lua_gethookcount(state) == 1)
        return;
    lua_sethook(state, lua_gethook(state), lua_gethookmask(state), 1);
}

// A new large block makes the hook check at once (and then at every instruction).
void NoteAllocation(Budget& budget, bool large)
{
    if (!large)
        return;
    ++budget.largeBlocks;
    RequestCheck(budget);
}

// Lua runs a full collection after a refused allocation while its collector runs. lua_gc only sets a
// flag of the state for this option, so it may be called from inside Lua's allocation.
void StopCollector(Budget& budget)
{
    if (budget.collectorStopped || !budget.state)
        return;
    lua_gc(budget.state, LUA_GCSTOP, 0);
    budget.collectorStopped = true;
}

// True when an allocation of that many bytes must be refused because the running call is past its time:
// the budget is asked after enough work, and at every allocation once it has said so.
bool PastTime(Budget& budget, std::size_t bytes)
{
    if (!budget.overBudget)
        return false;
    budget.bytesSinceAsked += bytes;
    ++budget.allocationsSinceAsked;
    if (!budget.overTime && budget.allocationsSinceAsked < ScriptAllocator::kAllocationsBeforeCheck
        && budget.bytesSinceAsked < ScriptAllocator::kWorkBeforeCheck)
        return false;
    budget.bytesSinceAsked = 0;
    budget.allocationsSinceAsked = 0;
    budget.overTime = budget.overBudget(budget.state);
    if (budget.overTime)
        StopCollector(budget);
    return budget.overTime;
}

// An allocation past the cap. During a call only the first one is followed by Lua's full collection:
// a script that loops on failing allocations would pay one for each.
void* Refuse(Budget& budget)
{
    if (budget.overBudget) {
        if (budget.collected)
            StopCollector(budget);
        budget.collected = true;
    }
    RequestCheck(budget);
    return nullptr;
}

// lua_Alloc: osize is the object's type when ptr is null (Lua 5.2).
void* Allocate(void* data, void* ptr, std::size_t osize, std::size_t nsize)
{
    Budget& budget = *static_cast<Budget*>(data);
    // The strings made since the last allocation are written by now.
    budget.guard.Settle();
    if (!ptr) {
        const int kind = static_cast<int>(osize);
        if (nsize == 0)
            return nullptr;
        if (PastTime(budget, nsize))
            return nullptr;
        if (nsize > budget.cap - budget.used || nsize > ScriptAllocator::kLargestBlock
            || !budget.guard.MayAllocate(kind, nsize))
            return Refuse(budget);
        const std::size_t offset = kHeader + (kind == LUA_TUSERDATA ? budget.userdataShift : 0);
        void* base = std::malloc(nsize + offset);
        if (!base)
            return Refuse(budget);
        budget.used += nsize;
        // Short and long strings both carry LUA_TSTRING in their low bits.
        const bool large = nsize >= ScriptAllocator::kLargeBlock
            || ((kind & 0x0F) == LUA_TSTRING && nsize >= ScriptAllocator::kLargeString);
        void* block = Place(base, offset, large);
        if (kind == LUA_TUSERDATA)
            budget.lastUserdata = block;
        NoteAllocation(budget, large);
        // A long string is settled by the hook before the next instruction can make it a key.
        if (budget.guard.Allocated(block, kind, nsize))
            RequestCheck(budget);
        return block;
    }
    const std::size_t offset = OffsetOf(ptr);
    const bool wasLarge = (MarkOf(ptr) & kLargeMark) != 0;
    void* base = static_cast<char*>(ptr) - offset;
    if (nsize == 0) {
        budget.guard.Freed(ptr, MarkOf(ptr));
        std::free(base);
        budget.used -= osize;
        budget.largeBlocks -= wasLarge ? 1 : 0;
        return nullptr;
    }
    if (nsize > osize && PastTime(budget, nsize - osize))
        return nullptr;
    if (nsize > osize && (nsize - osize > budget.cap - budget.used || nsize > ScriptAllocator::kLargestBlock))
        return Refuse(budget);
    void* moved = std::realloc(base, nsize + offset);
    if (!moved && nsize > osize)
        return Refuse(budget);
    budget.used = budget.used - osize + nsize;
    // Lua relies on a shrinking block never failing: when realloc fails, the old block stays in use.
    if (!moved)
        return ptr;
    // Lua resizes vectors (tables, stacks, code), never strings.
    const bool large = nsize >= ScriptAllocator::kLargeBlock;
    budget.largeBlocks -= wasLarge ? 1 : 0;
    void* block = Place(moved, offset, large);
    NoteAllocation(budget, large);
    return block;
}

// An error outside any protected call: Lua aborts the process after this.
int Panic(lua_State* state)
{
    const char* message = lua_tostring(state, -1);
    Log().Error(L"[Script] unprotected Lua error: %s", message ? message : "(not a string)");
    return 0;
}

// How far a userdata block must be shifted so that its payload is aligned, measured once on a
// throwaway state.
std::size_t MeasureUserdataShift()
{
    Budget budget;
    budget.cap = ScriptAllocator::kMemoryCap;
    lua_State* state = lua_newstate(Allocate, &budget);
    if (!state)
        return 0;
    const auto payload = reinterpret_cast<std::uintptr_t>(lua_newuserdata(state, 1));
    const auto block = reinterpret_cast<std::uintptr_t>(budget.lastUserdata);
    lua_close(state);
    const std::size_t alignment = ScriptAllocator::kUserdataAlignment;
    return (alignment - (payload - block) % alignment) % alignment;
}

// The bookkeeping of a state made by NewState; null for any other state.
Budget* BudgetOf(lua_State* state)
{
    void* budget = nullptr;
    return lua_getallocf(state, &budget) == Allocate ? static_cast<Budget*>(budget) : nullptr;
}

// Makes the state's concatenation buffer (a protected call): its first allocation is a new vector of
// any size, which the hash guard could take for a table part.
int MakeConcatenationBuffer(lua_State* state)
{
    lua_pushliteral(state, "a");
    lua_pushliteral(state, "b");
    lua_concat(state, 2);
    return 0;
}

}  // namespace

namespace ScriptAllocator {

lua_State* NewState(std::size_t cap)
{
    static const std::size_t userdataShift = MeasureUserdataShift();
    auto* budget = new Budget;
    budget->cap = cap;
    budget->userdataShift = userdataShift;
    lua_State* state = lua_newstate(Allocate, budget);
    if (!state) {
        delete budget;
        return nullptr;
    }
    lua_atpanic(state, Panic);
    budget->state = state;
    lua_pushcfunction(state, MakeConcatenationBuffer);
    if (lua_pcall(state, 0, 0, 0) != LUA_OK)
        lua_pop(state, 1);
    return state;
}

void CloseState(lua_State* state)
{
    if (!state)
        return;
    void* budget = nullptr;
    lua_getallocf(state, &budget);
    lua_close(state);
    delete static_cast<Budget*>(budget);
}

bool HoldsLargeBlocks(lua_State* state)
{
    const Budget* budget = BudgetOf(state);
    return budget && budget->largeBlocks > 0;
}

void Settle(lua_State* state)
{
    if (Budget* budget = BudgetOf(state))
        budget->guard.Settle();
}

void BeginCompile(lua_State* state)
{
    if (Budget* budget = BudgetOf(state))
        budget->guard.BeginCompile();
}

void EndCompile(lua_State* state)
{
    if (Budget* budget = BudgetOf(state))
        budget->guard.EndCompile();
}

void BeginCall(lua_State* state, OverBudget overBudget)
{
    Budget* budget = BudgetOf(state);
    if (!budget || budget->calls++ > 0)
        return;
    budget->overBudget = overBudget;
    budget->bytesSinceAsked = 0;
    budget->allocationsSinceAsked = 0;
    budget->overTime = false;
    budget->collected = false;
}

void EndCall(lua_State* state)
{
    Budget* budget = BudgetOf(state);
    if (!budget || budget->calls == 0 || --budget->calls > 0)
        return;
    budget->overBudget = nullptr;
    budget->overTime = false;
    budget->guard.EndAllCompiles();
    if (budget->collectorStopped) {
        budget->collectorStopped = false;
        lua_gc(state, LUA_GCRESTART, 0);
    }
}

}  // namespace ScriptAllocator
