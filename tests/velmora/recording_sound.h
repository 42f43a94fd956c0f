// A sound that plays nothing and records what it was asked to do; deleted with its last reference.
#pragma once

#include "sonvexu/sound.h"

// Play and Stop count calls and set the flag IsPlaying reports; SetVolume stores the level
// GetVolume returns, and SetLoop always succeeds. Seeking is unsupported, so length and position
// read 0.
class RecordingSound : public Sonvex::Sound {
public:
    int plays = 0;
    int stops = 0;
    float volume = 1.0f;
    int volumeChanges = 0;

    void Play() override
    {
        ++plays;
        m_playing = true;
    }
    void Stop() override
    {
        ++stops;
        m_playing = false;
    }
    bool IsPlaying() override { return m_playing; }
    // Rewind leaves the playing flag and counters as they are.
    void Rewind() override { }
    bool SetLoop(bool loop) override
    {
        m_loop = loop;
        return true;
    }
    bool GetLoop() override { return m_loop; }
    // Counts every call, including one that sets the level already held.
    void SetVolume(float v) override
    {
        volume = v;
        ++volumeChanges;
    }
    float GetVolume() override { return volume; }
    void SetPan(float) override { }
    float GetPan() override { return 0.0f; }
    void SetPitch(float) override { }
    float GetPitch() override { return 1.0f; }
    bool IsSeekable() override { return false; }
    int GetLength() override { return 0; }
    bool SetPosition(int) override { return false; }
    int GetPosition() override { return 0; }

private:
    bool m_playing = false;
    bool m_loop = false;
};
