/*
 * Plays a decoded video into a SimpleTexture of the stream's size. The playing position is a saved
 * offset plus the clock time elapsed since Play; Stop, Pause and SetPosition fold or replace that
 * offset. GetFrame maps the position to a frame at the stream's rate and decodes into the texture
 * through ShowFrame. When the header gives no frame count, the end is fixed at the first frame
 * that fails to decode.
 */
#include "graphics/video_texture.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "graphics/simple_texture.h"
#include "media/video_decoder.h"
#include "plat/clock.h"

namespace video {

VideoTexture* VideoTexture::Open(graphics::GraphicsDevice* graphics, const std::string& path)
{
    // Returns null when the decoder fails to open. When the texture is not valid, null is returned
    // and the unique_ptrs free both the decoder and the texture.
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
    // Without a frame count in the header the end is found by decoding up to it.
    m_endMicros = m_decoder->Info().frameCount > 0 ? FrameStartMicros(m_decoder->Info().frameCount) : Unknown;
}

VideoTexture::~VideoTexture() = default;

std::uint64_t VideoTexture::FrameStartMicros(std::int64_t frame) const
{
    // Wide sums: a damaged header's rate and count must not wrap the times.
    const media::VideoInfo& info = m_decoder->Info();
    // Computes frame * 1000000 * den / num, with negative frames counted as 0. At a rate of
    // 30000/1001, frame 30 starts at 1001000 µs. The result is kept below Unknown, so a real end
    // never reads as unknown.
    const unsigned __int128 micros = static_cast<unsigned __int128>(std::max<std::int64_t>(frame, 0)) * 1000000u
        * static_cast<unsigned>(info.rateDenominator) / static_cast<unsigned>(info.rateNumerator);
    return micros >= Unknown ? Unknown - 1 : static_cast<std::uint64_t>(micros);
}

std::int64_t VideoTexture::FrameAt(std::uint64_t micros) const
{
    const media::VideoInfo& info = m_decoder->Info();
    // Rounds down: 1001000 µs at 30000/1001 gives 30030000000 / 1001000000 = frame 30. The result
    // is capped at the int64 maximum.
    const unsigned __int128 frame = static_cast<unsigned __int128>(micros) * static_cast<unsigned>(info.rateNumerator)
        / (1000000u * static_cast<unsigned __int128>(static_cast<unsigned>(info.rateDenominator)));
    const auto most = static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(std::min(frame, most));
}

std::uint64_t VideoTexture::PositionMicros() const
{
    // While the end is Unknown, the clamp below has no effect.
    std::uint64_t position = m_positionAtStart;
    if (m_running)
        position += plat::NowMicros() - m_clockAtStart;
    return std::min(position, m_endMicros);
}

bool VideoTexture::ShowFrame(std::int64_t frame)
{
    // m_frameInTexture starts at -1, so the first call always decodes.
    if (frame == m_frameInTexture)
        return true;
    // On a decode failure the texture and m_frameInTexture keep the previous frame.
    if (!m_decoder->DecodeFrame(frame))
        return false;
    m_frameInTexture = frame;
    const media::VideoInfo& info = m_decoder->Info();
    auto* bits = static_cast<std::uint8_t*>(m_texture->Lock(nullptr, 0));
    if (bits) {
        const auto rowBytes = static_cast<std::size_t>(info.width) * 4;
        const auto pitch = static_cast<std::size_t>(m_texture->GetPitch());
        // When the pitch is narrower than a row, nothing is copied, yet the frame still counts as
        // shown.
        if (pitch >= rowBytes)
            for (int row = 0; row < info.height; ++row)
                std::memcpy(bits + static_cast<std::size_t>(row) * pitch,
                    m_decoder->Pixels() + static_cast<std::size_t>(row) * rowBytes, rowBytes);
        m_texture->Unlock();
    }
    return true;
}

iTexture* VideoTexture::GetFrame()
{
    const std::int64_t due = FrameAt(PositionMicros());
    const std::int64_t frameCount = m_decoder->Info().frameCount;
    // With a known count, the due frame is clamped to the last frame, so a position past the end
    // repeats that frame.
    if (frameCount > 0) {
        // At the end the last frame stays.
        ShowFrame(std::min(due, frameCount - 1));
        return m_texture.get();
    }
    // An unknown length: step forward frame by frame so that the end, once reached, is the last
    // frame shown, and hold the position there.
    if (due < m_frameInTexture) {
        ShowFrame(due);
        return m_texture.get();
    }
    // Moving forward decodes every frame in between: at frame 2 with frame 5 due, it decodes 3, 4
    // and 5. The first failure fixes the end at that frame's start, which PositionMicros then
    // holds.
    for (std::int64_t next = m_frameInTexture + 1; next <= due; ++next) {
        if (!ShowFrame(next)) {
            m_endMicros = FrameStartMicros(next);
            break;
        }
    }
    return m_texture.get();
}

bool VideoTexture::Play()
{
    // Calling Play while already running keeps the original clock start.
    if (!m_running) {
        m_clockAtStart = plat::NowMicros();
        m_running = true;
    }
    return true;
}

// With an unknown end, this stays true until a failed decode fixes the end.
bool VideoTexture::IsPlaying() { return m_running && PositionMicros() < m_endMicros; }

bool VideoTexture::Stop()
{
    // Folds the elapsed time into the saved offset, so a later Play resumes from here. Pause does
    // the same.
    m_positionAtStart = PositionMicros();
    m_running = false;
    return true;
}

bool VideoTexture::Pause() { return Stop(); }

bool VideoTexture::SetPosition(unsigned milliseconds)
{
    // 1500 ms gives 1500000 µs, clamped to the end. The clock restarts whether or not the video is
    // running.
    m_positionAtStart = std::min(static_cast<std::uint64_t>(milliseconds) * 1000u, m_endMicros);
    m_clockAtStart = plat::NowMicros();
    return true;
}

namespace {
int Millis(std::uint64_t micros)
{
    // Caps the value at INT_MAX instead of letting it wrap negative.
    return static_cast<int>(std::min<std::uint64_t>(micros / 1000u, std::numeric_limits<int>::max()));
}
}  // namespace

int VideoTexture::GetPosition() { return Millis(PositionMicros()); }

// 0 while the length is unknown.
int VideoTexture::GetDuration() { return m_endMicros == Unknown ? 0 : Millis(m_endMicros); }

}  // namespace video
