/*
 * Holds one audio device and one current music sound as function-local statics, created on first
 * use. OpenDevice must succeed before Play can open a file, and Release drops the music before the
 * device.
 */
#include "app/music_player.h"

#include <algorithm>

#include "app/log.h"
#include "plat/paths.h"
#include "plat/text.h"
#include "sonvexu/functions.h"

namespace {

Sonvex::Ptr<Sonvex::AudioDevice>& Device()
{
    static Sonvex::Ptr<Sonvex::AudioDevice> device;
    return device;
}

Sonvex::Ptr<Sonvex::Sound>& Music()
{
    static Sonvex::Ptr<Sonvex::Sound> music;
    return music;
}

}  // namespace

Sonvex::Sound* OpenSound(Sonvex::AudioDevice* device, const wchar_t* fileName, bool stream, Sonvex::AudioType type)
{
    if (!device || !fileName)
        return nullptr;
    Sonvex::Ptr<Sonvex::AudioSource> source = svOpenAudioSource(fileName, type);
    if (!source)
        return nullptr;
    // The sound keeps the source alive as long as it needs it; this reference goes at the return.
    return svOpenSound(device, source.Get(), stream);
}

namespace MusicPlayer {

bool OpenDevice(const wchar_t* name, const wchar_t* options)
{
    Sonvex::AudioDevice* device = svOpenDevice(name, options);
    if (!device)
        return false;
    Device() = device;
    return true;
}

const Sonvex::Ptr<Sonvex::AudioDevice>& GetDevice() { return Device(); }

// A null or empty name replays the sound already loaded. A new name first drops the old sound, so
// a failed open leaves no music and Play returns false.
bool Play(const wchar_t* fileName)
{
    if (fileName && *fileName) {
        Music().Reset();
        Music() = OpenSound(Device().Get(), fileName, false, Sonvex::AudioType::Detect);
        // The warning fires only when the device exists and plat::ResolveCaseInsensitive finds the
        // name, so an unreadable file is reported while a missing one fails silently.
        if (!Music() && Device() && plat::ResolveCaseInsensitive(plat::WideToUtf8(fileName)))
            Log().Warning(
                L"%ls is not music the game can play (damaged, or of a kind it does not read): left out.", fileName);
    }
    if (!Music())
        return false;
    Music()->Play();
    return true;
}

bool Stop()
{
    if (!Music())
        return false;
    // Rewinding after the stop makes the next Play with an empty name start from the beginning.
    Music()->Stop();
    Music()->Rewind();
    return true;
}

bool SetVolume(float volume)
{
    if (!Music())
        return false;
    Music()->SetVolume(std::clamp(volume, 0.0f, 1.0f));
    return true;
}

float GetVolume() { return Music() ? Music()->GetVolume() : 0.0f; }

bool SetPan(float pan)
{
    if (!Music())
        return false;
    Music()->SetPan(std::clamp(pan, -1.0f, 1.0f));
    return true;
}

float GetPan() { return Music() ? Music()->GetPan() : 0.0f; }

bool IsPlaying() { return Music() && Music()->IsPlaying(); }

const Sonvex::Ptr<Sonvex::Sound>& GetMusic() { return Music(); }

void Release()
{
    Music().Reset();
    Device().Reset();
}

}  // namespace MusicPlayer
