/*
 * Parses the fixed 36-character UUID text into sixteen bytes, and derives a repeatable UUID from a
 * name with two chained hashes.
 */
#include "core/uuid_text.h"

#include <algorithm>

namespace Sonvex {
namespace {

int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash)
{
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace

bool Uuid::IsNil() const
{
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

std::optional<Uuid> ParseUuid(std::wstring_view text)
{
    // With the length fixed, the digit runs are 8, 4, 4, 4 and 12 long, all even. So text[i + 1]
    // is always in range, and the 32 digits fill exactly 16 bytes.
    if (text.size() != 36)
        return std::nullopt;
    Uuid uuid;
    std::size_t byte = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != L'-')
                return std::nullopt;
            ++i;
            continue;
        }
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // The high digit comes first: "a7" gives 10 * 16 + 7 = 167.
        uuid.bytes[byte++] = static_cast<std::uint8_t>(high * 16 + low);
        i += 2;
    }
    return uuid;
}

Uuid UuidFromName(std::string_view name)
{
    const std::uint64_t first = Fnv1a(name, 0xcbf29ce484222325ULL);
    // The second hash starts from a value mixed from the first, so the two halves differ; each
    // goes into the bytes most significant first.
    const std::uint64_t second = Fnv1a(name, first ^ 0x9e3779b97f4a7c15ULL);
    Uuid uuid;
    for (std::size_t i = 0; i < 8; ++i) {
        uuid.bytes[i] = static_cast<std::uint8_t>(first >> (56 - 8 * i));
        uuid.bytes[8 + i] = static_cast<std::uint8_t>(second >> (56 - 8 * i));
    }
    // Marked as a name-based UUID of the standard variant, so it is never the nil one.
    uuid.bytes[6] = static_cast<std::uint8_t>((uuid.bytes[6] & 0x0F) | 0x80);
    // The top two bits of byte 8 become 10.
    uuid.bytes[8] = static_cast<std::uint8_t>((uuid.bytes[8] & 0x3F) | 0x80);
    return uuid;
}

}  // namespace Sonvex
