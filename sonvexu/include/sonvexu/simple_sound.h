// A fire-and-forget voice. Volume, pan and pitch are remembered and take effect at the next Play.
#pragma once

#include "sonvexu/ref_counted.h"

namespace Sonvex {

class SimpleSound : public RefCounted {
public:
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() = 0;
    virtual void SetPan(float pan) = 0;
    virtual float GetPan() = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual float GetPitch() = 0;
};

}  // namespace Sonvex
