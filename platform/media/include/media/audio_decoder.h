// The audio streams of a media file, one at a time decoded and resampled to interleaved signed
// 16-bit frames of a chosen channel count (1 or 2) and rate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace media {

struct AudioStreamInfo {
    int channels = 0;
    int rate = 0;
    double seconds = 0.0;  // 0 when unknown
};

class AudioDecoder {
public:
    // Null when the file cannot be read; a file without audio gives a decoder with no streams.
    static std::unique_ptr<AudioDecoder> Open(const std::string& path);
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // The file's audio streams that can be decoded, in file order.
    const std::vector<AudioStreamInfo>& Streams() const;
    // Makes stream index current, converting to channels and rate, from its start; false for an
    // index out of range or a converter that cannot be set up.
    bool Select(int index, int channels, int rate);
    // Up to frames frames of the current stream; fewer only at its end (or a damaged packet).
    int Read(std::int16_t* destination, int frames);
    // The current stream from the given second on.
    bool Seek(double seconds);

private:
    struct State;
    explicit AudioDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}  // namespace media
