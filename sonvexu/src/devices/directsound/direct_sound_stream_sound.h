// A sound of any length played through a looping ring buffer: filled from the source when made, refilled by the
// device's service step behind the play cursor, and stopped (rewound and refilled) once the play cursor has
// passed the end of the source's data.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/mutex.h"
#include "devices/directsound/direct_sound_device.h"
#include "dsound/secondary_buffer.h"
#include "sonvexu/audio_source.h"
#include "sonvexu/sound.h"

namespace Sonvex {

class DirectSoundStreamSound final : public Sound {
public:
    // Made under the device mutex with a ring of ringFrames frames in the source's format; fills the ring.
    DirectSoundStreamSound(
        DirectSoundDevice* device, std::unique_ptr<SecondaryBuffer> ring, int ringFrames, AudioSource* source);
    // Leaves the device's list before anything else.
    ~DirectSoundStreamSound() override;

    void Play() override;
    void Stop() override;
    bool IsPlaying() override { return m_playing.load(); }
    // Back to the start of the source, playing on if it was playing.
    void Rewind() override;
    // The source's loop flag; a stopped sound is rewound (and stays stopped).
    bool SetLoop(bool loop) override;
    bool GetLoop() override;
    void SetVolume(float volume) override;
    float GetVolume() override { return m_volume.load(); }
    void SetPan(float pan) override;
    float GetPan() override { return m_pan.load(); }
    void SetPitch(float pitch) override;
    float GetPitch() override;
    bool IsSeekable() override;
    int GetLength() override;
    // False over a source that cannot seek; else the ring restarts from the source's new position.
    bool SetPosition(int frame) override;
    // The source frame under the play cursor.
    int GetPosition() override;

    // One service step: refills what the play cursor has passed, and stops the sound at the end of the data.
    // Called by the device under its mutex; takes the sound's own after it.
    void Refill();

private:
    // Reads up to frames frames into the ring; the rest is padded with the last frame read. Returns the frames read.
    int Fill(std::uint8_t* destination, int frames);
    void PadWithHeldFrame(std::uint8_t* destination, int frames);
    void FillFromStart();
    // Cursor, counters and source back to the start, then a full ring. The caller holds the sound's mutex.
    void Restart(bool play);

    Mutex m_mutex;
    Ptr<DirectSoundDevice> m_device;
    Ptr<AudioSource> m_source;
    std::unique_ptr<SecondaryBuffer> m_ring;
    const int m_ringFrames;
    const int m_frameBytes;
    const int m_baseFrequency;
    int m_writeFrame = 0;
    int m_lastPlayFrame = 0;
    // Frames taken from the source and frames the play cursor has passed since the last restart.
    std::int64_t m_written = 0;
    std::int64_t m_played = 0;
    std::vector<std::uint8_t> m_heldFrame;
    std::atomic<bool> m_playing {false};
    std::atomic<float> m_volume {1.0f};
    std::atomic<float> m_pan {0.0f};
};

}  // namespace Sonvex
