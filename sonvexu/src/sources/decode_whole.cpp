#include "sources/decode_whole.h"

#include <algorithm>
#include <new>

#include "core/sample_size.h"

namespace Sonvex {
namespace {

// Frames read per step.
constexpr int kChunkFrames = 65536;

}  // namespace

std::optional<DecodedSamples> DecodeWhole(AudioSource& source)
{
    if (!source.IsSeekable())
        return std::nullopt;
    DecodedSamples out;
    const int length = source.GetLength();
    source.GetFormat(out.channels, out.rate, out.format);
    auto frameBytes = BlockBytes(1, out.channels, out.format);
    if (length < 1 || out.channels < 1 || !frameBytes || *frameBytes == 0
        || !BlockBytes(length, out.channels, out.format))
        return std::nullopt;

    source.Seek(0);
    try {
        while (out.frames < length) {
            const int want = std::min(kChunkFrames, length - out.frames);
            out.samples.resize(static_cast<std::size_t>(out.frames + want) * *frameBytes);
            const int got = source.Read(out.samples.data() + static_cast<std::size_t>(out.frames) * *frameBytes, want);
            if (got <= 0)
                break;
            out.frames += std::min(got, want);
        }
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    if (out.frames < 1)
        return std::nullopt;
    out.samples.resize(static_cast<std::size_t>(out.frames) * *frameBytes);
    return out;
}

}  // namespace Sonvex
