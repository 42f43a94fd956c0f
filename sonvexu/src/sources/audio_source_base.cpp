/*
 * Looping reads built on ReadRaw: frames are copied in pieces, and whenever the source yields
 * nothing it is rewound and read once more.
 */
#include "sources/audio_source_base.h"

#include <cstdint>

#include "core/sample_size.h"

namespace Sonvex {

int AudioSourceBase::Read(void* destination, int frames)
{
    if (!destination)
        return 0;
    if (!m_loop)
        return ReadRaw(destination, frames);

    int channels = 0;
    int rate = 0;
    SampleFormat format = SampleFormat::Bits16;
    GetFormat(channels, rate, format);
    const long long frameBytes = static_cast<long long>(channels) * BytesPerSample(format);
    auto* out = static_cast<std::uint8_t*>(destination);
    int remaining = frames;
    while (remaining > 0) {
        int got = ReadRaw(out, remaining);
        if (got <= 0) {
            Rewind();
            got = ReadRaw(out, remaining);
            // An empty read straight after a rewind means the source has no frames at all, and
            // stopping here keeps the loop from spinning forever.
            if (got <= 0)
                break;
        }
        out += got * frameBytes;
        remaining -= got;
    }
    return frames - remaining;
}

}  // namespace Sonvex
