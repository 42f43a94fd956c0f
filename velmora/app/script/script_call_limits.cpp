#include "app/script/script_call_limits.h"

#include <cstring>
#include <string_view>

#include <lua.hpp>

#include "app/script/lua_wrapped_function.h"
#include "app/script/pattern_cost.h"
#include "app/script/script_allocator.h"

namespace {

enum class Search { Find, Match, Gmatch, Gsub };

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

// Raises an argument error unless the function at index is a Lua function: the library calls it in a
// loop, and a C function there (collectgarbage as a load reader, say) would run no instruction between
// the calls.
void RequireLuaFunction(lua_State* state, int index)
{
    luaL_argcheck(state, !lua_iscfunction(state, index), index, "a Lua function expected, not a library function");
}

// A gsub replacement table (upvalue 1) looked up with the first capture, as gsub itself looks it up. As
// a function gsub calls for each match, the lookup (which may pass through a chain of __index tables) is
// a call the budget looks at.
int LookUpReplacement(lua_State* state)
{
    lua_settop(state, 1);
    lua_gettable(state, lua_upvalueindex(1));
    return 1;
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
        return CallWrappedOriginal(state);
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
            return CallWrappedOriginal(state);
        const auto start = static_cast<std::size_t>(init - 1);
        if (search == Search::Find && (lua_toboolean(state, 4) || IsPlain(pattern))) {
            if (PlainCompares(subject.size() - start, pattern.size())
                > static_cast<double>(ScriptCallLimits::kMaxPlainCompares))
                return luaL_error(state, "plain search of %d bytes in %d bytes takes too long",
                    static_cast<int>(pattern.size()), static_cast<int>(subject.size()));
            return CallWrappedOriginal(state);
        }
        result = PatternCost::FindFirst(subject, pattern, start, ScriptCallLimits::kMaxMatchSteps);
    } else if (search == Search::Gmatch) {
        result = PatternCost::FindAll(subject, pattern, false, ~std::uint64_t {0}, ScriptCallLimits::kMaxMatchSteps);
    } else {
        RequireLuaFunction(state, 3);
        // The most replacements as the library reads them: an unsigned size, so a negative count is
        // no limit at all.
        const auto most
            = static_cast<std::size_t>(luaL_optinteger(state, 4, static_cast<lua_Integer>(subject.size()) + 1));
        result = PatternCost::FindAll(subject, pattern, true, most, ScriptCallLimits::kMaxMatchSteps);
        // A replacement string is copied a byte, or a capture, at a time for every match.
        if (result.kind != PatternCost::Result::Kind::OverLimit && IsText(state, 3)
            && static_cast<double>(result.matches) * static_cast<double>(Text(state, 3).size())
                > static_cast<double>(ScriptCallLimits::kMaxReplacementBytes))
            return luaL_error(state, "gsub replacement of more than %d bytes",
                static_cast<int>(ScriptCallLimits::kMaxReplacementBytes));
    }
    if (result.kind == PatternCost::Result::Kind::OverLimit)
        return luaL_error(state, "pattern takes more than %d matching steps on a subject of %d bytes",
            static_cast<int>(ScriptCallLimits::kMaxMatchSteps), static_cast<int>(subject.size()));
    if (search == Search::Gsub && lua_type(state, 3) == LUA_TTABLE) {
        lua_pushvalue(state, 3);
        lua_pushcclosure(state, LookUpReplacement, 1);
        lua_replace(state, 3);
    }
    return CallWrappedOriginal(state);
}

// The position of the conversion character of the format item that starts after a '%' at position:
// past its flags, width and precision.
std::size_t SkipFormatSpec(std::string_view format, std::size_t position)
{
    const std::string_view skipped = "-+ #0123456789.";
    while (position < format.size() && skipped.find(format[position]) != std::string_view::npos)
        ++position;
    return position;
}

