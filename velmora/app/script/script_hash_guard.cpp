#include "app/script/script_hash_guard.h"

#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>

#include <lua.hpp>

#include "app/log.h"

namespace {

// Lua 5.2's string header: the next object, type, mark and "has hash" bytes, the hash, the length; the
// content follows it.
constexpr std::size_t kExtraAt = 10;
constexpr std::size_t kHashAt = 12;
constexpr std::size_t kLengthAt = 16;
constexpr std::size_t kStringHeader = 24;
// Lua allocates short and long strings alike, as LUA_TSTRING: strings of up to 40 bytes are short
// (interned); from 32 bytes on their hash leaves bytes out.
constexpr std::size_t kFirstPartlyHashed = 32;
constexpr std::size_t kLongestShort = 40;

std::uint32_t HashOf(const void* string)
{
    std::uint32_t hash = 0;
    std::memcpy(&hash, static_cast<const char*>(string) + kHashAt, sizeof hash);
    return hash;
}

void SetHash(void* string, std::uint32_t hash)
{
    std::memcpy(static_cast<char*>(string) + kHashAt, &hash, sizeof hash);
}

bool HasHash(const void* string) { return static_cast<const unsigned char*>(string)[kExtraAt] != 0; }

std::string_view ContentOf(const void* string)
{
    std::size_t length = 0;
    std::memcpy(&length, static_cast<const char*>(string) + kLengthAt, sizeof length);
    return {static_cast<const char*>(string) + kStringHeader, length};
}

// Lua 5.2's string hash: from seed and at most 32 of the bytes, the last first.
std::uint32_t LuaHash(std::string_view text, std::uint32_t seed)
{
    std::uint32_t hash = seed ^ static_cast<std::uint32_t>(text.size());
    const std::size_t step = (text.size() >> 5) + 1;
    for (std::size_t left = text.size(); left >= step; left -= step)
        hash ^= (hash << 5) + (hash >> 2) + static_cast<unsigned char>(text[left - 1]);
    return hash;
}

std::uint64_t Rotate(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

// SipHash-1-3 of the text under the process's secret key: one cannot make two texts share a digest
// without the key.
std::uint32_t Digest(std::string_view text, const std::uint64_t (&key)[2])
{
    std::uint64_t v0 = 0x736f6d6570736575ULL ^ key[0];
    std::uint64_t v1 = 0x646f72616e646f6dULL ^ key[1];
    std::uint64_t v2 = 0x6c7967656e657261ULL ^ key[0];
    std::uint64_t v3 = 0x7465646279746573ULL ^ key[1];
    const auto round = [&] {
        v0 += v1;
        v1 = Rotate(v1, 13) ^ v0;
        v0 = Rotate(v0, 32);
        v2 += v3;
        v3 = Rotate(v3, 16) ^ v2;
        v0 += v3;
        v3 = Rotate(v3, 21) ^ v0;
        v2 += v1;
        v1 = Rotate(v1, 17) ^ v2;
        v2 = Rotate(v2, 32);
    };
    const std::size_t whole = text.size() & ~std::size_t {7};
    for (std::size_t at = 0; at < whole; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        v3 ^= word;
        round();
        v0 ^= word;
    }
    std::uint64_t last = static_cast<std::uint64_t>(text.size()) << 56;
    for (std::size_t at = whole; at < text.size(); ++at)
        last |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[at])) << (8 * (at - whole));
    v3 ^= last;
    round();
    v0 ^= last;
    v2 ^= 0xff;
    round();
    round();
    round();
    const std::uint64_t digest = v0 ^ v1 ^ v2 ^ v3;
    return static_cast<std::uint32_t>(digest ^ (digest >> 32));
}

// What a throwaway state showed of Lua's layout, and the process's secret key.
struct Layout {
    std::size_t nodeSize = 0;
    bool strings = false;
    std::uint64_t key[2] = {0, 0};
};

// An allocator that remembers the last new block of each kind and the largest new vector.
struct Recorder {
    void* last[64] = {};
    std::size_t vectorSize = 0;
};

void* Record(void* data, void* ptr, std::size_t osize, std::size_t nsize)
{
    auto& recorder = *static_cast<Recorder*>(data);
    if (nsize == 0) {
        std::free(ptr);
        return nullptr;
    }
    void* block = std::realloc(ptr, nsize);
    if (!ptr && block && osize < 64) {
        recorder.last[osize] = block;
        if (osize == 0 && nsize > recorder.vectorSize)
            recorder.vectorSize = nsize;
    }
    return block;
}

// The size of a node: the largest new vector of a table made with room for n keys, n of them.
std::size_t MeasureNode(lua_State* state, Recorder& recorder, int keys)
{
    recorder.vectorSize = 0;
    lua_createtable(state, 0, keys);
    lua_pop(state, 1);
    return recorder.vectorSize % static_cast<std::size_t>(keys) == 0 ? recorder.vectorSize / keys : 0;
}

// A new string of the text on the stack; its block.
const void* MakeString(lua_State* state, Recorder& recorder, std::string_view text)
{
    recorder.last[LUA_TSTRING] = nullptr;
    lua_pushlstring(state, text.data(), text.size());
    const void* block = recorder.last[LUA_TSTRING];
    return block && ContentOf(block) == text ? block : nullptr;
}

