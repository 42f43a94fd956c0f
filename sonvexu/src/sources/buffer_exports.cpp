// Creating audio buffers from samples and from whole sources.
#include "core/no_memory_guard.h"
#include "sonvexu/functions.h"
#include "sources/decode_whole.h"
#include "sources/memory_audio_buffer.h"

using namespace Sonvex;

AudioBuffer* svCreateAudioBuffer(const void* data, int frames, int channels, int rate, const SampleFormat& format)
{
    return MemoryAudioBuffer::Create(data, frames, channels, rate, format);
}

AudioBuffer* svCreateAudioBufferFrom(AudioSource* source)
{
    return FailOnNoMemory<AudioBuffer*>(nullptr, [source]() -> AudioBuffer* {
        // Non-seekable sources are refused, because decoding seeks to frame 0.
        if (!source || !source->IsSeekable())
            return nullptr;
        const int start = source->Tell();
        auto decoded = DecodeWhole(*source);
        // The caller's position is restored whether or not decoding succeeded.
        source->Seek(start);
        if (!decoded)
            return nullptr;
        // The decoded block is moved into the buffer rather than copied again, with the frame
        // count that actually came, which may be below the stated length.
        return MemoryAudioBuffer::Adopt(
            std::move(decoded->samples), decoded->frames, decoded->channels, decoded->rate, decoded->format);
    });
}
