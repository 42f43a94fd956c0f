// A FLAC stream as an audio source.
#pragma once

#include "sources/audio_source_base.h"
#include "sources/flac/flac_decoder.h"

namespace Sonvex {

class FlacSource final : public AudioSourceBase {
public:
    // Opens the decoder on the stream from its position; check IsOpen before use.
    explicit FlacSource(const Ptr<InFileStream>& stream) { m_open = m_decoder.Open(stream); }

    bool IsOpen() const { return m_open; }

    void GetFormat(int& channels, int& rate, SampleFormat& format) override;
    int GetLength() override { return m_decoder.Length(); }
    int ReadRaw(void* destination, int frames) override { return m_decoder.Read(destination, frames); }
    void Rewind() override { m_decoder.Rewind(); }
    // Only a stream that gives its length can seek.
    bool IsSeekable() override { return m_decoder.Length() > 0; }
    bool Seek(int frame) override { return IsSeekable() && m_decoder.Seek(frame); }
    int Tell() override { return m_decoder.Tell(); }

private:
    FlacDecoder m_decoder;
    bool m_open = false;
};

}  // namespace Sonvex
