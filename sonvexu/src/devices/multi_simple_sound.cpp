/*
 * Plays a shared buffer through a pool of voices: Play rewinds and reuses the first voice that has
 * stopped, and only when every voice is busy asks the device for a new one over a fresh source.
 * Each start first applies the current volume, pan and pitch.
 */
#include "devices/multi_simple_sound.h"

namespace Sonvex {

void MultiSimpleSound::Start(Sound& voice)
{
    voice.SetVolume(m_volume);
    voice.SetPan(m_pan);
    voice.SetPitch(m_pitch);
    voice.Play();
}

void MultiSimpleSound::Play()
{
    for (Ptr<Sound>& voice : m_voices) {
        if (!voice->IsPlaying()) {
            voice->Rewind();
            Start(*voice);
            return;
        }
    }
    Ptr<AudioSource> source = m_buffer->CreateSource();
    if (!source)
        return;
    Ptr<Sound> voice = m_device->CreateSound(source.Get());
    if (!voice)
        return;
    Start(*voice);
    m_voices.push_back(voice);
}

}  // namespace Sonvex
