#include "app/script_allocator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <lua.hpp>

#include "app/log.h"

namespace {

// Every block starts with a header whose last word holds the distance from the malloc'd base to the
// pointer Lua gets; a userdata block is shifted further so that its payload, which Lua places a fixed
// distance after the block's start, lands on kUserdataAlignment.
constexpr std::size_t kHeader = 16;
// malloc's blocks are aligned for max_align_t, so a shift measured once holds for every block.
static_assert(alignof(std::max_align_t) >= ScriptAllocator::kUserdataAlignment);
static_assert(kHeader % ScriptAllocator::kUserdataAlignment == 0);

struct Budget {
    std::size_t used = 0;
    std::size_t cap = 0;
    std::size_t userdataShift = 0;
    // The last userdata block handed out (to measure where Lua puts the payload).
    const void* lastUserdata = nullptr;
};

std::size_t OffsetOf(const void* block)
{
    std::size_t offset = 0;
    std::memcpy(&offset, static_cast<const char*>(block) - sizeof offset, sizeof offset);
    return offset;
}

void* Place(void* base, std::size_t offset)
{
    char* block = static_cast<char*>(base) + offset;
    std::memcpy(block - sizeof offset, &offset, sizeof offset);
    return block;
}

// lua_Alloc: osize is the object's type when ptr is null (Lua 5.2).
void* Allocate(void* data, void* ptr, std::size_t osize, std::size_t nsize)
{
    Budget& budget = *static_cast<Budget*>(data);
    if (!ptr) {
        const int kind = static_cast<int>(osize);
        if (nsize == 0)
            return nullptr;
        if (nsize > budget.cap - budget.used)
            return nullptr;
        const std::size_t offset = kHeader + (kind == LUA_TUSERDATA ? budget.userdataShift : 0);
        void* base = std::malloc(nsize + offset);
        if (!base)
            return nullptr;
        budget.used += nsize;
        void* block = Place(base, offset);
        if (kind == LUA_TUSERDATA)
            budget.lastUserdata = block;
        return block;
    }
    const std::size_t offset = OffsetOf(ptr);
    void* base = static_cast<char*>(ptr) - offset;
    if (nsize == 0) {
        std::free(base);
        budget.used -= osize;
        return nullptr;
    }
    if (nsize > osize && nsize - osize > budget.cap - budget.used)
        return nullptr;
    void* moved = std::realloc(base, nsize + offset);
    if (!moved && nsize > osize)
        return nullptr;
    // Lua relies on a shrinking block never failing: when realloc fails, the old block stays in use.
    budget.used = budget.used - osize + nsize;
    return moved ? static_cast<char*>(moved) + offset : ptr;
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

}  // namespace

namespace ScriptAllocator {

lua_State* NewState(std::size_t cap)
{
    static const std::size_t userdataShift = MeasureUserdataShift();
    auto* budget = new Budget;
    budget->cap = cap;
    budget->userdataShift = userdataShift;
    lua_State* state = lua_newstate(Allocate, budget);
    if (!state)
        delete budget;
    else
        lua_atpanic(state, Panic);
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

}  // namespace ScriptAllocator
