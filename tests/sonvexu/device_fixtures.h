// Sources, patterns and rigs for the driver tests: every driver here plays into a manual output that the test
// pulls, with the service step's pause switched off.
#pragma once

#include <cstdint>
#include <vector>

#include "audio_fixtures.h"
#include "core/test_hooks.h"
#include "output/manual_audio_output.h"
#include "sources/audio_source_base.h"

namespace audiotest {

// A sample value for every frame index, so that any frame out of order or missing shows.
inline std::int16_t PatternSample(long long frame)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(frame * 7 + 3));
}

// A mono 16-bit source of frames frames following PatternSample.
inline Sonvex::AudioSource* PatternSource(int frames, int rate = 44100)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)] = PatternSample(i);
    Sonvex::Ptr<Sonvex::AudioBuffer> buffer = Buffer16(samples, 1, rate);
    return buffer->CreateSource();
}

// A mono 16-bit source following PatternSample that reports no length and cannot seek, as a live stream would.
class LiveSource final : public Sonvex::AudioSourceBase {
public:
    explicit LiveSource(int frames, int rate = 44100)
        : m_frames(frames)
        , m_rate(rate)
    {
    }
    void GetFormat(int& channels, int& rate, Sonvex::SampleFormat& format) override
    {
        channels = 1;
        rate = m_rate;
        format = Sonvex::SampleFormat::Bits16;
    }
    int ReadRaw(void* destination, int frames) override
    {
        auto* out = static_cast<std::int16_t*>(destination);
        int got = 0;
        for (; got < frames && m_position < m_frames; ++got)
            out[got] = PatternSample(m_position++);
        return got;
    }
    void Rewind() override { m_position = 0; }
    int Tell() override { return m_position; }

private:
    int m_frames;
    int m_rate;
    int m_position = 0;
};

// The left (or, with channel 1, right) samples of interleaved stereo frames.
inline std::vector<std::int16_t> Channel(const std::vector<std::int16_t>& stereo, int channel)
{
    std::vector<std::int16_t> out;
    for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2)
        out.push_back(stereo[i]);
    return out;
}

}  // namespace audiotest
