// Turning a source into a sound or a simple sound on a device.
#include <new>

#include "core/no_memory_guard.h"
#include "devices/multi_simple_sound.h"
#include "devices/single_simple_sound.h"
#include "sonvexu/functions.h"
#include "sources/decode_whole.h"

using namespace Sonvex;

namespace {

Sound* OpenSound(AudioDevice* device, AudioSource* rawSource, bool stream)
{
    if (!device || !rawSource)
        return nullptr;
    // Held for the call: a source passed with count 0 goes at the end unless the sound keeps it.
    Ptr<AudioSource> source = rawSource;
    // A source that cannot say its length (a damaged first Ogg page gives 0) is streamed as well.
    if (stream || !source->IsSeekable() || source->GetLength() < 1)
        return device->CreateSound(source.Get());
    auto decoded = DecodeWhole(*source);
    if (!decoded)
        return nullptr;
    return device->CreateSound(
        decoded->samples.data(), decoded->frames, decoded->channels, decoded->rate, decoded->format);
}

SimpleSound* OpenSimpleSound(AudioDevice* device, AudioSource* rawSource, bool multi)
{
    if (!device || !rawSource)
        return nullptr;
    Ptr<AudioBuffer> buffer;
    {
        Ptr<AudioSource> source = rawSource;
        buffer = svCreateAudioBufferFrom(source.Get());
    }
    if (!buffer)
        return nullptr;
    if (multi)
        return new (std::nothrow) MultiSimpleSound(device, buffer.Get());

    Ptr<Sound> sound;
    {
        Ptr<AudioSource> source = buffer->CreateSource();
        if (source)
            sound = device->CreateSound(source.Get());
    }
    if (!sound)
        return nullptr;
    return new (std::nothrow) SingleSimpleSound(sound.Get());
}

}  // namespace

Sound* svOpenSound(AudioDevice* device, AudioSource* source, bool stream)
{
    return FailOnNoMemory<Sound*>(nullptr, [&] { return OpenSound(device, source, stream); });
}

SimpleSound* svOpenSimpleSound(AudioDevice* device, AudioSource* source, bool multi)
{
    return FailOnNoMemory<SimpleSound*>(nullptr, [&] { return OpenSimpleSound(device, source, multi); });
}
