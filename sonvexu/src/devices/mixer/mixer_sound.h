// A sound of a software-mixing driver: its source converted to the device's format, scaled by an integer volume
// (256 full) and pan (-256 left to 256 right).
#pragma once

#include <atomic>
#include <cstdint>

#include "devices/mixer/mixer_device.h"
#include "sonvexu/sound.h"
#include "sources/convert_source.h"

namespace Sonvex {

class MixerSound final : public Sound {
public:
    // Lists itself with the device.
    MixerSound(MixerDevice* device, AudioSource* source);
    ~MixerSound() override;

    void Play() override;
    void Stop() override;
    bool IsPlaying() override { return m_playing.load(); }
    void Rewind() override;
    bool SetLoop(bool loop) override;
    bool GetLoop() override;
    // trunc(v x 256 + 0.5).
    void SetVolume(float volume) override;
    float GetVolume() override { return m_volume.load() / 256.0f; }
    // p x 256 rounded half away from zero, so -1 and 1 reach the ends.
    void SetPan(float pan) override;
    float GetPan() override { return m_pan.load() / 256.0f; }
    void SetPitch(float pitch) override;
    float GetPitch() override;
    bool IsSeekable() override;
    int GetLength() override;
    bool SetPosition(int frame) override;
    // Queries of the converter take the device mutex too: the mixing moves its staging state.
    int GetPosition() override;

    // Writes frames frames of the device's format into out. At the end of the source the sound stops, rewinds
    // and repeats its last frame. The caller holds the device mutex.
    void Render(std::int16_t* out, int frames);

private:
    Ptr<MixerDevice> m_device;
    Ptr<ConvertSource> m_converter;
    const bool m_stereo;
    std::int16_t m_heldLeft = 0;
    std::int16_t m_heldRight = 0;
    std::atomic<bool> m_playing {false};
    std::atomic<int> m_volume {256};
    std::atomic<int> m_pan {0};
};

}  // namespace Sonvex
