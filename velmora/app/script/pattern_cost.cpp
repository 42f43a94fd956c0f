/*
 * Repeats Lua's pattern search in Matcher, which counts a step for each item tried and each byte
 * it rereads. It throws LimitReached past the limit and RaisesError wherever the matcher would
 * raise. Run wraps one search loop, maps those throws to the Result kind and records the steps
 * spent either way. FindFirst retries from each start position, FindAll moves past each match, and
 * the step count grows across all searches of one loop.
 */
#include "app/script/pattern_cost.h"

#include <cctype>

namespace PatternCost {
namespace {

// The matcher's own limits and markers.
constexpr int kMaxCaptures = 32;
constexpr int kMaxDepth = 200;
constexpr std::ptrdiff_t kUnfinished = -1;
constexpr std::ptrdiff_t kPosition = -2;
constexpr char kEscape = '%';
constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);

// Thrown to leave the whole recursive search at once, so no caller has to pass a status back.
struct RaisesError { };
struct LimitReached { };

// One search at a time over a subject and a pattern, positions as indices. Reads past either end
// see the terminating NUL, as the matcher does on Lua's strings.
class Matcher {
public:
    Matcher(std::string_view subject, std::string_view pattern, std::uint64_t limit)
        : m_subject(subject)
        , m_pattern(pattern)
        , m_limit(limit)
    {
    }

    // The end of a match of the pattern from p on at subject position s, or kNoMatch.
    std::size_t Search(std::size_t s, std::size_t p)
    {
        // Depth and captures restart for each start position; m_steps does not, so the limit
        // covers a whole search loop.
        m_level = 0;
        m_depth = kMaxDepth;
        return Match(s, p);
    }

    std::uint64_t Steps() const { return m_steps; }
    unsigned char PatternAt(std::size_t i) const { return i < m_pattern.size() ? m_pattern[i] : 0; }

private:
    unsigned char SubjectAt(std::size_t i) const { return i < m_subject.size() ? m_subject[i] : 0; }

    void Step(std::uint64_t count = 1)
    {
        // Counting first and throwing only above the limit lets a search spend exactly limit
        // steps.
        m_steps += count;
        if (m_steps > m_limit)
            throw LimitReached {};
    }

    static bool MatchClass(int c, int cl)
    {
        bool result = false;
        // tolower accepts the class letter in either case, and an uppercase letter is the
        // complement: %D on '7' finds a digit, then returns false.
        switch (std::tolower(cl)) {
        case 'a': result = std::isalpha(c); break;
        case 'c': result = std::iscntrl(c); break;
        case 'd': result = std::isdigit(c); break;
        case 'g': result = std::isgraph(c); break;
        case 'l': result = std::islower(c); break;
        case 'p': result = std::ispunct(c); break;
        case 's': result = std::isspace(c); break;
        case 'u': result = std::isupper(c); break;
        case 'w': result = std::isalnum(c); break;
        case 'x': result = std::isxdigit(c); break;
        case 'z': result = c == 0; break;
        // Any other byte after % stands for itself, so %. matches only a dot.
        default: return cl == c;
        }
        return std::isupper(cl) ? !result : result;
    }

    // p at '[', end at the closing ']'.
    bool MatchBracketClass(int c, std::size_t p, std::size_t end) const
    {
        // found is the answer on a hit; a leading ^ flips it, and falling out of the loop returns
        // its opposite.
        bool found = true;
        if (PatternAt(p + 1) == '^') {
            found = false;
            ++p;
        }
        while (++p < end) {
            if (PatternAt(p) == kEscape) {
                ++p;
                if (MatchClass(c, PatternAt(p)))
                    return found;
            } else if (PatternAt(p + 1) == '-' && p + 2 < end) {
                p += 2;
                if (PatternAt(p - 2) <= c && c <= PatternAt(p))
                    return found;
            } else if (PatternAt(p) == c) {
                return found;
            }
        }
        return !found;
    }

    // The end of the single-character class at p.
    std::size_t ClassEnd(std::size_t p) const
    {
        // Returns one past the class: p+1 for a plain byte, p+2 for %x, one past ']' for a set.
        const unsigned char first = PatternAt(p++);
        if (first == kEscape) {
            if (p >= m_pattern.size())
                throw RaisesError {};
            return p + 1;
        }
        if (first == '[') {
            if (PatternAt(p) == '^')
                ++p;
            // The do-while lets a ']' right after '[' or '[^' be a member, so []] is the set of
            // ']'; an escaped byte is skipped so %] does not close it.
            do {
                if (p >= m_pattern.size())
                    throw RaisesError {};
                if (PatternAt(p++) == kEscape && p < m_pattern.size())
                    ++p;
            } while (PatternAt(p) != ']');
            return p + 1;
        }
        return p;
    }

    // A bracket class is read byte by byte each time its end is found and each time a character is
    // tested against it: each reading costs a step per byte.
    void StepOverClass(std::size_t p, std::size_t ep)
    {
        // ep - p spans both brackets, so [abc] costs 5 steps per reading; plain and % classes cost
        // nothing here.
        if (PatternAt(p) == '[')
            Step(ep - p);
    }

