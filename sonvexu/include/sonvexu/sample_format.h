// How the samples of a source, buffer or sound are stored.
#pragma once

#include <cstdint>

namespace Sonvex {

enum class SampleFormat : std::int32_t {
    Bits8 = 0,   // unsigned 8-bit, silence is 128
    Bits16 = 1,  // signed 16-bit little-endian
    Bits32 = 2,  // 4-byte samples, silence is 0
};

}  // namespace Sonvex
