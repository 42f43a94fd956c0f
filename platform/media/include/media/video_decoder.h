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
    // Null when the file cannot be read or has no decodable video stream (the reason is logged
    // to stderr once).
    static std::unique_ptr<VideoDecoder> Open(const std::string& path);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    const VideoInfo& Info() const;
    // Decodes frame index (0-based) into Pixels(); false outside 0..frameCount-1 or when the
    // stream ends or is damaged before it. Going backwards or far ahead seeks.
    bool DecodeFrame(std::int64_t index);
    // width x height x 4 bytes of the last decoded frame (black before the first).
    const std::uint8_t* Pixels() const;
    // The index of the frame in Pixels(), -1 before the first.
    std::int64_t CurrentFrame() const;

private:
    struct State;
    explicit VideoDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}  // namespace media