    bool SingleMatch(std::size_t s, std::size_t p, std::size_t ep)
    {
        // Past the subject's end nothing matches, not even %z, though the read there gives 0.
        if (s >= m_subject.size())
            return false;
        const int c = SubjectAt(s);
        switch (PatternAt(p)) {
        case '.': return true;
        case kEscape: return MatchClass(c, PatternAt(p + 1));
        case '[': StepOverClass(p, ep); return MatchBracketClass(c, p, ep - 1);
        default: return PatternAt(p) == c;
        }
    }

    std::size_t MatchBalance(std::size_t s, std::size_t p)
    {
        if (p + 1 >= m_pattern.size())
            throw RaisesError {};
        if (SubjectAt(s) != PatternAt(p))
            return kNoMatch;
        const unsigned char open = PatternAt(p);
        const unsigned char close = PatternAt(p + 1);
        const std::size_t from = s;
        int depth = 1;
        // close is tested before open, so with equal delimiters the next one ends the balance.
        while (++s < m_subject.size()) {
            const unsigned char c = SubjectAt(s);
            if (c == close) {
                if (--depth == 0) {
                    // Charged once for the bytes scanned: %b() on "(a(b))" reaches index 5 after 5
                    // bytes and returns 6.
                    Step(s - from);
                    return s + 1;
                }
            } else if (c == open) {
                ++depth;
            }
        }
        Step(s - from);
        return kNoMatch;
    }

    std::size_t MaxExpand(std::size_t s, std::size_t p, std::size_t ep)
    {
        // Greedy: counts the repeats that fit, a step each, then tries the rest from the longest
        // run down to none; a* then b on "aab" counts 2 and ends at 3.
        std::size_t count = 0;
        while (SingleMatch(s + count, p, ep)) {
            Step();
            ++count;
        }
        for (;;) {
            const std::size_t end = Match(s + count, ep + 1);
            if (end != kNoMatch)
                return end;
            // For '+' the caller passed s+1, so a count of 0 here still leaves one repeat.
            if (count == 0)
                return kNoMatch;
            --count;
        }
    }

    // Lazy: tries the rest first and takes one more repeat only when that fails; each try is paid
    // for through Match.
    std::size_t MinExpand(std::size_t s, std::size_t p, std::size_t ep)
    {
        for (;;) {
            const std::size_t end = Match(s, ep + 1);
            if (end != kNoMatch)
                return end;
            if (!SingleMatch(s, p, ep))
                return kNoMatch;
            ++s;
        }
    }

    std::size_t StartCapture(std::size_t s, std::size_t p, std::ptrdiff_t what)
    {
        if (m_level >= kMaxCaptures)
            throw RaisesError {};
        m_captures[m_level] = {s, what};
        ++m_level;
        const std::size_t end = Match(s, p);
        if (end == kNoMatch)
            --m_level;
        return end;
    }

    std::size_t EndCapture(std::size_t s, std::size_t p)
    {
        // Closes the innermost capture still open; a ')' with none open is an error.
        int open = m_level - 1;
        while (open >= 0 && m_captures[open].length != kUnfinished)
            --open;
        if (open < 0)
            throw RaisesError {};
        m_captures[open].length = static_cast<std::ptrdiff_t>(s - m_captures[open].start);
        const std::size_t end = Match(s, p);
        if (end == kNoMatch)
            m_captures[open].length = kUnfinished;
        return end;
    }

    std::size_t MatchCapture(std::size_t s, int digit)
    {
        // %1 is capture 0; %0, a capture not yet made, or one still open is an error.
        const int index = digit - '1';
        if (index < 0 || index >= m_level || m_captures[index].length == kUnfinished)
            throw RaisesError {};
        if (m_captures[index].length == kPosition)
            return kNoMatch;
        const auto length = static_cast<std::size_t>(m_captures[index].length);
        // The full length is charged even when the comparison fails early; the size test keeps
        // substr and compare inside the subject.
        Step(length);
        if (m_subject.size() - s >= length
            && m_subject.compare(s, length, m_subject.substr(m_captures[index].start, length)) == 0)
            return s + length;
        return kNoMatch;
    }

    std::size_t Match(std::size_t s, std::size_t p)
    {
        if (m_depth-- == 0)
            throw RaisesError {};
        s = MatchFrom(s, p);
        ++m_depth;
        return s;
    }

