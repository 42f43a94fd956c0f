// A decoded stream of PCM frames. A frame is one sample per channel; lengths and positions count frames.
#pragma once

#include "sonvexu/ref_counted.h"
#include "sonvexu/sample_format.h"

namespace Sonvex {

class AudioSource : public RefCounted {
public:
    virtual void GetFormat(int& channels, int& rate, SampleFormat& format) = 0;
    // Frames in the whole source, 0 when unknown.
    virtual int GetLength() = 0;
    // Delivers up to frames interleaved frames in the source's format; a looping source wraps.
    virtual int Read(void* destination, int frames) = 0;
    // Back to frame 0.
    virtual void Rewind() = 0;
    virtual bool IsSeekable() = 0;
    virtual bool Seek(int frame) = 0;
    // The frame the next Read delivers.
    virtual int Tell() = 0;
    virtual bool GetLoop() = 0;
    virtual bool SetLoop(bool loop) = 0;
};

}  // namespace Sonvex
