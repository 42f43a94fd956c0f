// Turns any 8- or 16-bit mono or stereo source into 16-bit mono or stereo at a chosen rate and pitch,
// repeating or dropping source frames to follow the rate ratio. Lengths and positions stay in source frames.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sonvexu/audio_source.h"

namespace Sonvex {

class ConvertSource final : public AudioSource {
public:
    static constexpr int kStagingFrames = 4096;
    // Rates from headers and options are kept within this range.
    static constexpr int kMinRate = 1;
    static constexpr int kMaxRate = 1000000;
    // At most this many source frames are taken per output frame, so every read does bounded work; beyond that
    // ratio the source plays slower than its rate asks.
    static constexpr int kMaxFramesPerOutput = 64;

    // Rates outside kMinRate..kMaxRate, the source's or the target's, are taken as the nearest limit.
    ConvertSource(AudioSource* source, int targetRate, bool stereo);

    void GetFormat(int& channels, int& rate, SampleFormat& format) override;
    int GetLength() override { return m_source->GetLength(); }
    int Read(void* destination, int frames) override;
    void Rewind() override;
    bool IsSeekable() override { return m_source->IsSeekable(); }
    bool Seek(int frame) override;
    // The source frame the next staged frame came from.
    int Tell() override;
    bool GetLoop() override { return m_source->GetLoop(); }
    bool SetLoop(bool loop) override { return m_source->SetLoop(loop); }

    // Speeds up or slows down the consumption of the source; no effect on stereo output at the source's rate.
    void SetPitch(float pitch) { m_pitch = pitch; }
    float GetPitch() const { return m_pitch; }

private:
    void Fill();
    void Restart();
    // Source frames that the accumulator gains per frame taken.
    std::uint32_t Step() const;
    std::int16_t SourceSample(const std::uint8_t* frame, int channel) const;

    Ptr<AudioSource> m_source;
    int m_targetRate;
    int m_targetChannels;
    int m_sourceChannels = 0;
    int m_sourceRate = 0;
    SampleFormat m_sourceFormat = SampleFormat::Bits16;
    int m_sourceFrameBytes = 0;

    std::vector<std::uint8_t> m_scratch;
    std::array<std::int16_t, kStagingFrames * 2> m_staging {};
    int m_next = 0;
    int m_available = 0;

    float m_pitch = 1.0f;
    std::uint32_t m_accumulator = 0;
    std::int16_t m_heldLeft = 0;
    std::int16_t m_heldRight = 0;
};

}  // namespace Sonvex
