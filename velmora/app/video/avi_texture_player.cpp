/*
 * Plays an AVI file's video into an engine texture, one decoded frame at a time, and plays its
 * sound through the music player's device. Players that open the same file share one decoder
 * through a static map keyed by the normalised path, and a use count decides when it is freed.
 * Open builds the stream, the texture and the sound, in that order. Update then advances the frame
 * either by elapsed time or to the frame due at the time played, and each change of frame is
 * copied into the texture by DecodeFrame. Close drops the player's share of the stream.
 */
#include "app/video/avi_texture_player.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "app/audio/avi_source.h"
#include "app/audio/music_player.h"
#include "app/engine_pointers.h"
#include "app/log.h"
#include "app/settings/windows_version.h"
#include "media/video_decoder.h"
#include "plat/paths.h"
#include "plat/text.h"
#include "sonvexu/functions.h"
#include "vantoru/render.h"
#include "vantoru/texture.h"

namespace {

// A time-synchronised update moves at most this many frames.
constexpr int MaxFramesPerUpdate = 7;

}  // namespace

// The first frame has already been decoded when a stream is made, and frameCount fits in int;
// useCount is the number of open players that point to it.
struct AviTexturePlayer::SharedStream {
    std::unique_ptr<media::VideoDecoder> video;
    int frameCount = 0;
    int useCount = 0;
    int width = 0;
    int height = 0;
};

namespace {

// Holds raw pointers: a stream is deleted by the Close that takes its use count to zero, which
// also removes its entry.
std::map<std::string, AviTexturePlayer::SharedStream*>& Streams()
{
    static std::map<std::string, AviTexturePlayer::SharedStream*> streams;
    return streams;
}

}  // namespace

int AviTexturePlayer::OpenStreamCount() { return static_cast<int>(Streams().size()); }

int AviTexturePlayer::GetFrameCount() const { return m_stream ? m_stream->frameCount : -1; }

// A path that is already open reuses the stream and only raises its count. Otherwise a new decoder
// is opened.
bool AviTexturePlayer::OpenStream()
{
    auto& streams = Streams();
    if (auto found = streams.find(m_path); found != streams.end()) {
        m_stream = found->second;
        ++m_stream->useCount;
        return true;
    }
    // The file is looked up ignoring case, falling back to the path as given when no match is
    // found.
    auto video = media::VideoDecoder::Open(plat::ResolveCaseInsensitive(m_path).value_or(m_path));
    // Refuses a video with no frames, more frames than an int holds, or a first frame that cannot
    // be decoded.
    if (!video || video->Info().frameCount <= 0 || video->Info().frameCount > INT32_MAX || !video->DecodeFrame(0))
        return false;
    auto stream = std::make_unique<SharedStream>();
    stream->frameCount = static_cast<int>(video->Info().frameCount);
    stream->width = video->Info().width;
    stream->height = video->Info().height;
    stream->video = std::move(video);
    stream->useCount = 1;
    // The map now owns the stream; it is released through the use count, not by this player.
    m_stream = stream.release();
    streams[m_path] = m_stream;
    return true;
}

