// The output system over SDL2 audio. The only file of the library that sees SDL.
#include <SDL.h>
#include <dlfcn.h>

#include "output/audio_output.h"

namespace Sonvex {
namespace {

// Frames per callback: about 23 ms at 44100 Hz.
constexpr Uint16 kCallbackFrames = 1024;

// ALSA's library prints every failure of its device probing to standard error; where no sound card is,
// that is a screenful which says nothing the library's result does not. SDL loads the library itself,
// so its error handler is set through the same loaded copy, when there is one.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) { }

bool StartAudio()
{
    static const bool quiet = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa)
            return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&IgnoreAlsaError);
        // Kept loaded for the rest of the run, so the handler stays in place.
        return true;
    }();
    (void)quiet;
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

// Keeps SDL's audio subsystem initialised while it lives.
class AudioSubsystem {
public:
    AudioSubsystem()
        : m_ok(StartAudio())
    {
    }
    ~AudioSubsystem()
    {
        if (m_ok)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    AudioSubsystem(const AudioSubsystem&) = delete;
    AudioSubsystem& operator=(const AudioSubsystem&) = delete;
    bool Ok() const { return m_ok; }

private:
    bool m_ok;
};

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput(int rate, int channels, PullFunction pull)
        : m_rate(rate)
        , m_channels(channels)
        , m_pull(std::move(pull))
    {
    }
    ~SdlAudioOutput() override
    {
        // Closing waits for a running callback, so the pull function is never called after this.
        if (m_device != 0)
            SDL_CloseAudioDevice(m_device);
    }

    bool Open(const std::string& name)
    {
        if (!m_subsystem.Ok())
            return false;
        SDL_AudioSpec want {};
        want.freq = m_rate;
        want.format = AUDIO_S16SYS;
        want.channels = static_cast<Uint8>(m_channels);
        want.samples = kCallbackFrames;
        want.callback = &SdlAudioOutput::Callback;
        want.userdata = this;
        SDL_AudioSpec have {};
        // No changes allowed: SDL converts to whatever the device really plays.
        m_device = SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 0, &want, &have, 0);
        return m_device != 0;
    }

    void Start() override { SDL_PauseAudioDevice(m_device, 0); }
    int Rate() const override { return m_rate; }
    int Channels() const override { return m_channels; }

private:
    static void SDLCALL Callback(void* user, Uint8* stream, int bytes)
    {
        auto* self = static_cast<SdlAudioOutput*>(user);
        const int frameBytes = self->m_channels * static_cast<int>(sizeof(std::int16_t));
        self->m_pull(reinterpret_cast<std::int16_t*>(stream), bytes / frameBytes);
    }

    AudioSubsystem m_subsystem;
    int m_rate;
    int m_channels;
    PullFunction m_pull;
    SDL_AudioDeviceID m_device = 0;
};

class SdlOutputSystemImpl final : public AudioOutputSystem {
public:
    std::vector<std::string> DeviceNames() override
    {
        std::vector<std::string> names;
        AudioSubsystem subsystem;
        if (!subsystem.Ok())
            return names;
        const int count = SDL_GetNumAudioDevices(0);
        for (int i = 0; i < count; ++i) {
            if (const char* name = SDL_GetAudioDeviceName(i, 0))
                names.emplace_back(name);
        }
        return names;
    }

    std::unique_ptr<AudioOutput> Open(const std::string& device, int rate, int channels, PullFunction pull) override
    {
        if (rate <= 0 || channels < 1 || channels > 2 || !pull)
            return nullptr;
        auto output = std::make_unique<SdlAudioOutput>(rate, channels, std::move(pull));
        if (!output->Open(device))
            return nullptr;
        return output;
    }
};

}  // namespace

AudioOutputSystem& SdlOutputSystem()
{
    static SdlOutputSystemImpl system;
    return system;
}

}  // namespace Sonvex
