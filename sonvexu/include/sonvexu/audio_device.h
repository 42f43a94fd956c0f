// An output device: makes sounds and keeps them fed.
#pragma once

#include "sonvexu/audio_source.h"
#include "sonvexu/ref_counted.h"
#include "sonvexu/sample_format.h"
#include "sonvexu/sound.h"

namespace Sonvex {

class AudioDevice : public RefCounted {
public:
    // One service step of the driver (refill, mix, advance).
    virtual void Update() = 0;
    // A new sound (count 0) holding a copy of the interleaved samples, or null.
    virtual Sound* CreateSound(const void* data, int frames, int channels, int rate, const SampleFormat& format) = 0;
    // A new sound (count 0) playing the source, or null.
    virtual Sound* CreateSound(AudioSource* source) = 0;
    virtual const wchar_t* GetName() = 0;
    // The sounds the driver keeps in its list.
    virtual int GetSoundCount() = 0;
};

}  // namespace Sonvex
