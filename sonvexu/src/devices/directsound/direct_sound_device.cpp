#include "devices/directsound/direct_sound_device.h"

#include <algorithm>
#include <new>

#include "core/sample_size.h"
#include "devices/directsound/direct_sound_static_sound.h"
#include "devices/directsound/direct_sound_stream_sound.h"
#include "sources/buffer_source.h"

namespace Sonvex {

DirectSoundDevice::DirectSoundDevice(std::unique_ptr<BufferMixer> mixer, const Settings& settings)
    : m_mixer(std::move(mixer))
    , m_settings(settings)
{
}

DirectSoundDevice::~DirectSoundDevice()
{
    // Every sound holds its device, so none can still be listed here.
    MutexLock lock(m_mutex);
    m_streams.clear();
}

unsigned DirectSoundDevice::Service()
{
    MutexLock lock(m_mutex);
    for (DirectSoundStreamSound* sound : m_streams)
        sound->Refill();
    return kStepMillis;
}

Sound* DirectSoundDevice::CreateSound(const void* data, int frames, int channels, int rate, const SampleFormat& format)
{
    const PcmFormat pcm {channels, rate, format};
    const auto dataBytes = BlockBytes(frames, channels, format);
    const auto bufferBytes = BlockBytes(std::max(frames, m_settings.minStaticFrames), channels, format);
    if ((!data && frames > 0) || !dataBytes || !bufferBytes || *bufferBytes == 0)
        return nullptr;
    // The samples, then silence up to the buffer's least length.
    std::unique_ptr<SecondaryBuffer> buffer
        = m_mixer->CreateBuffer(pcm, static_cast<int>(*bufferBytes), data, static_cast<int>(*dataBytes));
    if (!buffer)
        return nullptr;
    return new (std::nothrow) DirectSoundStaticSound(this, std::move(buffer));
}

Sound* DirectSoundDevice::CreateSound(AudioSource* rawSource)
{
    if (!rawSource)
        return nullptr;
    // Held for the call: a static sound does not keep its source, so one handed over with count 0 goes here
    // instead of leaking; a streamed sound keeps its own reference.
    Ptr<AudioSource> source = rawSource;
    const int length = source->GetLength();
    if (length > 0 && length < kStreamFrames)
        return CreateStaticFromSource(*source, length);
    return CreateStreamed(source.Get());
}

Sound* DirectSoundDevice::CreateStaticFromSource(AudioSource& source, int length)
{
    PcmFormat format;
    source.GetFormat(format.channels, format.rate, format.format);

    // A source at the start of a library buffer plays that buffer's samples without a copy: the buffer is never
    // written, and the sound keeps it alive.
    AudioBuffer* shared = SharedBufferOf(&source);
    if (shared && source.Tell() == 0 && length >= m_settings.minStaticFrames) {
        std::unique_ptr<SecondaryBuffer> buffer
            = m_mixer->CreateSharedBuffer(format, shared->GetData(), length, shared);
        if (!buffer)
            return nullptr;
        return new (std::nothrow) DirectSoundStaticSound(this, std::move(buffer));
    }

    const auto bytes = BlockBytes(length, format.channels, format.format);
    if (!bytes || *bytes == 0)
        return nullptr;
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[*bytes]);
    if (!block || source.Read(block.get(), length) != length)
        return nullptr;
    return CreateSound(block.get(), length, format.channels, format.rate, format.format);
}

Sound* DirectSoundDevice::CreateStreamed(AudioSource* source)
{
    PcmFormat format;
    source->GetFormat(format.channels, format.rate, format.format);
    const long long ringFrames = static_cast<long long>(format.rate) * m_settings.ringMillis / 1000;
    const auto bytes = BlockBytes(ringFrames, format.channels, format.format);
    if (ringFrames < 1 || !bytes || *bytes == 0)
        return nullptr;
    std::unique_ptr<SecondaryBuffer> ring = m_mixer->CreateBuffer(format, static_cast<int>(*bytes));
    if (!ring)
        return nullptr;
    MutexLock lock(m_mutex);
    auto* sound
        = new (std::nothrow) DirectSoundStreamSound(this, std::move(ring), static_cast<int>(ringFrames), source);
    if (sound)
        m_streams.push_back(sound);
    return sound;
}

int DirectSoundDevice::GetSoundCount()
{
    MutexLock lock(m_mutex);
    return static_cast<int>(m_streams.size());
}

void DirectSoundDevice::Remove(DirectSoundStreamSound* sound)
{
    MutexLock lock(m_mutex);
    m_streams.erase(std::remove(m_streams.begin(), m_streams.end(), sound), m_streams.end());
}

}  // namespace Sonvex
