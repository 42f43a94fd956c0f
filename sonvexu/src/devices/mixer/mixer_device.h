// The base of drivers that mix in software: it keeps the sounds, converts each to the output format, scales it by
// volume and pan and sums them with clamping. The derived driver decides when to mix, where the samples go and what
// its service step does.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mutex.h"
#include "devices/serviced_device.h"

namespace Sonvex {

class MixerSound;

class MixerDevice : public ServicedDevice {
public:
    // Most frames mixed in one pass.
    static constexpr int kChunkFrames = 4096;

    MixerDevice(int rate, int channels);
    ~MixerDevice() override;

    // Plays a copy of the samples through a buffer and a source over it.
    Sound* CreateSound(const void* data, int frames, int channels, int rate, const SampleFormat& format) override;
    Sound* CreateSound(AudioSource* source) override;
    int GetSoundCount() override;

    int Rate() const { return m_rate; }
    int Channels() const { return m_channels; }
    // Writes frames frames of 16-bit output: the playing sounds summed and clamped, or silence. Returns frames.
    int Mix(std::int16_t* out, int frames);

    // Guards the list and every sound's mixing state.
    Mutex& DeviceMutex() { return m_mutex; }
    // Called by a sound as it is made and as it goes, under the device mutex.
    void Add(MixerSound* sound) { m_sounds.push_back(sound); }
    void Remove(MixerSound* sound);

private:
    Mutex m_mutex;
    std::vector<MixerSound*> m_sounds;
    int m_rate;
    int m_channels;
};

}  // namespace Sonvex
