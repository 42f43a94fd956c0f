/*
 * Converts text between UTF-8, UTF-16 in either byte order, Windows-1252 and the platform's wide
 * strings, and folds letter case for several alphabets. DecodeText picks the encoding of raw file
 * bytes: UTF-16 by its mark or by NUL bytes, then UTF-8 by its mark or by being valid throughout,
 * and otherwise Windows-1252. The decoders never fail, because a broken sequence becomes U+FFFD.
 * Each wide character holds one whole code point; characters past U+FFFF become surrogate pairs
 * only when written out as UTF-16.
 */
#include "plat/text.h"

namespace plat {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool IsHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void AppendUnit(std::vector<std::uint8_t>& out, std::uint32_t unit)
{
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    // Each 16-bit unit is written low byte first, so every UTF-16 writer here produces
    // little-endian output.
    out.push_back(static_cast<std::uint8_t>((unit >> 8) & 0xFF));
}

// Reads the UTF-8 sequence at i into cp and moves i past it; false for an invalid sequence, with i
// moved past what cannot start one.
bool NextUtf8(std::string_view text, std::size_t& i, std::uint32_t& cp)
{
    const std::size_t n = text.size();
    const auto b = static_cast<std::uint8_t>(text[i]);
    if (b < 0x80) {
        cp = b;
        ++i;
        return true;
    }
    int extra = 0;
    std::uint32_t min = 0;
    // The lead byte's top bits give the length: 110xxxxx takes one continuation byte, 1110xxxx two
    // and 11110xxx three. A continuation byte, or 0xF8 and above, cannot start a sequence.
    if ((b & 0xE0) == 0xC0) {
        extra = 1, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3, cp = b & 0x07, min = 0x10000;
    } else {
        ++i;
        return false;
    }
    std::size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
        // A missing or wrong continuation byte moves i past the lead byte only, so the next byte
        // is read again as a possible start.
        if (j >= n || (static_cast<std::uint8_t>(text[j]) & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        cp = (cp << 6) | (static_cast<std::uint8_t>(text[j]) & 0x3F);
    }
    i = j;
    // min rejects overlong forms; for example, C0 80 decodes to 0, which is below 0x80. Values
    // past U+10FFFF and surrogates are rejected too. Since i is already past the whole sequence,
    // those bytes become a single replacement.
    return cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

// Whether the text is UTF-8 throughout.
bool IsValidUtf8(std::string_view text)
{
    std::uint32_t cp = 0;
    for (std::size_t i = 0; i < text.size();)
        if (!NextUtf8(text, i, cp))
            return false;
    return true;
}

// Decodes UTF-16 in either byte order; a leading mark of that order is skipped.
std::wstring Utf16ToWide(const std::uint8_t* bytes, std::size_t size, bool bigEndian, bool* hadBom)
{
    const std::size_t units = size / 2;
    const std::size_t high = bigEndian ? 0 : 1;
    std::size_t i = 0;
    // With high = 1 (little-endian) the low byte sits at 2*index and the high byte at 2*index+1;
    // big-endian swaps them.
    auto unitAt = [bytes, high](std::size_t index) {
        return static_cast<std::uint32_t>(bytes[2 * index + 1 - high])
            | (static_cast<std::uint32_t>(bytes[2 * index + high]) << 8);
    };
    bool bom = units > 0 && unitAt(0) == 0xFEFF;
    if (hadBom)
        *hadBom = bom;
    if (bom)
        i = 1;
    std::wstring out;
    // i is 1 only when a mark was found, which needs at least one unit, so the subtraction never
    // goes below zero.
    out.reserve(units - i);
    for (; i < units; ++i) {
        std::uint32_t u = unitAt(i);
        if (IsHighSurrogate(u)) {
            if (i + 1 < units && IsLowSurrogate(unitAt(i + 1))) {
                std::uint32_t low = unitAt(++i);
                // A pair combines into one code point. For example, D83D DE00 gives 0x10000 +
                // (0x3D << 10) + 0x200 = 0x1F600.
                out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00)));
            } else {
                // A high surrogate with no low one after it becomes U+FFFD, and the unit that
                // follows is still read on its own.
                out.push_back(kReplacement);
            }
        } else if (IsLowSurrogate(u)) {
            out.push_back(kReplacement);
        } else {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}

// Windows-1252 at 0x80..0x9F; the five bytes it leaves undefined keep their own code points, as
// every other byte does (0xA0..0xFF are Latin-1).
constexpr std::uint16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::wstring Windows1252ToWide(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<std::uint8_t>(c);
        // Only bytes 0x80..0x9F go through the table; every other byte maps to the code point with
        // the same number.
        out.push_back(static_cast<wchar_t>(b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : b));
    }
    return out;
}

}  // namespace

std::wstring Utf16LeToWide(const void* data, std::size_t size, bool* hadBom)
{
    return Utf16ToWide(static_cast<const std::uint8_t*>(data), size, false, hadBom);
}

