#include "app/audio/music_player.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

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

// Music waiting for a worker to open and decode it, and what was asked of it meanwhile. The worker alone
// touches the file's source; the sound it makes of the samples comes back through the future, so that
// neither the decoding nor the copy of the whole piece into the sound holds up a frame.
struct WaitingMusic {
    std::wstring fileName;
    std::future<Sonvex::Ptr<Sonvex::Sound>> decoded;
    bool play = true;
    std::optional<float> volume;
    std::optional<float> pan;
};

// Letting go of it waits for the worker.
std::optional<WaitingMusic>& Waiting()
{
    static std::optional<WaitingMusic> waiting;
    return waiting;
}

// Names, once, a music file that is there but gave no sound on the device.
void WarnIfThereButSilent(const wchar_t* fileName)
{
    if (!Music() && Device() && plat::ResolveCaseInsensitive(plat::WideToUtf8(fileName)))
        Log().Warning(
            L"%ls is not music the game can play (damaged, or of a kind it does not read): left out.", fileName);
}

// Lets go of the music, whether it plays or waits.
void DropMusic()
{
    Waiting().reset();
    Music().Reset();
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

bool Play(const wchar_t* fileName)
{
    if (fileName && *fileName) {
        DropMusic();
        Music() = OpenSound(Device().Get(), fileName, false, Sonvex::AudioType::Detect);
        WarnIfThereButSilent(fileName);
    } else if (Waiting()) {
        Waiting()->play = true;
        return true;
    }
    if (!Music())
        return false;
    Music()->Play();
    return true;
}

bool PlayWhenDecoded(const wchar_t* fileName)
{
    DropMusic();
    if (!Device() || !fileName || !*fileName || !plat::ResolveCaseInsensitive(plat::WideToUtf8(fileName)))
        return false;
    Waiting().emplace();
    Waiting()->fileName = fileName;
    return true;
}

void Update()
{
    std::optional<WaitingMusic>& waiting = Waiting();
    if (!waiting)
        return;
    if (!waiting->decoded.valid()) {
        // The device is held by the worker for its call; its sounds are made under its own lock.
        auto decode = [fileName = waiting->fileName, device = Device()] {
            Sonvex::Ptr<Sonvex::AudioSource> source = svOpenAudioSource(fileName.c_str(), Sonvex::AudioType::Detect);
            if (!source || !device)
                return Sonvex::Ptr<Sonvex::Sound>();
            // A source that cannot be decoded whole is streamed, which takes no time to start.
            if (!source->IsSeekable() || source->GetLength() < 1)
                return Sonvex::Ptr<Sonvex::Sound>(svOpenSound(device.Get(), source.Get(), false));
            Sonvex::Ptr<Sonvex::AudioBuffer> buffer = svCreateAudioBufferFrom(source.Get());
            if (!buffer)
                return Sonvex::Ptr<Sonvex::Sound>();
            int channels = 0, rate = 0;
            Sonvex::SampleFormat format = Sonvex::SampleFormat::Bits16;
            buffer->GetFormat(channels, rate, format);
            return Sonvex::Ptr<Sonvex::Sound>(
                device->CreateSound(buffer->GetData(), buffer->GetLength(), channels, rate, format));
        };
        try {
            waiting->decoded = std::async(std::launch::async, decode);
        } catch (const std::system_error&) {
            // No thread to be had: decoded here and now.
            std::promise<Sonvex::Ptr<Sonvex::Sound>> now;
            now.set_value(decode());
            waiting->decoded = now.get_future();
        }
        return;
    }
    if (waiting->decoded.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    Sonvex::Ptr<Sonvex::Sound> sound = waiting->decoded.get();
    const bool play = waiting->play;
    const std::optional<float> volume = waiting->volume, pan = waiting->pan;
    const std::wstring fileName = std::move(waiting->fileName);
    waiting.reset();
    Music() = std::move(sound);
    if (!Music()) {
        WarnIfThereButSilent(fileName.c_str());
        return;
    }
    if (volume)
        Music()->SetVolume(*volume);
    if (pan)
        Music()->SetPan(*pan);
    if (play)
        Music()->Play();
}

bool Stop()
{
    if (Waiting()) {
        Waiting()->play = false;
        return true;
    }
    if (!Music())
        return false;
    Music()->Stop();
    Music()->Rewind();
    return true;
}

bool SetVolume(float volume)
{
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (Waiting())
        Waiting()->volume = volume;
    else if (Music())
        Music()->SetVolume(volume);
    else
        return false;
    return true;
}

float GetVolume()
{
    if (Waiting())
        return Waiting()->volume.value_or(1.0f);
    return Music() ? Music()->GetVolume() : 0.0f;
}

bool SetPan(float pan)
{
    pan = std::clamp(pan, -1.0f, 1.0f);
    if (Waiting())
        Waiting()->pan = pan;
    else if (Music())
        Music()->SetPan(pan);
    else
        return false;
    return true;
}

float GetPan()
{
    if (Waiting())
        return Waiting()->pan.value_or(0.0f);
    return Music() ? Music()->GetPan() : 0.0f;
}

bool IsPlaying() { return Music() && Music()->IsPlaying(); }

const Sonvex::Ptr<Sonvex::Sound>& GetMusic() { return Music(); }

void Release()
{
    DropMusic();
    Device().Reset();
}

}  // namespace MusicPlayer
