// A seekable source reading an audio buffer, which it keeps alive.
#pragma once

#include <cstdint>

#include "sonvexu/audio_buffer.h"
#include "sources/audio_source_base.h"

namespace Sonvex {

class BufferSource final : public AudioSourceBase {
public:
    explicit BufferSource(AudioBuffer* buffer);

    void GetFormat(int& channels, int& rate, SampleFormat& format) override;
    int GetLength() override { return m_length; }
    int ReadRaw(void* destination, int frames) override;
    void Rewind() override { m_position = 0; }
    bool IsSeekable() override { return true; }
    // Frames 0 to length - 1.
    bool Seek(int frame) override;
    int Tell() override { return m_position; }

    // The immutable buffer played: drivers keep this one block for every voice instead of a copy each.
    AudioBuffer* Buffer() const { return m_buffer.Get(); }

private:
    Ptr<AudioBuffer> m_buffer;
    const std::uint8_t* m_data;
    int m_frameBytes;
    int m_length;
    int m_position = 0;
};

// The buffer behind a source made by AudioBuffer::CreateSource, or null for any other source.
AudioBuffer* SharedBufferOf(AudioSource* source);

}  // namespace Sonvex
