// The common base of the library's sources: a loop flag, and a looping Read built on a plain ReadRaw.
#pragma once

#include "sonvexu/audio_source.h"

namespace Sonvex {

class AudioSourceBase : public AudioSource {
public:
    // ReadRaw, and with the loop flag set a rewind wherever the source ends, until frames have come.
    int Read(void* destination, int frames) override;
    int GetLength() override { return 0; }
    bool IsSeekable() override { return false; }
    bool Seek(int) override { return false; }
    int Tell() override { return 0; }
    bool GetLoop() override { return m_loop; }
    bool SetLoop(bool loop) override
    {
        m_loop = loop;
        return true;
    }

    // Delivers up to frames frames from the position; never loops.
    virtual int ReadRaw(void* destination, int frames) = 0;

private:
    bool m_loop = false;
};

}  // namespace Sonvex
