// The first video stream of a media file, decoded frame by frame into 32-bit pixels (bytes blue,
// green, red, alpha; alpha 255 for formats without one), rows top-down.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace media {

struct VideoInfo {
    int width = 0;
    int height = 0;
    int rateNumerator = 0;  // frames per second = numerator / denominator
    int rateDenominator = 1;
    std::int64_t frameCount = 0;  // 0 when the file does not say
};

class VideoDecoder {
public:
    // Null when the file cannot be read, has no decodable video stream (the reason is logged to stderr
    // once) or the media module cannot be loaded (media_module.h).
    static std::unique_ptr<VideoDecoder> Open(const std::string& path);
    virtual ~VideoDecoder() = default;
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    virtual const VideoInfo& Info() const = 0;
    // Decodes frame index (0-based) into Pixels(); false outside 0..frameCount-1 or when the
    // stream ends or is damaged before it. Going backwards or far ahead seeks.
    virtual bool DecodeFrame(std::int64_t index) = 0;
    // width x height x 4 bytes of the last decoded frame (black before the first).
    virtual const std::uint8_t* Pixels() const = 0;
    // The index of the frame in Pixels(), -1 before the first.
    virtual std::int64_t CurrentFrame() const = 0;

protected:
    VideoDecoder() = default;
};

}  // namespace media
