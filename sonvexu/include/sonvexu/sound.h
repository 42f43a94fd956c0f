// A playable sound made by a device. Lengths and positions count frames.
#pragma once

#include "sonvexu/ref_counted.h"

namespace Sonvex {

class Sound : public RefCounted {
public:
    virtual void Play() = 0;
    // Stops and keeps the position.
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
    virtual void Rewind() = 0;
    virtual bool SetLoop(bool loop) = 0;
    virtual bool GetLoop() = 0;
    // 0 silent to 1 full.
    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() = 0;
    // -1 left to +1 right.
    virtual void SetPan(float pan) = 0;
    virtual float GetPan() = 0;
    // 1 plays at the sound's own rate.
    virtual void SetPitch(float pitch) = 0;
    virtual float GetPitch() = 0;
    virtual bool IsSeekable() = 0;
    virtual int GetLength() = 0;
    virtual bool SetPosition(int frame) = 0;
    virtual int GetPosition() = 0;
};

}  // namespace Sonvex
