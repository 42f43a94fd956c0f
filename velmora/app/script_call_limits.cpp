#include "app/script_call_limits.h"

#include <cstring>
#include <string_view>

#include <lua.hpp>

#include "app/pattern_cost.h"

namespace {

enum class Search { Find, Match, Gmatch, Gsub };

// Calls the original function in upvalue 1 with every argument.
int CallOriginal(lua_State* state)
{
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

bool IsText(lua_State* state, int index)
{
    const int type = lua_type(state, index);
    return type == LUA_TSTRING || type == LUA_TNUMBER;
}

std::string_view Text(lua_State* state, int index)
{
    std::size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    return {text, length};
}

// A pattern without magic characters: string.find searches it as plain text.
bool IsPlain(std::string_view pattern) { return pattern.find_first_of("^$*+?.([%-") == std::string_view::npos; }

// The bytes a plain search compares at most.
double PlainCompares(std::size_t subject, std::size_t pattern)
{
    return pattern == 0 || pattern > subject ? 0.0 : static_cast<double>(subject - pattern + 1) * pattern;
}

// string.find, match, gmatch or gsub (upvalue 2) checked before the original in upvalue 1 runs.
// Arguments the original refuses go to it unchecked: it raises its own error.
int BoundedSearch(lua_State* state)
{
    const auto search = static_cast<Search>(lua_tointeger(state, lua_upvalueindex(2)));
    if (!IsText(state, 1) || !IsText(state, 2))
        return CallOriginal(state);
    const std::string_view subject = Text(state, 1);
    const std::string_view pattern = Text(state, 2);
    PatternCost::Result result;
    if (search == Search::Find || search == Search::Match) {
        // The start position as Lua reads it: negative from the end, clamped to 1; past the end
        // nothing is searched.
        const lua_Integer given = luaL_optinteger(state, 3, 1);
        const auto size = static_cast<lua_Integer>(subject.size());
        const lua_Integer init = given >= 0 ? (given == 0 ? 1 : given) : (given < -size ? 1 : size + given + 1);
        if (init > size + 1)
            return CallOriginal(state);
        const auto start = static_cast<std::size_t>(init - 1);
        if (search == Search::Find && (lua_toboolean(state, 4) || IsPlain(pattern))) {
            if (PlainCompares(subject.size() - start, pattern.size())
                > static_cast<double>(ScriptCallLimits::kMaxPlainCompares))
                return luaL_error(state, "plain search of %d bytes in %d bytes takes too long",
                    static_cast<int>(pattern.size()), static_cast<int>(subject.size()));
            return CallOriginal(state);
        }
        result = PatternCost::FindFirst(subject, pattern, start, ScriptCallLimits::kMaxMatchSteps);
    } else if (search == Search::Gmatch) {
        result = PatternCost::FindAll(subject, pattern, false, ~std::uint64_t {0}, ScriptCallLimits::kMaxMatchSteps);
    } else {
        const lua_Integer most = luaL_optinteger(state, 4, static_cast<lua_Integer>(subject.size()) + 1);
        if (most <= 0)
            return CallOriginal(state);
        result = PatternCost::FindAll(
            subject, pattern, true, static_cast<std::uint64_t>(most), ScriptCallLimits::kMaxMatchSteps);
    }
    if (result.kind == PatternCost::Result::Kind::OverLimit)
        return luaL_error(state, "pattern takes more than %d matching steps on a subject of %d bytes",
            static_cast<int>(ScriptCallLimits::kMaxMatchSteps), static_cast<int>(subject.size()));
    return CallOriginal(state);
}

// string.rep refusing a result over kMaxRepeatBytes before it is built.
int BoundedRepeat(lua_State* state)
{
    std::size_t length = 0;
    std::size_t separator = 0;
    luaL_checklstring(state, 1, &length);
    const lua_Number count = luaL_checknumber(state, 2);
    luaL_optlstring(state, 3, "", &separator);
    if (count >= 1
        && static_cast<double>(length) * count + static_cast<double>(separator) * (count - 1)
            > static_cast<double>(ScriptCallLimits::kMaxRepeatBytes))
        return luaL_error(
            state, "string.rep would make more than %d bytes", static_cast<int>(ScriptCallLimits::kMaxRepeatBytes));
    return CallOriginal(state);
}

// table.sort refusing an array longer than kMaxSortLength; its length is read as the original reads it.
int BoundedSort(lua_State* state)
{
    if (lua_type(state, 1) == LUA_TTABLE && luaL_len(state, 1) > ScriptCallLimits::kMaxSortLength)
        return luaL_error(
            state, "table.sort of more than %d elements", static_cast<int>(ScriptCallLimits::kMaxSortLength));
    return CallOriginal(state);
}

// Replaces a function of the library table on top of the stack with bound, the original as upvalue 1
// (and the search as upvalue 2).
void Wrap(lua_State* state, const char* name, lua_CFunction bound, int upvalues, Search search = Search::Find)
{
    lua_getfield(state, -1, name);
    if (upvalues == 2)
        lua_pushinteger(state, static_cast<lua_Integer>(search));
    lua_pushcclosure(state, bound, upvalues);
    lua_setfield(state, -2, name);
}

}  // namespace

namespace ScriptCallLimits {

void Install(lua_State* state)
{
    lua_getglobal(state, LUA_STRLIBNAME);
    Wrap(state, "rep", BoundedRepeat, 1);
    Wrap(state, "find", BoundedSearch, 2, Search::Find);
    Wrap(state, "match", BoundedSearch, 2, Search::Match);
    Wrap(state, "gmatch", BoundedSearch, 2, Search::Gmatch);
    Wrap(state, "gsub", BoundedSearch, 2, Search::Gsub);
    lua_getglobal(state, LUA_TABLIBNAME);
    Wrap(state, "sort", BoundedSort, 1);
    lua_pop(state, 2);
}

}  // namespace ScriptCallLimits
