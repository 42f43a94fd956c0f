// The "directsound" driver: short sounds become static buffers holding all their samples, long or open-ended ones
// streamed sounds whose ring buffer the service step refills from their source.
#pragma once

#include <memory>
#include <vector>

#include "core/mutex.h"
#include "devices/serviced_device.h"
#include "dsound/buffer_mixer.h"

namespace Sonvex {

class DirectSoundStreamSound;

class DirectSoundDevice final : public ServicedDevice {
public:
    // Pause at the end of each service step.
    static constexpr unsigned kStepMillis = 50;
    // Sources of this many frames or more, and of unknown length, are streamed.
    static constexpr int kStreamFrames = 88200;

    struct Settings {
        int ringMillis = 500;     // ring length of streamed sounds
        int minStaticFrames = 4;  // smallest static buffer
        bool global = true;       // keeps playing without the focus (every buffer does here)
    };

    DirectSoundDevice(std::unique_ptr<BufferMixer> mixer, const Settings& settings);
    ~DirectSoundDevice() override;

    // Refills every listed streamed sound; the pause after it is taken without any lock held.
    unsigned Service() override;
    // A static sound holding a copy of the samples, padded with silence to the smallest static size.
    Sound* CreateSound(const void* data, int frames, int channels, int rate, const SampleFormat& format) override;
    // A static sound for a source of 1 to 88199 frames (read from where the source stands), else a streamed sound
    // that keeps the source. A source with count 0 that no sound keeps is released.
    Sound* CreateSound(AudioSource* source) override;
    const wchar_t* GetName() override { return L"directsound"; }
    // The streamed sounds listed.
    int GetSoundCount() override;

    const Settings& GetSettings() const { return m_settings; }
    BufferMixer& Mixer() { return *m_mixer; }
    // Called by a streamed sound first thing as it goes.
    void Remove(DirectSoundStreamSound* sound);

private:
    Sound* CreateStaticFromSource(AudioSource& source, int length);
    Sound* CreateStreamed(AudioSource* source);

    Mutex m_mutex;
    std::unique_ptr<BufferMixer> m_mixer;
    Settings m_settings;
    std::vector<DirectSoundStreamSound*> m_streams;
};

}  // namespace Sonvex