bool ReadsAsUtf16(const void* data, std::size_t size, bool* bigEndian)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const bool big = size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
    if (bigEndian)
        *bigEndian = big;
    // A mark in either byte order settles on UTF-16. bigEndian reports only the big-endian mark,
    // so marked little-endian text and unmarked text both decode as little-endian.
    if (big || (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE))
        return true;
    const std::string_view narrow(reinterpret_cast<const char*>(bytes), size);
    // UTF-16 text of the game's files always holds NUL bytes (the high byte of every ASCII character);
    // 8-bit text has none.
    return !narrow.starts_with("\xEF\xBB\xBF") && narrow.find('\0') != std::string_view::npos;
}

std::wstring DecodeText(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    bool bigEndian = false;
    if (ReadsAsUtf16(data, size, &bigEndian))
        return Utf16ToWide(bytes, size, bigEndian, nullptr);
    const std::string_view narrow(reinterpret_cast<const char*>(bytes), size);
    if (narrow.starts_with("\xEF\xBB\xBF"))
        return Utf8ToWide(narrow.substr(3));
    // 8-bit text: UTF-8 when it is valid throughout, else what an editor of a Western system saves,
    // Windows-1252.
    return IsValidUtf8(narrow) ? Utf8ToWide(narrow) : Windows1252ToWide(narrow);
}

void AppendUtf16Le(std::vector<std::uint8_t>& out, std::wstring_view text)
{
    for (wchar_t wc : text) {
        auto c = static_cast<std::uint32_t>(wc);
        // Code points above U+FFFF are split into a pair. For example, 0x1F600 - 0x10000 = 0xF600,
        // which gives D83D and DE00.
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            AppendUnit(out, 0xD800 + (c >> 10));
            AppendUnit(out, 0xDC00 + (c & 0x3FF));
        } else if (c > 0x10FFFF) {
            AppendUnit(out, kReplacement);
        } else {
            AppendUnit(out, c);
        }
    }
}

std::vector<std::uint8_t> WideToUtf16Le(std::wstring_view text, bool withBom)
{
    std::vector<std::uint8_t> out;
    // This reserves two bytes per character plus two for a mark; characters past U+FFFF need two
    // more bytes each, and the vector grows for them.
    out.reserve(text.size() * 2 + 2);
    if (withBom)
        AppendUnit(out, 0xFEFF);
    AppendUtf16Le(out, text);
    return out;
}

std::wstring Utf8ToWide(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    std::uint32_t cp = 0;
    // Each invalid sequence yields one U+FFFD, and each valid sequence yields exactly one wide
    // character.
    for (std::size_t i = 0; i < text.size();)
        out.push_back(NextUtf8(text, i, cp) ? static_cast<wchar_t>(cp) : kReplacement);
    return out;
}

std::string WideToUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        auto c = static_cast<std::uint32_t>(wc);
        // Surrogates and out-of-range values are replaced before encoding, so the output is valid
        // UTF-8 for any input.
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            c = kReplacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // The byte count follows the value: one below 0x80, two below 0x800, three below
            // 0x10000, else four. For example, 0xE9 becomes C3 A9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

wchar_t ToLowerChar(wchar_t c)
{
    auto u = static_cast<std::uint32_t>(c);
    if (u >= 'A' && u <= 'Z')
        return static_cast<wchar_t>(u + 32);
    if (u < 0x80)
        return c;
    // Latin-1 capitals, except the multiplication sign.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7)
        return static_cast<wchar_t>(u + 32);
    // Latin Extended-A: capitals at even code points in these runs.
    if ((u >= 0x100 && u <= 0x137) || (u >= 0x14A && u <= 0x177))
        return static_cast<wchar_t>(u | 1);
    // In these runs the capitals sit at odd code points, so only odd values move up by one and
    // even ones are already small letters.
    if ((u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E))
        return (u & 1) ? static_cast<wchar_t>(u + 1) : c;
    if (u == 0x178)
        return static_cast<wchar_t>(0xFF);
    // Greek capitals.
    if (u >= 0x391 && u <= 0x3AB && u != 0x3A2)
        return static_cast<wchar_t>(u + 32);
    // Cyrillic capitals.
    if (u >= 0x410 && u <= 0x42F)
        return static_cast<wchar_t>(u + 32);
    // These Cyrillic capitals lie 80 below their small letters; for example, 0x401 becomes 0x451.
    if (u >= 0x400 && u <= 0x40F)
        return static_cast<wchar_t>(u + 80);
    // From 0x460 on, each capital takes an even code point and its small letter the next one up,
    // with 0x482..0x489 excluded.
    if (u >= 0x460 && u <= 0x4FF && (u & 1) == 0 && !(u >= 0x482 && u <= 0x489))
        return static_cast<wchar_t>(u + 1);
    return c;
}

std::wstring ToLower(std::wstring_view text)
{
    std::wstring out(text);
    for (auto& c : out)
        c = ToLowerChar(c);
    return out;
}

std::string ToLowerAscii(std::string_view text)
{
    // Only A..Z change; bytes of multi-byte UTF-8 sequences are left alone.
    std::string out(text);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return out;
}

}  // namespace plat