bool AviTexturePlayer::Open(const std::wstring& file)
{
    Close();
    // Lower case and normalised separators, so that differently spelled names of one file share a
    // stream.
    std::string path = plat::NormalizeSeparators(plat::WideToUtf8(file));
    std::transform(
        path.begin(), path.end(), path.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    m_path = path;
    if (!OpenStream()) {
        Log().Warning(L"AviTexturePlayer: cannot open the video of %ls", file.c_str());
        Close();
        return false;
    }
    const media::VideoInfo& info = m_stream->video->Info();
    // The rate comes from the file, for example 30000/1001 gives 29.97 frames a second and about
    // 0.0334 s a frame.
    m_framesPerSecond = static_cast<float>(info.rateNumerator) / static_cast<float>(info.rateDenominator);
    m_secondsPerFrame = 1.0f / m_framesPerSecond;
    iTexture* texture = g_render
        ? g_render->CreateTextureEx(m_stream->width, m_stream->height, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED)
        : nullptr;
    if (!texture) {
        Close();
        return false;
    }
    m_texture = TextureRef(texture);
    m_lastFrame = m_direction > 0 ? m_stream->frameCount - 1 : 0;
    m_frame = FirstFrame();
    m_accumulated = 0.0f;
    DecodeFrame();

    // The sound: the file opened again as an audio source.
    auto* source = new AviSource(m_path);
    const Sonvex::Ptr<Sonvex::AudioSource> held(source);
    if (source->GetStreamCount() == 0) {
        Log().Message(L"AviTexturePlayer: %ls plays without sound", file.c_str());
    } else if (const auto& device = MusicPlayer::GetDevice()) {
        m_sound = svOpenSound(device.Get(), source, WindowsVersion::kOld);
    }
    return true;
}

// Does nothing when there is no stream or texture, when the frame does not decode, or when the
// lock fails.
void AviTexturePlayer::DecodeFrame()
{
    if (!m_stream || !m_texture.Get() || !m_stream->video->DecodeFrame(m_frame))
        return;
    iTexture* texture = m_texture.Get();
    auto* bits = static_cast<std::uint8_t*>(texture->Lock(nullptr, 0));
    if (!bits)
        return;
    // The decoder's rows are top-down already, 4 bytes a pixel.
    const auto rowBytes = static_cast<std::size_t>(m_stream->width) * 4;
    const int pitch = texture->GetPitch();
    // Rows are copied one at a time because the texture's pitch can exceed width times 4. A pitch
    // smaller than a row skips the copy but still unlocks.
    if (pitch > 0 && static_cast<std::size_t>(pitch) >= rowBytes)
        for (int row = 0; row < m_stream->height; ++row)
            std::memcpy(bits + static_cast<std::size_t>(row) * static_cast<std::size_t>(pitch),
                m_stream->video->Pixels() + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    texture->Unlock();
}

bool AviTexturePlayer::Update(float seconds, bool timeSynchronised, bool loop)
{
    if (!m_stream)
        return false;
    // The sound starts on the first Update, not in Open.
    if (m_sound && !m_soundStarted) {
        m_sound->Play();
        m_soundStarted = true;
    }
    // At the end of the direction, looping restarts the picture and resets the time. The sound is
    // rewound only if it has already stopped.
    if (m_frame == m_lastFrame) {
        if (!loop) {
            if (m_sound)
                m_sound->Stop();
            return false;
        }
        m_frame = FirstFrame();
        DecodeFrame();
        m_accumulated = 0.0f;
        if (m_sound && !m_sound->IsPlaying()) {
            m_sound->Rewind();
            m_sound->Play();
        }
        return true;
    }
    m_accumulated += seconds;
    int next = m_frame;
    // One frame at most per call, with the leftover time kept. For example, 0.05 s at 0.04 s a
    // frame moves one frame and keeps 0.01 s.
    if (!timeSynchronised) {
        if (m_accumulated >= m_secondsPerFrame) {
            m_accumulated -= m_secondsPerFrame;
            next += m_direction;
        }
    } else {
        // At 25 frames a second and 1.0 s played, 25 frames have played. Forward, frame 10 steps 7
        // to 17. Backward in 100 frames, the due frame is 74.
        const int played = static_cast<int>(m_accumulated * m_framesPerSecond);
        const int due = m_direction > 0 ? played : m_stream->frameCount - 1 - played;
        const int step = std::clamp(due - m_frame, -MaxFramesPerUpdate, MaxFramesPerUpdate);
        // Never past the last frame of the direction, never backwards against it.
        next = m_direction > 0 ? std::clamp(m_frame + step, m_frame, m_lastFrame)
                               : std::clamp(m_frame + step, m_lastFrame, m_frame);
    }
    if (next != m_frame) {
        m_frame = next;
        DecodeFrame();
    }
    return true;
}

bool AviTexturePlayer::Seek(int frame)
{
    if (!m_stream || frame < 0 || frame >= m_stream->frameCount)
        return false;
    m_frame = frame;
    const int played = m_direction > 0 ? frame : m_stream->frameCount - 1 - frame;
    // The time played is set to match the frame, so time-synchronised updates continue from it.
    // For example, backward in 100 frames, seeking 90 gives 9 frames' time.
    m_accumulated = static_cast<float>(played) * m_secondsPerFrame;
    DecodeFrame();
    return true;
}

bool AviTexturePlayer::SetFrameRate(float framesPerSecond)
{
    // Written as a negated comparison so that NaN is refused as well as zero and negatives.
    if (!(framesPerSecond > 0.0f))
        return false;
    m_framesPerSecond = framesPerSecond;
    m_secondsPerFrame = 1.0f / framesPerSecond;
    return true;
}

void AviTexturePlayer::SetDirection(bool forward)
{
    m_direction = forward ? 1 : -1;
    // With nothing open GetFrameCount is -1, so forward gives 0. The current frame is not moved.
    m_lastFrame = forward ? std::max(GetFrameCount() - 1, 0) : 0;
}

void AviTexturePlayer::Close()
{
    m_texture = TextureRef();
    if (m_stream) {
        if (--m_stream->useCount == 0) {
            Streams().erase(m_path);
            delete m_stream;
        }
        m_stream = nullptr;
    }
    m_sound = nullptr;
    m_soundStarted = false;
}
