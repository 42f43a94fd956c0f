// Decoded samples held in memory, shared by any number of sources that play them.
#pragma once

#include "sonvexu/audio_source.h"
#include "sonvexu/ref_counted.h"
#include "sonvexu/sample_format.h"

namespace Sonvex {

class AudioBuffer : public RefCounted {
public:
    virtual void GetFormat(int& channels, int& rate, SampleFormat& format) = 0;
    // Frames held.
    virtual int GetLength() = 0;
    // A new seekable source over the buffer (count 0); it keeps the buffer alive.
    virtual AudioSource* CreateSource() = 0;
    // The interleaved samples.
    virtual const void* GetData() = 0;
};

}  // namespace Sonvex
