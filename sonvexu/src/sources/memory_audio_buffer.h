// The library's audio buffer: interleaved samples owned in memory, never changed after creation.
#pragma once

#include "core/sample_bytes.h"
#include "sonvexu/audio_buffer.h"

namespace Sonvex {

class MemoryAudioBuffer final : public AudioBuffer {
public:
    // A buffer of frames frames copied from data, or silence when data is null. Null when frames or channels
    // is below 1, when the size overflows or when memory runs out.
    static MemoryAudioBuffer* Create(const void* data, int frames, int channels, int rate, SampleFormat format);
    // A buffer taking over samples, which must hold frames x channels samples of the format.
    static MemoryAudioBuffer* Adopt(SampleBytes&& samples, int frames, int channels, int rate, SampleFormat format);

    void GetFormat(int& channels, int& rate, SampleFormat& format) override;
    int GetLength() override { return m_frames; }
    AudioSource* CreateSource() override;
    const void* GetData() override { return m_samples.data(); }

private:
    MemoryAudioBuffer(SampleBytes&& samples, int frames, int channels, int rate, SampleFormat format);

    SampleBytes m_samples;
    int m_frames;
    int m_channels;
    int m_rate;
    SampleFormat m_format;
};

}  // namespace Sonvex
