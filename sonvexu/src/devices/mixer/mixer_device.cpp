/*
 * Keeps the mixer sounds in a list under one mutex and mixes them into 16-bit output in chunks of
 * at most kChunkFrames frames. Each chunk zeroes a 32-bit accumulator, has every playing sound
 * render into a scratch buffer, adds it in, and clamps the sums to 16 bits. Sounds add and remove
 * themselves under the same mutex, so the list cannot change during a mix.
 */
#include "devices/mixer/mixer_device.h"

#include <algorithm>
#include <new>

#include "devices/mixer/mixer_sound.h"
#include "sonvexu/audio_buffer.h"
#include "sonvexu/functions.h"

namespace Sonvex {

MixerDevice::MixerDevice(int rate, int channels)
    : m_rate(rate)
    , m_channels(channels)
{
}

MixerDevice::~MixerDevice()
{
    // Every sound holds its device, so none can still be listed here.
    MutexLock lock(m_mutex);
    m_sounds.clear();
}

Sound* MixerDevice::CreateSound(const void* data, int frames, int channels, int rate, const SampleFormat& format)
{
    Ptr<AudioBuffer> buffer = svCreateAudioBuffer(data, frames, channels, rate, format);
    // Null when the buffer cannot be made from the samples.
    if (!buffer)
        return nullptr;
    Ptr<AudioSource> source = buffer->CreateSource();
    return CreateSound(source.Get());
}

Sound* MixerDevice::CreateSound(AudioSource* source)
{
    if (!source)
        return nullptr;
    // Null if allocation fails; the new sound lists itself with the device in its constructor.
    return new (std::nothrow) MixerSound(this, source);
}

int MixerDevice::GetSoundCount()
{
    MutexLock lock(m_mutex);
    return static_cast<int>(m_sounds.size());
}

void MixerDevice::Remove(MixerSound* sound)
{
    // The caller holds the device mutex; every entry equal to sound is removed.
    m_sounds.erase(std::remove(m_sounds.begin(), m_sounds.end(), sound), m_sounds.end());
}

int MixerDevice::Mix(std::int16_t* out, int frames)
{
    if (frames <= 0)
        return 0;
    MutexLock lock(m_mutex);
    const bool anyPlaying = std::any_of(m_sounds.begin(), m_sounds.end(), [](MixerSound* s) { return s->IsPlaying(); });
    // With nothing playing, the output is silenced in one pass and no sound renders.
    if (!anyPlaying) {
        std::fill_n(out, static_cast<std::size_t>(frames) * m_channels, std::int16_t {0});
        return frames;
    }
    // Sized for two samples per frame.
    std::int16_t scratch[kChunkFrames * 2];
    std::int32_t accumulator[kChunkFrames * 2];
    // 10000 frames mix as chunks of 4096, 4096 and 1808.
    for (int done = 0; done < frames;) {
        const int chunk = std::min(frames - done, kChunkFrames);
        const int samples = chunk * m_channels;
        std::fill_n(accumulator, samples, 0);
        for (MixerSound* sound : m_sounds) {
            if (!sound->IsPlaying())
                continue;
            sound->Render(scratch, chunk);
            for (int i = 0; i < samples; ++i)
                accumulator[i] += scratch[i];
        }
        std::int16_t* target = out + static_cast<std::size_t>(done) * m_channels;
        // Two full-scale sounds, 30000 + 30000, clamp to 32767.
        for (int i = 0; i < samples; ++i)
            target[i] = static_cast<std::int16_t>(std::clamp(accumulator[i], -32768, 32767));
        done += chunk;
    }
    return frames;
}

}  // namespace Sonvex
