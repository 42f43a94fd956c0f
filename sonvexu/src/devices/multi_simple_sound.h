// A simple sound whose overlapping plays each get a voice over one shared buffer; a voice that has ended is reused.
#pragma once

#include <vector>

#include "devices/simple_sound_base.h"
#include "sonvexu/audio_buffer.h"
#include "sonvexu/audio_device.h"
#include "sonvexu/sound.h"

namespace Sonvex {

class MultiSimpleSound final : public SimpleSoundBase {
public:
    MultiSimpleSound(AudioDevice* device, AudioBuffer* buffer)
        : m_device(device)
        , m_buffer(buffer)
    {
    }

    // The first voice not playing restarts; when all play, a new voice is made (nothing plays if the device
    // refuses).
    void Play() override;
    // Drops every voice.
    void Stop() override { m_voices.clear(); }

    int VoiceCount() const { return static_cast<int>(m_voices.size()); }

private:
    void Start(Sound& voice);

    Ptr<AudioDevice> m_device;
    Ptr<AudioBuffer> m_buffer;
    std::vector<Ptr<Sound>> m_voices;
};

}  // namespace Sonvex
