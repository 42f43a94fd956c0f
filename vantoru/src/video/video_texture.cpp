/*
 * Plays a decoded video into a texture by the wall clock. The position is the position at the last
 * start, plus the clock time since Play while running, capped at the duration; GetFrame turns it
 * into a frame index and decodes and copies only when that frame differs from the one held.
 */
#include "video/video_texture.h"

#include <algorithm>
#include <cstring>

#include "graphics/simple_texture.h"
#include "media/video_decoder.h"
#include "plat/clock.h"

namespace video {

// Null when the file cannot be decoded or the texture cannot be made.
VideoTexture* VideoTexture::Open(graphics::GraphicsDevice* graphics, const std::string& path)
{
    auto decoder = media::VideoDecoder::Open(path);
    if (!decoder)
        return nullptr;
    auto texture = std::make_unique<graphics::SimpleTexture>(graphics);
    const media::VideoInfo& info = decoder->Info();
    texture->MakeEmpty(static_cast<UINT>(info.width), static_cast<UINT>(info.height), D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
    if (!texture->Valid())
        return nullptr;
    return new VideoTexture(std::move(decoder), std::move(texture));
}

VideoTexture::VideoTexture(
    std::unique_ptr<media::VideoDecoder> decoder, std::unique_ptr<graphics::SimpleTexture> texture)
    : m_decoder(std::move(decoder))
    , m_texture(std::move(texture))
{
}

VideoTexture::~VideoTexture() = default;

std::uint64_t VideoTexture::DurationMicros() const
{
    const media::VideoInfo& info = m_decoder->Info();
    // Frames times the frame time: 300 frames at 30/1 give 10,000,000 microseconds.
    return static_cast<std::uint64_t>(info.frameCount) * 1000000u * static_cast<std::uint64_t>(info.rateDenominator)
        / static_cast<std::uint64_t>(info.rateNumerator);
}

std::uint64_t VideoTexture::PositionMicros() const
{
    std::uint64_t position = m_positionAtStart;
    if (m_running)
        position += plat::NowMicros() - m_clockAtStart;
    return std::min(position, DurationMicros());
}

iTexture* VideoTexture::GetFrame()
{
    const media::VideoInfo& info = m_decoder->Info();
    // Microseconds times frames per second: 2,000,000 at 30000/1001 gives 59.94, truncated to
    // frame 59.
    const auto due = static_cast<std::int64_t>(PositionMicros() * static_cast<std::uint64_t>(info.rateNumerator)
        / (1000000u * static_cast<std::uint64_t>(info.rateDenominator)));
    // At the end the last frame stays.
    const std::int64_t frame = std::min(due, std::max<std::int64_t>(info.frameCount - 1, 0));
    // A failed decode keeps the previous picture.
    if (frame == m_frameInTexture || !m_decoder->DecodeFrame(frame))
        return m_texture.get();
    m_frameInTexture = frame;
    auto* bits = static_cast<std::uint8_t*>(m_texture->Lock(nullptr, 0));
    if (bits) {
        const auto rowBytes = static_cast<std::size_t>(info.width) * 4;
        const auto pitch = static_cast<std::size_t>(m_texture->GetPitch());
        // Copied row by row, width * 4 bytes each, since a locked row may be wider than the
        // pixels.
        if (pitch >= rowBytes)
            for (int row = 0; row < info.height; ++row)
                std::memcpy(bits + static_cast<std::size_t>(row) * pitch,
                    m_decoder->Pixels() + static_cast<std::size_t>(row) * rowBytes, rowBytes);
        m_texture->Unlock();
    }
    return m_texture.get();
}

bool VideoTexture::Play()
{
    // Calling Play while running keeps the first start.
    if (!m_running) {
        m_clockAtStart = plat::NowMicros();
        m_running = true;
    }
    return true;
}

// Stays false once the end is reached, although m_running is still set.
bool VideoTexture::IsPlaying() { return m_running && PositionMicros() < DurationMicros(); }

bool VideoTexture::Stop()
{
    // Freezes the current position, so Play resumes from it.
    m_positionAtStart = PositionMicros();
    m_running = false;
    return true;
}

bool VideoTexture::Pause() { return Stop(); }

bool VideoTexture::SetPosition(unsigned milliseconds)
{
    m_positionAtStart = std::min(static_cast<std::uint64_t>(milliseconds) * 1000u, DurationMicros());
    // Restarting the clock makes running playback go on from the new point.
    m_clockAtStart = plat::NowMicros();
    return true;
}

int VideoTexture::GetPosition() { return static_cast<int>(PositionMicros() / 1000u); }

int VideoTexture::GetDuration() { return static_cast<int>(DurationMicros() / 1000u); }

}  // namespace video
