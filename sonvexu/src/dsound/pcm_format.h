// The sample layout of a secondary buffer: channels, frames per second and sample size.
#pragma once

#include "core/sample_size.h"
#include "sonvexu/sample_format.h"

namespace Sonvex {

struct PcmFormat {
    int channels = 0;
    int rate = 0;
    SampleFormat format = SampleFormat::Bits16;

    int FrameBytes() const { return channels * BytesPerSample(format); }
};

}  // namespace Sonvex
