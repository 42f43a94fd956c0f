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
    // Null when the file cannot be read or the media module cannot be loaded (media_module.h); a file
    // without audio gives a decoder with no streams.
    static std::unique_ptr<AudioDecoder> Open(const std::string& path);
    virtual ~AudioDecoder() = default;
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // The file's audio streams that can be decoded, in file order.
    virtual const std::vector<AudioStreamInfo>& Streams() const = 0;
    // Makes stream index current, converting to channels and rate, from its start; false for an
    // index out of range or a converter that cannot be set up.
    virtual bool Select(int index, int channels, int rate) = 0;
    // Up to frames frames of the current stream; fewer only at its end (or a damaged packet).
    virtual int Read(std::int16_t* destination, int frames) = 0;
    // The current stream from the given second on.
    virtual bool Seek(double seconds) = 0;

protected:
    AudioDecoder() = default;
};

}  // namespace media
