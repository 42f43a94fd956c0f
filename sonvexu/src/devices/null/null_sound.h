// A sound of the silent driver: it skips through its source as time passes and reports where it stands.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "devices/null/null_device.h"
#include "sonvexu/audio_source.h"
#include "sonvexu/sound.h"

namespace Sonvex {

class NullSound final : public Sound {
public:
    // Made under the library mutex by the device, which lists it.
    NullSound(NullDevice* device, AudioSource* source);
    ~NullSound() override;

    void Play() override;
    void Stop() override { m_playing.store(false); }
    bool IsPlaying() override { return m_playing.load(); }
    void Rewind() override;
    bool SetLoop(bool loop) override;
    bool GetLoop() override;
    // Volume and pan are only stored; the pitch sets the speed at which the source is consumed.
    void SetVolume(float volume) override { m_volume.store(volume); }
    float GetVolume() override { return m_volume.load(); }
    void SetPan(float pan) override { m_pan.store(pan); }
    float GetPan() override { return m_pan.load(); }
    void SetPitch(float pitch) override { m_pitch.store(pitch); }
    float GetPitch() override { return m_pitch.load(); }
    bool IsSeekable() override;
    int GetLength() override;
    bool SetPosition(int frame) override;
    int GetPosition() override;

    // Skips the frames due since the last advance; at the end of the source it rewinds and stops.
    // The caller holds the library mutex.
    void Advance();

private:
    Ptr<NullDevice> m_device;
    Ptr<AudioSource> m_source;
    int m_rate = 0;
    std::vector<std::uint8_t> m_skipBlock;
    int m_skipBlockFrames = 0;
    std::atomic<bool> m_playing {false};
    std::atomic<float> m_volume {1.0f};
    std::atomic<float> m_pan {0.0f};
    std::atomic<float> m_pitch {1.0f};
    std::uint64_t m_lastClock;
};

}  // namespace Sonvex