    std::size_t MatchFrom(std::size_t s, std::size_t p)
    {
        for (;;) {
            Step();
            if (p >= m_pattern.size())
                return s;
            switch (PatternAt(p)) {
            case '(':
                if (PatternAt(p + 1) == ')')
                    return StartCapture(s, p + 2, kPosition);
                return StartCapture(s, p + 1, kUnfinished);
            case ')': return EndCapture(s, p + 1);
            case '$':
                // $ anchors only as the pattern's last byte; elsewhere it is matched as a literal.
                if (p + 1 == m_pattern.size())
                    return s == m_subject.size() ? s : kNoMatch;
                break;
            case kEscape:
                switch (PatternAt(p + 1)) {
                case 'b':
                    s = MatchBalance(s, p + 2);
                    if (s == kNoMatch)
                        return kNoMatch;
                    p += 4;
                    continue;
                case 'f': {
                    p += 2;
                    if (PatternAt(p) != '[')
                        throw RaisesError {};
                    const std::size_t ep = ClassEnd(p);
                    // Found its end, then tested against two characters.
                    Step(3 * (ep - p));
                    // At the subject's start the previous character counts as 0, so %f[%w] matches
                    // before a leading word character.
                    const int previous = s == 0 ? 0 : SubjectAt(s - 1);
                    // The frontier holds where the previous character is outside the set and the
                    // current one inside; it consumes nothing.
                    if (!MatchBracketClass(previous, p, ep - 1) && MatchBracketClass(SubjectAt(s), p, ep - 1)) {
                        p = ep;
                        continue;
                    }
                    return kNoMatch;
                }
                case '0':
                case '1':
                case '2':
                case '3':
                case '4':
                case '5':
                case '6':
                case '7':
                case '8':
                case '9':
                    s = MatchCapture(s, PatternAt(p + 1));
                    if (s == kNoMatch)
                        return kNoMatch;
                    p += 2;
                    continue;
                default: break;
                }
                break;
            default: break;
            }
            // A single-character class, with or without a quantifier after it.
            const std::size_t ep = ClassEnd(p);
            StepOverClass(p, ep);
            // A byte after the class that is not a quantifier is left for the next turn of the
            // loop as an item of its own.
            const unsigned char quantifier = PatternAt(ep);
            if (!SingleMatch(s, p, ep)) {
                if (quantifier == '*' || quantifier == '?' || quantifier == '-') {
                    p = ep + 1;
                    continue;
                }
                return kNoMatch;
            }
            switch (quantifier) {
            case '?': {
                const std::size_t end = Match(s + 1, ep + 1);
                if (end != kNoMatch)
                    return end;
                p = ep + 1;
                continue;
            }
            case '+': return MaxExpand(s + 1, p, ep);
            case '*': return MaxExpand(s, p, ep);
            case '-': return MinExpand(s, p, ep);
            default:
                // No quantifier: take one character and go on in this same loop, without
                // recursion.
                ++s;
                p = ep;
                continue;
            }
        }
    }

    struct Capture {
        std::size_t start;
        std::ptrdiff_t length;
    };

    std::string_view m_subject;
    std::string_view m_pattern;
    std::uint64_t m_limit;
    std::uint64_t m_steps = 0;
    int m_depth = kMaxDepth;
    int m_level = 0;
    Capture m_captures[kMaxCaptures] {};
};

// Runs a search loop, turning the matcher's stops into the result's kind.
template <typename Loop> Result Run(std::string_view subject, std::string_view pattern, std::uint64_t limit, Loop loop)
{
    Matcher matcher(subject, pattern, limit);
    Result result;
    try {
        loop(matcher, result);
    } catch (const RaisesError&) {
        result.kind = Result::Kind::PatternError;
    } catch (const LimitReached&) {
        result.kind = Result::Kind::OverLimit;
    }
    // Recorded after a throw too, as the steps spent up to the stop.
    result.steps = matcher.Steps();
    return result;
}

}  // namespace

Result FindFirst(std::string_view subject, std::string_view pattern, std::size_t init, std::uint64_t limit)
{
    return Run(subject, pattern, limit, [&](Matcher& matcher, Result& result) {
        // After a leading '^' the pattern starts at index 1, and only init is tried.
        const bool anchored = matcher.PatternAt(0) == '^';
        std::size_t start = init;
        do {
            const std::size_t end = matcher.Search(start, anchored ? 1 : 0);
            if (end != kNoMatch) {
                result = {Result::Kind::Match, start, end, 1, 0};
                return;
            }
        } while (start++ < subject.size() && !anchored);
    });
}

Result FindAll(
    std::string_view subject, std::string_view pattern, bool anchorable, std::uint64_t maxMatches, std::uint64_t limit)
{
    return Run(subject, pattern, limit, [&](Matcher& matcher, Result& result) {
        const bool anchored = anchorable && matcher.PatternAt(0) == '^';
        std::size_t start = 0;
        std::uint64_t matches = 0;
        while (matches < maxMatches) {
            const std::size_t end = matcher.Search(start, anchored ? 1 : 0);
            if (end != kNoMatch && matches++ == 0)
                result = {Result::Kind::Match, start, end, 0, 0};
            result.matches = matches;
            // A non-empty match moves the next search to its end, and anything else moves it one
            // byte: a* on "ba" matches at 0, from 1 to 2, and at 2, three matches.
            if (end != kNoMatch && end > start)
                start = end;
            else if (start < subject.size())
                ++start;
            else
                break;
            // An anchored pattern is searched only at position 0.
            if (anchored)
                break;
        }
    });
}

}  // namespace PatternCost
