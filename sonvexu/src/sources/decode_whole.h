// Decoding a whole seekable source into one block of samples.
#pragma once

#include <cstdint>
#include <optional>

#include "core/sample_bytes.h"
#include "sonvexu/audio_source.h"

namespace Sonvex {

struct DecodedSamples {
    SampleBytes samples;
    int frames = 0;
    int channels = 0;
    int rate = 0;
    SampleFormat format = SampleFormat::Bits16;
};

// Seeks the source to frame 0 and reads it once (a looping source does not wrap) up to its length or its end,
// whichever comes first. The block holds exactly the frames delivered, so a length that overstates the data
// never allocates more than the data. nullopt when the source is not seekable, delivers nothing or memory runs
// out. The source is left where the reading ended, its loop flag as it was.
std::optional<DecodedSamples> DecodeWhole(AudioSource& source);

}  // namespace Sonvex
