// Sizes of samples, frames and sample blocks, with the block size checked against overflow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "sonvexu/sample_format.h"

namespace Sonvex {

// 1, 2 or 4; any other format value counts as 0 bytes.
constexpr int BytesPerSample(SampleFormat format)
{
    switch (format) {
    case SampleFormat::Bits8: return 1;
    case SampleFormat::Bits16: return 2;
    case SampleFormat::Bits32: return 4;
    }
    return 0;
}

// Bytes of frames x channels samples; nullopt for negative counts or a size beyond what an int can index.
constexpr std::optional<std::size_t> BlockBytes(long long frames, long long channels, SampleFormat format)
{
    if (frames < 0 || channels < 0)
        return std::nullopt;
    const long long limit = std::numeric_limits<int>::max();
    const long long frameBytes = channels * BytesPerSample(format);
    if (frameBytes > limit || (frameBytes > 0 && frames > limit / frameBytes))
        return std::nullopt;
    return static_cast<std::size_t>(frames * frameBytes);
}

// The silent byte pattern of a format: 128 for unsigned 8-bit samples, 0 otherwise.
constexpr std::uint8_t SilenceByte(SampleFormat format) { return format == SampleFormat::Bits8 ? 128 : 0; }

}  // namespace Sonvex
