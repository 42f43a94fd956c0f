// FLAC and Ogg Vorbis files encoded in memory from interleaved samples.
#pragma once

#include <cstdint>
#include <vector>

namespace tools {

using Bytes = std::vector<std::uint8_t>;

struct FlacOptions {
    // Writes the total sample count into the stream information; without it the stream does not say its length.
    bool totalSamples = true;
    unsigned blockSize = 4096;
};

// Samples in the range of bits (8 to 24) per sample, interleaved over channels (1 to 8). Empty on failure.
Bytes EncodeFlac(const std::vector<std::int32_t>& samples, int channels, int rate, int bits, FlacOptions options = {});

// 16-bit samples interleaved over channels, at quality -0.1 to 1; serial numbers the logical stream, so two
// streams of different serials put one after the other make a chained file. Empty on failure.
Bytes EncodeOggVorbis(
    const std::vector<std::int16_t>& samples, int channels, int rate, float quality = 0.4f, int serial = 1);

}  // namespace tools
