/*
 * Hands the remembered volume, pan and pitch to the one wrapped sound, rewinding it before each
 * Play and after each Stop.
 */
#include "devices/single_simple_sound.h"

namespace Sonvex {

void SingleSimpleSound::Play()
{
    m_sound->Rewind();
    m_sound->SetPan(m_pan);
    m_sound->SetVolume(m_volume);
    m_sound->SetPitch(m_pitch);
    m_sound->Play();
}

void SingleSimpleSound::Stop()
{
    m_sound->Stop();
    m_sound->Rewind();
}

}  // namespace Sonvex
