/*
 * Builds printf-style narrow and wide strings, parses numbers from text and prints doubles. The
 * wide parsers first narrow their text to ASCII and then share the narrow code. ParseInt and
 * ParseDouble are strict: after blanks and one leading plus are removed, all the rest must be a
 * number. LeadingInt and LeadingDouble read only a leading number and fall back to zero, or to a
 * clamped limit, instead of failing.
 */
#include "plat/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "plat/text.h"

namespace plat {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

std::string Narrow(std::wstring_view text)
{
    // Numbers are ASCII; anything else makes the parse fail.
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text)
        out.push_back(static_cast<std::uint32_t>(c) < 0x80 ? static_cast<char>(c) : '\x7f');
    return out;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::wstring WFormatV(const wchar_t* format, std::va_list args)
{
    // A memory stream grows as the text needs, so a text of any length comes out whole; a conversion
    // that fails (a narrow string that is not valid text) gives an empty text, never the format.
    wchar_t* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_wmemstream(&buffer, &size);
    if (!stream)
        return std::wstring();
    // vfwprintf consumes the list it is given, so it works on a copy and leaves the caller's args
    // untouched.
    std::va_list copy;
    va_copy(copy, args);
    const int written = std::vfwprintf(stream, format, copy);
    va_end(copy);
    const bool closed = std::fclose(stream) == 0;
    // The size reported by the stream counts the wide characters written, without the terminator
    // kept after them.
    std::wstring out = written >= 0 && closed && buffer ? std::wstring(buffer, size) : std::wstring();
    // free accepts a null pointer, so this runs on every path once the stream has opened.
    std::free(buffer);
    return out;
}

std::wstring WFormat(const wchar_t* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::wstring out = WFormatV(format, args);
    va_end(args);
    return out;
}

std::string Format(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::va_list copy;
    va_copy(copy, args);
    // This first pass only measures. With no buffer, vsnprintf returns the length the text needs
    // without its terminator, or a negative value on error.
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    // A failed format and an empty result both leave out empty, so the caller cannot tell them
    // apart.
    if (size > 0) {
        // One extra byte holds the terminator that vsnprintf writes, and the resize afterwards
        // drops it. For example, "%d" with 42 measures 2, writes "42" and its terminator into 3
        // bytes, and ends as a 2-character string.
        out.resize(static_cast<std::size_t>(size) + 1);
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(static_cast<std::size_t>(size));
    }
    va_end(args);
    return out;
}

std::optional<long long> ParseInt(std::string_view text)
{
    text = Trim(text);
    // Only a plus is stripped here, since from_chars takes a minus but not a plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must reach the end of the trimmed text, so "12abc" fails while " 12 " gives 12.
    // An overflow shows up as a non-zero ec and fails too.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<long long> ParseInt(std::wstring_view text) { return ParseInt(std::string_view(Narrow(text))); }

std::optional<double> ParseDouble(std::string_view text)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::wstring_view text) { return ParseDouble(std::string_view(Narrow(text))); }

long long LeadingInt(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    bool negative = false;
    // The sign comes off before the parse into an unsigned value, so from_chars never sees a
    // minus; the magnitude is negated at the end.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    unsigned long long value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    (void)end;
    // Too many digits clamp to the limit on the side of the sign instead of wrapping.
    if (ec == std::errc::result_out_of_range)
        return negative ? INT64_MIN : INT64_MAX;
    // Text with no leading digits, such as "abc" or an empty text, reads as zero.
    if (ec != std::errc())
        return 0;
    // A magnitude that fits unsigned but not signed also clamps. So "-9223372036854775808" reaches
    // INT64_MIN through this branch.
    if (value > static_cast<unsigned long long>(INT64_MAX))
        return negative ? INT64_MIN : INT64_MAX;
    return negative ? -static_cast<long long>(value) : static_cast<long long>(value);
}

long long LeadingInt(std::wstring_view text) { return LeadingInt(std::string_view(Narrow(text))); }

double LeadingDouble(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    (void)end;
    // Any text after the number is ignored, and an out-of-range double gives 0.0 rather than a
    // clamped value.
    return ec == std::errc() ? value : 0.0;
}

double LeadingDouble(std::wstring_view text) { return LeadingDouble(std::string_view(Narrow(text))); }

std::string FormatDouble(double value)
{
    char buffer[64];
    // to_chars with no format gives the shortest text that reads back as the same double; for
    // example, 0.1 prints as "0.1".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return "0";
    return std::string(buffer, end);
}

}  // namespace plat
