/*
 * Checks PatternCost, a step-counting Lua pattern matcher, against Lua's own string library. For
 * each subject, pattern and start, FindFirst must agree with string.find. FindAll must agree with
 * gsub's replacement count when its flag is true, and with the number of gmatch iterations when it
 * is false. A second test checks that backtracking-heavy searches end OverLimit after more steps
 * than the limit, while ordinary patterns on long text still match under it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "app/script/pattern_cost.h"

namespace {

using PatternCost::Result;

// All bits set, the largest uint64 value, passed wherever no limit should apply.
constexpr std::uint64_t kNoLimit = ~std::uint64_t {0};

// Lua's own string library, to compare the counted search with.
class PatternCostTest : public ::testing::Test {
protected:
    PatternCostTest()
    {
        // Only the base and string libraries are opened as globals, which covers string.find,
        // gsub, gmatch and select.
        luaL_requiref(m_state, "_G", luaopen_base, 1);
        luaL_requiref(m_state, LUA_STRLIBNAME, luaopen_string, 1);
    }
    ~PatternCostTest() override { lua_close(m_state); }

    // What Lua's function returns, as text: "start end" (1-based), "nil", a count or "error".
    std::string Lua(const char* code, const std::string& subject, const std::string& pattern, int init = 1)
    {
        // Clears whatever the previous call left on the stack, then runs the chunk with subject,
        // pattern and init as its three varargs, keeping one result.
        lua_settop(m_state, 0);
        if (luaL_loadstring(m_state, code) != LUA_OK)
            return "bad test";
        lua_pushlstring(m_state, subject.data(), subject.size());
        lua_pushlstring(m_state, pattern.data(), pattern.size());
        lua_pushinteger(m_state, init);
        if (lua_pcall(m_state, 3, 1, 0) != LUA_OK)
            return "error";
        // lua_tostring turns a number into text and gives null for nil, which becomes "nil".
        const char* text = lua_tostring(m_state, -1);
        return text ? text : "nil";
    }

    static std::string Text(const Result& result)
    {
        switch (result.kind) {
        // start is 0-based and end exclusive, so "o w" in "hello world" at 4 to 7 prints "5 7",
        // Lua's 1-based inclusive pair.
        case Result::Kind::Match: return std::to_string(result.start + 1) + " " + std::to_string(result.end);
        case Result::Kind::NoMatch: return "nil";
        case Result::Kind::PatternError: return "error";
        case Result::Kind::OverLimit: return "over limit";
        }
        return "?";
    }

    lua_State* m_state = luaL_newstate();
};

struct Search {
    std::string subject;
    std::string pattern;
    int init;
};

// Patterns over every element of the matcher: classes, sets, anchors, quantifiers, captures,
// back-references, balances, frontiers, and malformed ones.
const std::vector<Search> kSearches = {
    {"hello world", "o w", 1},
    {"hello world", "o", 6},
    {"hello world", "^hello", 1},
    {"hello world", "^world", 1},
    {"hello world", "world$", 1},
    {"hello world", "o$", 1},
    {"a$b", "$b", 1},
    {"abc", "", 4},
    {"", "^$", 1},
    {"  trim me  ", "^%s*(.-)%s*$", 1},
    {"key = value", "(%w+)%s*=%s*(%w+)", 1},
    {"x = 12.5e3;", "[%d%.eE+-]+", 1},
    {"ABCdef", "%u+", 1},
    {"ABCdef", "%U+", 1},
    {"tab\there", "%c", 1},
    {"a.b,c", "%p", 1},
    {"0x1F", "%x+$", 1},
    {"nul\0byte", "%z", 1},
    {"abc]def", "[]]", 1},
    {"abc-def", "[a-c-]+", 1},
    {"abc^def", "[^%a]", 1},
    {"aaab", "a-b", 1},
    {"aaab", "a?a?b", 1},
    {"aaa", "a+a", 1},
    {"aaa", "a*$", 2},
    {"abcabc", "(abc)%1", 1},
    {"abcabd", "(ab)c%1d", 1},
    {"ab", "()b()", 1},
    {"ab", "()%1", 1},
    {"f(a(b)c)d", "%b()", 1},
    {"f(a(b c", "%b()", 1},
    {"THE (quick) fox", "%f[%a]%a+", 5},
    {"THE (quick) fox", "%f[%z]", 1},
    {"hello", ".", -2},
    {"hello", "l", 100},
    {"hello", "l", -100},
    {"abc", "%", 1},
    {"abc", "[a", 1},
    {"abc", "a.)", 1},
    {"abc", "%1", 1},
    {"abc", "%b(", 1},
    {"abc", "%fa", 1},
    {std::string(300, 'a'), std::string(250, 'a') + "b", 1},
    {std::string(40, 'a'), std::string(40, '('), 1},
};

TEST_F(PatternCostTest, SearchesEndAsLuasOwn)
{
    for (const Search& search : kSearches) {
        SCOPED_TRACE(search.subject + " ~ " + search.pattern + " @ " + std::to_string(search.init));
        // string.find's start position, as Lua clamps it; past the end nothing is searched.
        const long long size = static_cast<long long>(search.subject.size());
        // A negative init counts from the end: for "hello", -2 gives 5 - 2 + 1 = 4, and -100
        // clamps to 0 and then to 1.
        long long init = search.init >= 0 ? search.init : std::max(0LL, size + search.init + 1);
        init = std::max(init, 1LL);
        const std::string lua = Lua("local s, p, i = ... local a, b = string.find(s, p, i) "
                                    "return a and (a .. ' ' .. b) or nil",
            search.subject, search.pattern, search.init);
        // A start past size + 1, such as 100 on "hello", must give nil from Lua, and FindFirst is
        // not asked.
        if (init > size + 1) {
            EXPECT_EQ(lua, "nil");
            continue;
        }
        // FindFirst takes the 0-based start, hence init - 1.
        EXPECT_EQ(Text(PatternCost::FindFirst(search.subject, search.pattern, init - 1, kNoLimit)), lua);

        const Result all = PatternCost::FindAll(search.subject, search.pattern, true, kNoLimit, kNoLimit);
        // Only a pattern error is compared as "error"; any other kind is compared by its match
        // count.
        const std::string count = all.kind == Result::Kind::PatternError ? "error" : std::to_string(all.matches);
        EXPECT_EQ(count, Lua("return select(2, string.gsub(...))", search.subject, search.pattern));
        const Result loop = PatternCost::FindAll(search.subject, search.pattern, false, kNoLimit, kNoLimit);
        const std::string iterations = loop.kind == Result::Kind::PatternError ? "error" : std::to_string(loop.matches);
        EXPECT_EQ(iterations,
            Lua("local s, p = ... local n = 0 for _ in string.gmatch(s, p) do n = n + 1 end return n", search.subject,
                search.pattern));
    }
}

TEST_F(PatternCostTest, BacktrackingSearchesStopAtTheLimitAndOrdinaryOnesStayFarBelowIt)
{
    // Ten million steps, the bound each costly search must exceed.
    constexpr std::uint64_t kLimit = 10'000'000;
    const std::string as(5000, 'a');
    const std::vector<Search> costly = {
        {std::string(22, 'a'),
            [] {
                std::string p;
                for (int i = 0; i < 22; ++i)
                    p += "a?";
                return p + std::string(22, 'a') + "b";
            }(),
            1},
        {as, "a*a*a*b", 1},
        {as, "a-a-a-b", 1},
        {as, "(.-)%1b", 1},
        {std::string(100000, 'a'), "%bab", 1},
        // A long class is read at every position: its bytes are steps.
        {std::string(20000, 'c'), "[" + std::string(65536, 'b') + "a]", 1},
        {std::string(20000, 'c'), "%f[" + std::string(65536, 'b') + "a]", 1},
    };
    for (const Search& search : costly) {
        SCOPED_TRACE(search.pattern.substr(0, 40));
        const Result result = PatternCost::FindFirst(search.subject, search.pattern, 0, kLimit);
        EXPECT_EQ(result.kind, Result::Kind::OverLimit);
        EXPECT_GT(result.steps, kLimit);
    }
    // Ordinary work on long subjects: well inside the limit.
    const std::string text = "  " + std::string(20000, 'w') + " = " + std::string(20000, 'v') + "  ";
    for (const char* pattern : {"^%s*(.-)%s*$", "(%w+)%s*=%s*(%w+)", "[^ ]+", "%f[%w]%w+", "[%w_%-.]+"}) {
        SCOPED_TRACE(pattern);
        // Here kLimit is passed in the last place, and each search must still end in a match.
        EXPECT_EQ(PatternCost::FindAll(text, pattern, true, kNoLimit, kLimit).kind, Result::Kind::Match);
    }
}

}  // namespace