// string.format refusing more than kMaxFormatItems items, or %q of more than kMaxQuotedBytes in all,
// before any is formatted: each item is a printf of up to some hundred bytes, each quoted control
// character one.
int BoundedFormat(lua_State* state)
{
    if (!IsText(state, 1))
        return CallWrappedOriginal(state);
    const std::string_view format = Text(state, 1);
    int items = 0;
    std::size_t quoted = 0;
    for (std::size_t position = 0; position < format.size(); ++position) {
        if (format[position] != '%')
            continue;
        if (position + 1 < format.size() && format[position + 1] == '%') {
            ++position;
            continue;
        }
        ++items;
        position = SkipFormatSpec(format, position + 1);
        // Item n formats argument n + 1.
        if (position < format.size() && format[position] == 'q' && IsText(state, items + 1))
            quoted += Text(state, items + 1).size();
    }
    if (items > ScriptCallLimits::kMaxFormatItems)
        return luaL_error(state, "format of more than %d items", ScriptCallLimits::kMaxFormatItems);
    if (quoted > ScriptCallLimits::kMaxQuotedBytes)
        return luaL_error(
            state, "format quoting more than %d bytes", static_cast<int>(ScriptCallLimits::kMaxQuotedBytes));
    return CallWrappedOriginal(state);
}

// string.rep refusing a result over kMaxRepeatBytes, or more pieces than kMaxRepeatPieces, before it is
// built.
int BoundedRepeat(lua_State* state)
{
    std::size_t length = 0;
    std::size_t separator = 0;
    luaL_checklstring(state, 1, &length);
    // The count as the library reads it: the low 32 bits of the number made an integer.
    const int count = luaL_checkint(state, 2);
    luaL_optlstring(state, 3, "", &separator);
    if (count < 1)
        return CallWrappedOriginal(state);
    const auto copies = static_cast<double>(count);
    // Lua copies a separator that is not empty after every copy but the last.
    const double pieces = separator == 0 ? copies : 2 * copies - 1;
    const double bytes = static_cast<double>(length) * copies + static_cast<double>(separator) * (copies - 1);
    if (bytes > static_cast<double>(ScriptCallLimits::kMaxRepeatBytes))
        return luaL_error(
            state, "string.rep would make more than %d bytes", static_cast<int>(ScriptCallLimits::kMaxRepeatBytes));
    if (pieces > static_cast<double>(ScriptCallLimits::kMaxRepeatPieces))
        return luaL_error(
            state, "string.rep would copy more than %d pieces", static_cast<int>(ScriptCallLimits::kMaxRepeatPieces));
    return CallWrappedOriginal(state);
}

int RaiseChunkTooLong(lua_State* state)
{
    return luaL_error(state, "chunk of more than %d bytes", static_cast<int>(ScriptCallLimits::kMaxChunkBytes));
}

// A load reader (upvalue 1) that counts the bytes it hands over (upvalue 2) and raises past the bound.
int CountingReader(lua_State* state)
{
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_call(state, 0, 1);
    if (IsText(state, -1)) {
        const std::size_t total
            = static_cast<std::size_t>(lua_tointeger(state, lua_upvalueindex(2))) + Text(state, -1).size();
        if (total > ScriptCallLimits::kMaxChunkBytes)
            return RaiseChunkTooLong(state);
        lua_pushinteger(state, static_cast<lua_Integer>(total));
        lua_replace(state, lua_upvalueindex(2));
    }
    return 1;
}

// load and loadstring refusing a text over kMaxChunkBytes; a reader function is counted as it reads.
int BoundedLoad(lua_State* state)
{
    if (lua_type(state, 1) == LUA_TSTRING && lua_rawlen(state, 1) > ScriptCallLimits::kMaxChunkBytes)
        return RaiseChunkTooLong(state);
    if (lua_type(state, 1) == LUA_TFUNCTION) {
        RequireLuaFunction(state, 1);
        lua_pushvalue(state, 1);
        lua_pushinteger(state, 0);
        lua_pushcclosure(state, CountingReader, 2);
        lua_replace(state, 1);
    }
    ScriptAllocator::BeginCompile(state);
    const int results = CallWrappedOriginal(state);
    ScriptAllocator::EndCompile(state);
    return results;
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
    lua_pushglobaltable(state);
    Wrap(state, "load", BoundedLoad, 1);
    Wrap(state, "loadstring", BoundedLoad, 1);
    lua_getglobal(state, LUA_STRLIBNAME);
    Wrap(state, "rep", BoundedRepeat, 1);
    Wrap(state, "format", BoundedFormat, 1);
    Wrap(state, "find", BoundedSearch, 2, Search::Find);
    Wrap(state, "match", BoundedSearch, 2, Search::Match);
    Wrap(state, "gmatch", BoundedSearch, 2, Search::Gmatch);
    Wrap(state, "gsub", BoundedSearch, 2, Search::Gsub);
    lua_pop(state, 2);
}

}  // namespace ScriptCallLimits
