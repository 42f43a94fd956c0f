// Small sources and buffers for the audio-library tests.
#pragma once

#include <cstdint>
#include <vector>

#include "sonvexu/functions.h"

namespace audiotest {

// A buffer of 16-bit samples (interleaved when channels is 2).
inline Sonvex::AudioBuffer* Buffer16(const std::vector<std::int16_t>& samples, int channels, int rate)
{
    return svCreateAudioBuffer(
        samples.data(), static_cast<int>(samples.size()) / channels, channels, rate, Sonvex::SampleFormat::Bits16);
}

// A mono 16-bit source whose frame i holds the value i.
inline Sonvex::AudioSource* CountingSource(int frames, int rate = 44100)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    Sonvex::Ptr<Sonvex::AudioBuffer> buffer = Buffer16(samples, 1, rate);
    return buffer->CreateSource();
}

// Reads up to frames mono 16-bit frames.
inline std::vector<std::int16_t> ReadMono16(Sonvex::AudioSource& source, int frames)
{
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames));
    out.resize(static_cast<std::size_t>(source.Read(out.data(), frames)));
    return out;
}

}  // namespace audiotest
