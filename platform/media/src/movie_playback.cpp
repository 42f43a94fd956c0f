// The movie window over FFmpeg and SDL2 (the media module).
#include "media/movie_playback.h"

#include <algorithm>
#include <vector>

#include <SDL.h>

#include "media/audio_decoder.h"
#include "media/video_decoder.h"
#include "module_entry.h"
#include "plat/clock.h"

namespace media {
namespace {

// Sound queued ahead of the position, in seconds.
constexpr double SoundAhead = 0.25;

struct RendererFreer {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureFreer {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

}  // namespace

// Everything one open movie needs. While running, the position is heldPosition plus the time
// elapsed since clockAtRun; while paused or stopped, it is heldPosition alone.
struct MovieState {
    SDL_Window* window = nullptr;
    std::unique_ptr<SDL_Renderer, RendererFreer> renderer;
    std::unique_ptr<SDL_Texture, TextureFreer> texture;
    std::unique_ptr<VideoDecoder> video;
    std::unique_ptr<AudioDecoder> audio;
    SDL_AudioDeviceID output = 0;
    bool audioInitialised = false;
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> sound;
    bool running = false;
    std::uint64_t heldPosition = 0;  // microseconds, while not running
    std::uint64_t clockAtRun = 0;
    // Index of the frame last presented, or -1 before any. Show compares against it so that an
    // unchanged frame is not decoded or drawn again.
    std::int64_t shown = -1;

