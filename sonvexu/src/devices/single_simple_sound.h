// A simple sound with one voice: each Play restarts it with the remembered volume, pan and pitch.
#pragma once

#include "devices/simple_sound_base.h"
#include "sonvexu/sound.h"

namespace Sonvex {

class SingleSimpleSound final : public SimpleSoundBase {
public:
    explicit SingleSimpleSound(Sound* sound)
        : m_sound(sound)
    {
    }

    void Play() override;
    // Stops and rewinds.
    void Stop() override;

private:
    Ptr<Sound> m_sound;
};

}  // namespace Sonvex