// True when the header fields sit where the guard reads them: two short strings that differ in a byte
// the hash leaves out share a hash, one that differs in a byte it reads does not; a long string's hash
// field seeds the hash Lua gives it when it first becomes a key, and a string of the same content and
// seed is found by it.
bool StringFieldsMatch(lua_State* state, Recorder& recorder)
{
    std::string text(35, 'a');
    const void* first = MakeString(state, recorder, text);
    text[33] = 'b';
    const void* sharing = MakeString(state, recorder, text);
    text[33] = 'a';
    text[34] = 'b';
    const void* differing = MakeString(state, recorder, text);
    lua_pop(state, 3);
    if (!first || !sharing || !differing || HashOf(first) != HashOf(sharing) || HashOf(first) == HashOf(differing))
        return false;

    const std::string longText(100, 'c');
    constexpr std::uint32_t kSeed = 0x5eed1234;
    lua_newtable(state);
    void* key = const_cast<void*>(MakeString(state, recorder, longText));
    if (!key || HasHash(key)) {
        lua_pop(state, 2);
        return false;
    }
    SetHash(key, kSeed);
    lua_pushboolean(state, 1);
    lua_rawset(state, -3);
    const bool keyed = HasHash(key) && HashOf(key) == LuaHash(longText, kSeed);
    void* again = const_cast<void*>(MakeString(state, recorder, longText));
    if (again)
        SetHash(again, kSeed);
    lua_rawget(state, -2);
    const bool found = lua_toboolean(state, -1) != 0;
    lua_pop(state, 2);
    return keyed && again && found;
}

Layout Measure()
{
    Layout layout;
    std::random_device random;
    layout.key[0] = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    layout.key[1] = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    Recorder recorder;
    lua_State* state = lua_newstate(Record, &recorder);
    if (!state)
        return layout;
    const std::size_t node = MeasureNode(state, recorder, 1024);
    if (node != 0 && MeasureNode(state, recorder, 2048) == node)
        layout.nodeSize = node;
    layout.strings = StringFieldsMatch(state, recorder);
    lua_close(state);
    for (const auto& [matches, what] :
        {std::pair {layout.nodeSize != 0, L"tables"}, std::pair {layout.strings, L"strings"}})
        if (!matches)
            Log().Warning(L"[Script] this Lua's %ls are not laid out as the hash guard reads them: their keys hashed "
                          L"alike are not bounded",
                what);
    return layout;
}

const Layout& TheLayout()
{
    static const Layout layout = Measure();
    return layout;
}

// A short string block whose hash leaves bytes out.
bool PartlyHashed(int kind, std::size_t size)
{
    return kind == LUA_TSTRING && size >= kStringHeader + kFirstPartlyHashed + 1
        && size <= kStringHeader + kLongestShort + 1;
}

bool IsLongString(int kind, std::size_t size)
{
    return kind == LUA_TSTRING && size > kStringHeader + kLongestShort + 1;
}

}  // namespace

namespace ScriptHashGuard {

Guard::Guard(MarkOf markOf)
    : m_markOf(markOf)
    , m_alike(std::size_t {1} << 16)
{
}

bool Guard::MayAllocate(int kind, std::size_t size) const
{
    const Layout& layout = TheLayout();
    if (kind == 0 && layout.nodeSize != 0 && size % layout.nodeSize == 0 && size / layout.nodeSize > kMaxTableNodes)
        return false;
    return !(layout.strings && m_crowdedHashes > 0 && PartlyHashed(kind, size));
}

bool Guard::Allocated(void* block, int kind, std::size_t size)
{
    if (!TheLayout().strings)
        return false;
    if (PartlyHashed(kind, size)) {
        m_newShort = block;
        return false;
    }
    if (!IsLongString(kind, size))
        return false;
    m_markOf(block) |= kUnseededString | (m_compiling > 0 ? kCompiledString : 0);
    m_unseeded.insert(block);
    return true;
}

void Guard::Freed(void* block, std::size_t mark)
{
    if (block == m_newShort) {
        m_newShort = nullptr;
        return;
    }
    if (mark & kCountedString) {
        std::uint32_t& alike = m_alike[HashOf(block) & 0xFFFF];
        if (alike-- == kMaxAlikeStrings + 1)
            --m_crowdedHashes;
    }
    if (mark & kUnseededString)
        m_unseeded.erase(block);
}

void Guard::Settle()
{
    if (m_newShort) {
        if (++m_alike[HashOf(m_newShort) & 0xFFFF] == kMaxAlikeStrings + 1)
            ++m_crowdedHashes;
        m_markOf(m_newShort) |= kCountedString;
        m_newShort = nullptr;
    }
    const Layout& layout = TheLayout();
    for (auto string = m_unseeded.begin(); string != m_unseeded.end();) {
        std::size_t& mark = m_markOf(*string);
        const bool compiled = (mark & kCompiledString) != 0;
        if (compiled && m_compiling > 0) {
            ++string;
            continue;
        }
        const std::string_view content = ContentOf(*string);
        // Lua makes the hash from the field when the string first becomes a key; one the compiler made
        // a key of its own tables gets the hash it would have had.
        if (!HasHash(*string))
            SetHash(*string, Digest(content, layout.key));
        else if (compiled)
            SetHash(*string, LuaHash(content, Digest(content, layout.key)));
        mark &= ~(kUnseededString | kCompiledString);
        string = m_unseeded.erase(string);
    }
}

void Guard::BeginCompile() { ++m_compiling; }

void Guard::EndCompile()
{
    if (m_compiling > 0 && --m_compiling == 0)
        Settle();
}

void Guard::EndAllCompiles()
{
    m_compiling = 0;
    Settle();
}

}  // namespace ScriptHashGuard