    // Members are destroyed in reverse order after this body runs, so the texture goes before the
    // renderer that made it.
    ~MovieState()
    {
        if (output)
            SDL_CloseAudioDevice(output);
        if (audioInitialised)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // For example, held at 2,000,000 and run 500,000 microseconds ago gives 2,500,000.
    std::uint64_t Position() const { return running ? heldPosition + plat::NowMicros() - clockAtRun : heldPosition; }
    // Rounds down: micros × num / (1,000,000 × den). At 30000/1001 frames per second, 1,000,000 µs
    // gives 29.97, so frame 29.
    std::int64_t FrameAt(std::uint64_t micros) const
    {
        const VideoInfo& info = video->Info();
        return static_cast<std::int64_t>(micros * static_cast<std::uint64_t>(info.rateNumerator)
            / (1000000u * static_cast<std::uint64_t>(info.rateDenominator)));
    }
    void Show(std::int64_t frame);
    void OpenSound();
    void FeedSound();
};

void MovieState::Show(std::int64_t frame)
{
    // When decoding fails, the previous picture stays on screen and shown is left unchanged.
    if (frame == shown || !video->DecodeFrame(frame))
        return;
    shown = frame;
    const VideoInfo& info = video->Info();
    // The row pitch is 4 bytes per pixel, matching the ARGB8888 texture.
    SDL_UpdateTexture(texture.get(), nullptr, video->Pixels(), info.width * 4);
    // Clearing to black first keeps the bars around the logical size black.
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer.get());
}

void MovieState::OpenSound()
{
    // Only the first audio stream is used.
    if (!audio || audio->Streams().empty())
        return;
    audioInitialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audioInitialised)
        return;
    // The output is narrowed to what the device is asked for. For example, 6 channels at 96000 Hz
    // becomes stereo at 48000 Hz, and the decoder is then asked to produce that format through
    // Select.
    channels = std::clamp(audio->Streams()[0].channels, 1, 2);
    rate = std::clamp(audio->Streams()[0].rate, 8000, 48000);
    SDL_AudioSpec want {};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    // No obtained spec is requested and no changes are allowed, so SDL converts to the device
    // itself.
    output = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    // Without an output the movie plays silently.
    if (output && !audio->Select(0, channels, rate)) {
        SDL_CloseAudioDevice(output);
        output = 0;
    }
}

void MovieState::FeedSound()
{
    if (!output)
        return;
    // For example, stereo at 44100 Hz gives frameBytes 4 and wanted 11025 × 4 = 44100 bytes. With
    // 20000 bytes already queued, 6025 frames are read.
    const auto frameBytes = static_cast<Uint32>(channels) * sizeof(std::int16_t);
    const auto wanted = static_cast<Uint32>(SoundAhead * rate) * frameBytes;
    const Uint32 queued = SDL_GetQueuedAudioSize(output);
    if (queued >= wanted)
        return;
    const int frames = static_cast<int>((wanted - queued) / frameBytes);
    sound.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    // Read may return fewer frames than asked for; only the frames it returned are queued.
    const int got = audio->Read(sound.data(), frames);
    if (got > 0)
        SDL_QueueAudio(output, sound.data(), static_cast<Uint32>(got) * frameBytes);
}

class FfmpegMoviePlayback final : public MoviePlayback {
public:
    explicit FfmpegMoviePlayback(std::unique_ptr<MovieState> state)
        : m_state(std::move(state))
    {
    }
    bool IsFullscreen() const override;
    bool GoFullscreen() override;
    bool Pause() override;
    bool Run() override;
    void Stop() override;
    bool Service() override;
    std::uint64_t MicrosToNextFrame() const override;

private:
    std::unique_ptr<MovieState> m_state;
};

std::unique_ptr<MoviePlayback> OpenFfmpegMovie(void* window, const std::string& path, MovieError* error)
{
    // The error is always written, into a local variable when the caller passes none.
    MovieError ignored;
    if (!error)
        error = &ignored;
    *error = MovieError::None;
    auto state = std::make_unique<MovieState>();
    state->window = static_cast<SDL_Window*>(window);
    if (state->window)
        state->renderer.reset(SDL_CreateRenderer(state->window, -1, 0));
    if (!state->renderer) {
        *error = MovieError::NoRenderer;
        return nullptr;
    }
    state->video = OpenFfmpegVideo(path);
    // Audio is opened even when video fails, so that an audio-only file reports NoVideo rather
    // than CannotRender.
    state->audio = OpenFfmpegAudio(path);
    if (!state->video) {
        *error = state->audio && !state->audio->Streams().empty() ? MovieError::NoVideo : MovieError::CannotRender;
        return nullptr;
    }
    const VideoInfo& info = state->video->Info();
    state->texture.reset(SDL_CreateTexture(
        state->renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, info.width, info.height));
    if (!state->texture) {
        *error = MovieError::NoRenderer;
        return nullptr;
    }
    SDL_RenderSetLogicalSize(state->renderer.get(), info.width, info.height);
    state->OpenSound();
    return std::make_unique<FfmpegMoviePlayback>(std::move(state));
}

bool FfmpegMoviePlayback::IsFullscreen() const
{
    return (SDL_GetWindowFlags(m_state->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool FfmpegMoviePlayback::GoFullscreen()
{
    return SDL_SetWindowFullscreen(m_state->window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

// Freezes the position and pauses the sound while keeping what is queued. It then shows the frame
// at the held position, capped at the last frame; when frameCount is 0, the cap makes that frame
// 0.
bool FfmpegMoviePlayback::Pause()
{
    MovieState& s = *m_state;
    s.heldPosition = s.Position();
    s.running = false;
    if (s.output)
        SDL_PauseAudioDevice(s.output, 1);
    s.Show(std::min(s.FrameAt(s.heldPosition), std::max<std::int64_t>(s.video->Info().frameCount - 1, 0)));
    return true;
}

bool FfmpegMoviePlayback::Run()
{
    MovieState& s = *m_state;
    // The clock restarts only when moving from stopped to running, so repeated Run calls do not
    // shift the position.
    if (!s.running) {
        s.clockAtRun = plat::NowMicros();
        s.running = true;
    }
    // The queue is filled before the device is unpaused.
    s.FeedSound();
    if (s.output)
        SDL_PauseAudioDevice(s.output, 0);
    return true;
}

// Like Pause, but it drops the queued sound and shows no frame.
void FfmpegMoviePlayback::Stop()
{
    MovieState& s = *m_state;
    s.heldPosition = s.Position();
    s.running = false;
    if (s.output) {
        SDL_PauseAudioDevice(s.output, 1);
        SDL_ClearQueuedAudio(s.output);
    }
}

bool FfmpegMoviePlayback::Service()
{
    MovieState& s = *m_state;
    const std::int64_t frame = s.FrameAt(s.Position());
    // Returns true once the position reaches frameCount, meaning the movie has finished.
    if (frame >= s.video->Info().frameCount)
        return true;
    s.Show(frame);
    if (s.running)
        s.FeedSound();
    return false;
}

// The time until the frame after the current one starts. At 25/1 with the position at 1,030,000,
// the current frame is 25 and the next starts at 1,040,000, so 10,000 is returned.
std::uint64_t FfmpegMoviePlayback::MicrosToNextFrame() const
{
    const MovieState& s = *m_state;
    const VideoInfo& info = s.video->Info();
    const std::uint64_t position = s.Position();
    const std::uint64_t next = static_cast<std::uint64_t>(s.FrameAt(position) + 1) * 1000000u
        * static_cast<std::uint64_t>(info.rateDenominator) / static_cast<std::uint64_t>(info.rateNumerator);
    return next > position ? next - position : 0;
}

}  // namespace media
