// The error a Story method raises for an argument a script got wrong: an index outside the array or list
// it addresses. luabind turns the exception into a Lua error, which the script host logs under its label,
// so a bad index in a level script stops that script call and nothing else.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

class ScriptArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ScriptArgumentError naming the method and the argument unless 0 <= index < count.
void RequireScriptIndex(const char* method, const char* argument, int index, std::size_t count);

// Throws ScriptArgumentError naming the method unless count <= limit (the room left for what it adds).
void RequireScriptCount(const char* method, int count, std::size_t limit);

// Throws ScriptArgumentError naming the method and what it adds unless a list of used entries has room
// for one more under limit.
void RequireScriptRoom(const char* method, const char* what, std::size_t used, std::size_t limit);

// An int argument from a script, truncated toward zero; throws ScriptArgumentError for NaN, infinities
// and numbers beyond the int range.
int CheckedScriptInt(double value);

// The longest string argument a script may pass: a longer one would be copied and converted outside the
// script state's memory cap, in a single call that the call budget cannot cut short. A name the game
// keeps (a flag, an image, a sprite) may be at most kMaxScriptName bytes: the shipped scripts' longest
// is some 30, and the game's lists of them are bounded by count.
constexpr std::size_t kMaxScriptText = 4096;
constexpr std::size_t kMaxScriptName = 256;

// A string argument from a script; throws ScriptArgumentError when it is longer than limit.
std::string CheckedScriptText(const char* text, std::size_t length, std::size_t limit = kMaxScriptText);
