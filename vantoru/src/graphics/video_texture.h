// The engine's video (iVideo): a media file's video stream decoded into an A8R8G8B8 texture of its
// size. Decoding happens on the caller's thread in GetFrame, which shows the frame due at the
// playing position; the position runs on the process clock while playing and stops at the end. A
// stream whose header gives no frame count plays until its frames run out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vantoru/video.h"

namespace media {
class VideoDecoder;
}

namespace graphics {
class GraphicsDevice;
class SimpleTexture;
}  // namespace graphics

namespace video {

class VideoTexture : public iVideo {
public:
    // Null when the file has no decodable video or its texture cannot be made.
    static VideoTexture* Open(graphics::GraphicsDevice* graphics, const std::string& path);
    ~VideoTexture() override;
    VideoTexture(const VideoTexture&) = delete;
    VideoTexture& operator=(const VideoTexture&) = delete;

    iTexture* GetFrame() override;
    bool Play() override;
    bool IsPlaying() override;
    bool Stop() override;
    bool Pause() override;
    bool SetPosition(unsigned milliseconds) override;
    int GetPosition() override;
    int GetDuration() override;

private:
    VideoTexture(std::unique_ptr<media::VideoDecoder> decoder, std::unique_ptr<graphics::SimpleTexture> texture);
    static constexpr std::uint64_t Unknown = ~std::uint64_t {0};
    // The playing position in microseconds, held at the end.
    std::uint64_t PositionMicros() const;
    // When a frame starts, and the frame due at a time, at the stream's rate.
    std::uint64_t FrameStartMicros(std::int64_t frame) const;
    std::int64_t FrameAt(std::uint64_t micros) const;
    // Decodes the frame into the texture unless it is there already; false past the end.
    bool ShowFrame(std::int64_t frame);

    std::unique_ptr<media::VideoDecoder> m_decoder;
    std::unique_ptr<graphics::SimpleTexture> m_texture;
    bool m_running = false;
    std::uint64_t m_positionAtStart = 0;  // the position when the clock last started or stopped
    std::uint64_t m_clockAtStart = 0;
    std::int64_t m_frameInTexture = -1;
    std::uint64_t m_endMicros = Unknown;  // the end of the last frame; Unknown until found
};

}  // namespace video
