// The volume, pan and pitch both kinds of simple sound remember for their next Play.
#pragma once

#include "sonvexu/simple_sound.h"

namespace Sonvex {

class SimpleSoundBase : public SimpleSound {
public:
    void SetVolume(float volume) override { m_volume = volume; }
    float GetVolume() override { return m_volume; }
    void SetPan(float pan) override { m_pan = pan; }
    float GetPan() override { return m_pan; }
    void SetPitch(float pitch) override { m_pitch = pitch; }
    float GetPitch() override { return m_pitch; }

protected:
    float m_volume = 1.0f;
    float m_pan = 0.0f;
    float m_pitch = 1.0f;
};

}  // namespace Sonvex
