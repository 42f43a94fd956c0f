// The work of Lua's pattern matcher (string.find, match, gmatch and gsub) counted before it is done:
// the matcher backtracks, so a short pattern can take exponential time on a short subject, and no
// instruction budget runs inside a C call. The search is repeated here step by step, in the order
// the matcher takes, and stops at a limit. A step is an item tried at a position, a byte of subject a
// balance or back-reference reads, or a byte of a bracket class each time the matcher reads it
// (a long class costs as much as it reads).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace PatternCost {

struct Result {
    enum class Kind {
        Match,
        NoMatch,
        // The matcher raises an error (a malformed pattern, too many captures, nesting too deep) after
        // the steps counted.
        PatternError,
        // The search needs more steps than the limit.
        OverLimit,
    };
    Kind kind = Kind::NoMatch;
    // The first match, as byte offsets [start, end).
    std::size_t start = 0;
    std::size_t end = 0;
    // Matches found (FindAll; FindFirst: 0 or 1).
    std::uint64_t matches = 0;
    std::uint64_t steps = 0;
};

// The search of string.find and string.match: from init (0-based, at most the subject's size), only
// there when the pattern starts with '^'.
Result FindFirst(std::string_view subject, std::string_view pattern, std::size_t init, std::uint64_t limit);

// Every search of string.gsub (anchorable true: a leading '^' anchors; at most maxMatches matches) or
// of a whole string.gmatch loop (anchorable false). Kind is Match when any search matched; start and
// end are the first match's.
Result FindAll(
    std::string_view subject, std::string_view pattern, bool anchorable, std::uint64_t maxMatches, std::uint64_t limit);

}  // namespace PatternCost
