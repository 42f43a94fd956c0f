// Keys made to share one hash make every lookup walk them all, and a table's growth, which puts every
// key in again, take time quadratic in their number inside one instruction; likewise the string table,
// which compares each new string with every string of its hash. Lua 5.2 makes such keys easy: it hashes
// a string from at most 32 of its bytes (every second byte from 32 bytes on, fewer for longer ones) and
// many numbers alike. The guard watches the blocks a state's allocator hands out:
//  - a table part of more than kMaxTableNodes keys is refused (numbers that share a hash);
//  - strings of 32 to 40 bytes (interned) are counted by hash, and while more than kMaxAlikeStrings
//    share one, no new one is made;
//  - a longer string gets, before it is first used as a key, a hash that depends on all its bytes and on
//    a secret of the process: Lua computes a long string's hash when it is first used as a key, from
//    the value its hash field holds, which the guard sets to a keyed digest of the content.
// The guard reads and writes Lua's own string header (length, hash, whether a long string has its
// hash) and needs the size of a table node: both are measured once on a throwaway state, and a measure
// whose layout does not match is left off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace ScriptHashGuard {

// The most keys of a table's hash part: growing it puts every key in again, some 4096^2 / 2 key
// comparisons when all share a hash (some ten milliseconds). Level scripts keep some hundreds.
constexpr std::size_t kMaxTableNodes = std::size_t {1} << 13;
// The most strings of 32 to 40 bytes that may share one hash (counted by the hash's low 16 bits):
// a lookup walks at most so many. Strings of a script share a hash by chance some few at a time.
constexpr unsigned kMaxAlikeStrings = 256;

// The guard's bits in a block's mark, which the allocator keeps with the block.
constexpr std::size_t kCountedString = 2;
constexpr std::size_t kUnseededString = 4;
constexpr std::size_t kCompiledString = 8;

// The bookkeeping of one state. MarkOf gives the mark word the allocator keeps with a block.
class Guard {
public:
    using MarkOf = std::size_t& (*)(void* block);
    explicit Guard(MarkOf markOf);

    // False when a new block of that kind (Lua's osize for a new block) and size must be refused.
    bool MayAllocate(int kind, std::size_t size) const;
    // A new block handed out; sets the guard's bits of its mark. True for a long string (a hook at the
    // next instruction settles it before it can be used as a key).
    bool Allocated(void* block, int kind, std::size_t size);
    // A block about to be freed, with its mark.
    void Freed(void* block, std::size_t mark);
    // Looks at the strings made since the last look, whose content Lua has written by now: counts the
    // short ones and seeds the long ones.
    void Settle();
    // A compile begins or ends: the compiler uses the strings it makes as keys of its own tables at
    // once; they are seeded when it is done, when those tables are no longer used. EndAllCompiles ends
    // any the caller missed (an error past it). Every compile must be marked so: a long string of text
    // compiled otherwise keeps Lua's own hash, which a string of the same content made later does not
    // share (the sandbox's load, loadstring, loadfile and dofile, and the host's scripts, are marked).
    void BeginCompile();
    void EndCompile();
    void EndAllCompiles();

private:
    MarkOf m_markOf;
    int m_compiling = 0;
    void* m_newShort = nullptr;
    // Counted strings by the low 16 bits of their hash.
    std::vector<std::uint32_t> m_alike;
    std::size_t m_crowdedHashes = 0;
    std::unordered_set<void*> m_unseeded;
};

}  // namespace ScriptHashGuard
