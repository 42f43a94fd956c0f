// A sound whose samples sit whole in one buffer; it plays, loops and stops inside the mixer without service.
#pragma once

#include <atomic>
#include <memory>

#include "devices/directsound/direct_sound_device.h"
#include "dsound/secondary_buffer.h"
#include "sonvexu/sound.h"

namespace Sonvex {

class DirectSoundStaticSound final : public Sound {
public:
    DirectSoundStaticSound(DirectSoundDevice* device, std::unique_ptr<SecondaryBuffer> buffer);
    ~DirectSoundStaticSound() override;

    // From the play cursor, looping when the loop flag is set.
    void Play() override;
    void Stop() override { m_buffer->Stop(); }
    bool IsPlaying() override { return m_buffer->IsPlaying(); }
    void Rewind() override { SetPosition(0); }
    // Stores the flag; a stopped sound starts when the flag is set, and a playing one takes the new flag at once.
    bool SetLoop(bool loop) override;
    bool GetLoop() override { return m_loop.load(); }
    void SetVolume(float volume) override;
    float GetVolume() override { return m_volume.load(); }
    void SetPan(float pan) override;
    float GetPan() override { return m_pan.load(); }
    // Sets the buffer's frequency to the base frequency times the pitch; not stored.
    void SetPitch(float pitch) override;
    // The buffer's frequency over the base frequency.
    float GetPitch() override;
    bool IsSeekable() override { return true; }
    int GetLength() override { return m_frames; }
    bool SetPosition(int frame) override;
    int GetPosition() override;

private:
    Ptr<DirectSoundDevice> m_device;
    std::unique_ptr<SecondaryBuffer> m_buffer;
    int m_frames;
    int m_frameBytes;
    int m_baseFrequency;
    std::atomic<bool> m_loop {false};
    std::atomic<float> m_volume {1.0f};
    std::atomic<float> m_pan {0.0f};
};

}  // namespace Sonvex
