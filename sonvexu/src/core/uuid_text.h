// UUIDs in their text form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (hexadecimal digits in either case, no braces).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Sonvex {

struct Uuid {
    // The sixteen bytes in text order.
    std::array<std::uint8_t, 16> bytes {};

    bool IsNil() const;
    friend bool operator==(const Uuid&, const Uuid&) = default;
};

// The UUID the text spells, or nullopt for anything else.
std::optional<Uuid> ParseUuid(std::wstring_view text);

// A fixed UUID made from a name, so the same name always gives the same one.
Uuid UuidFromName(std::string_view name);

}  // namespace Sonvex
