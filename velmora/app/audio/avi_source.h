// The sound of an AVI file as an audio-library source: its audio streams, one at a time, decoded
// to 16-bit PCM with one or two channels at 11025 to 44100 Hz (the largest channel count and rate
// of its streams, clamped). Positions and lengths count frames of that output format.
#pragma once

#include <memory>
#include <string>

#include "sonvexu/audio_source.h"

namespace media {
class AudioDecoder;
}

class AviSource : public Sonvex::AudioSource {
public:
    // Opens the file's audio streams and selects stream 0; GetStreamCount is 0 when the file cannot
    // be read or has no audio that can be decoded.
    explicit AviSource(const std::string& path);
    ~AviSource() override;
    AviSource(const AviSource&) = delete;
    AviSource& operator=(const AviSource&) = delete;

    void GetFormat(int& channels, int& rate, Sonvex::SampleFormat& format) override;
    int GetLength() override;
    // Whole frames; the rest of the buffer is zero. A looping source starts again at its end.
    int Read(void* destination, int frames) override;
    void Rewind() override;
    bool IsSeekable() override { return true; }
    bool Seek(int frame) override;
    int Tell() override { return m_delivered; }
    bool GetLoop() override { return m_loop; }
    bool SetLoop(bool loop) override
    {
        m_loop = loop;
        return true;
    }

    int GetStreamCount() const;
    int GetCurrentStream() const { return m_current; }
    // Makes the stream current, from its start; false for an index out of range.
    bool SelectStream(int index);

private:
    std::unique_ptr<media::AudioDecoder> m_file;
    int m_channels = 1;
    int m_rate = 11025;
    int m_current = -1;
    int m_delivered = 0;
    bool m_loop = false;
};
