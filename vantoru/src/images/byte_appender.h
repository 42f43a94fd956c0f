// Appending little-endian numbers to a byte vector, for the image encoders that lay files out by hand.
#pragma once

#include <cstdint>
#include <vector>

namespace images {

inline void Append16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void Append32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Append16(out, value & 0xFFFF);
    Append16(out, value >> 16);
}

}  // namespace images
