// Reproducible damaged text: pseudo-random UTF-16 units with a line break every few units, and one
// stray byte at the end (an odd byte count).
#pragma once

#include <cstdint>
#include <vector>

inline std::vector<std::uint8_t> JunkUtf16(std::uint32_t seed, std::size_t units = 2048)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < units; ++i) {
        seed = seed * 1664525u + 1013904223u;
        std::uint32_t unit = seed >> 16;
        if (i % 23 == 0)
            unit = 0x000D;
        else if (i % 23 == 1)
            unit = 0x000A;
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    bytes.push_back(0x5B);
    return bytes;
}
