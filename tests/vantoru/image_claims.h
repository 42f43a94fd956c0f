// Image files whose header claims a size the rest of the file does not have, with correct checksums,
// so that only the size can refuse them.
#pragma once

#include <cstdint>
#include <vector>

#include <zlib.h>

#include "image_writer.h"

namespace vantoru_test {

// A 4x4 PNG whose header claims the size.
inline tools::Bytes PngClaiming(std::uint32_t width, std::uint32_t height)
{
    tools::Bytes png = tools::EncodePng(4, 4, std::vector<std::uint32_t>(16, 0xFF336699u));
    const auto put = [&png](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    put(29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));  // chunk type and data
    return png;
}

}  // namespace vantoru_test
