/*
 * Plays sound definitions as channels. StartChannel takes a freed or new slot in m_channels and
 * computes its mix. Update, once enough frame time has gathered, gives each audible channel a
 * voice from its definition's pool, takes the voice from an inaudible one, advances each channel's
 * clock and frees channels that have ended. Voices are made on the device MusicPlayer holds, so
 * nothing is heard until that device is open.
 */
#include "app/audio/sound_manager.h"

#include <algorithm>
#include <cmath>

#include <loki/Singleton.h>

#include "app/audio/music_player.h"
#include "app/frame_timer.h"
#include "app/settings/game_config.h"

namespace {

using SoundManagerSingleton = Loki::SingletonHolder<SoundManager, Loki::CreateUsingNew, Loki::DefaultLifetime>;

// Frame time gathered before the channels move on.
constexpr double kMinStep = 0.005;

bool Muted() { return GameConfig::Instance().mute; }

// The squared distance at which a positional sound fades out, by screen width.
float FadeDistanceSquared()
{
    // Only 1280 and 1600 wide screens have their own distances: at 1600 a sound is silent 25 units
    // away, the square root of 625, and at any other width 20 units away.
    switch (GameConfig::Instance().GetWidth()) {
    case 1280: return 500.0f;
    case 1600: return 625.0f;
    default: return 400.0f;
    }
}

// Seconds of sound in the buffer; 1 without a buffer or with one that has no usable rate.
double BufferDuration(const Sonvex::Ptr<Sonvex::AudioBuffer>& buffer)
{
    if (!buffer)
        return 1.0;
    int channels = 0;
    int rate = 0;
    Sonvex::SampleFormat format = Sonvex::SampleFormat::Bits16;
    buffer->GetFormat(channels, rate, format);
    if (rate <= 0)
        return 1.0;
    return static_cast<double>(buffer->GetLength()) / rate;
}

}  // namespace

SoundManager& SoundManager::Instance() { return SoundManagerSingleton::Instance(); }

int SoundManager::Play(float x, float y, int id) { return StartChannel(x, y, id); }

int SoundManager::PlayWithGain(float x, float y, int id, float value)
{
    const int channel = StartChannel(x, y, id);
    if (channel >= 0)
        m_channels[static_cast<std::size_t>(channel)].gain = value;
    return channel;
}

int SoundManager::PlayWithValue(float x, float y, int id, int value)
{
    const int channel = StartChannel(x, y, id);
    if (channel >= 0) {
        SoundChannel& started = m_channels[static_cast<std::size_t>(channel)];
        started.value = value;
        // StartChannel sets the definition's value back to 0, so this value lasts only until the
        // same sound is started another way.
        m_defs[static_cast<std::size_t>(started.def)].value = value;
    }
    return channel;
}

int SoundManager::StartChannel(float x, float y, int id)
{
    if (Muted() || id == -1)
        return -1;
    const int def = IdToIndex(id);
    if (def < 0)
        return -1;
    SoundDef& sound = m_defs[static_cast<std::size_t>(def)];
    sound.value = 0;

    int index = 0;
    // A freed slot is reused before the vector grows, oldest freed first, since FreeChannel
    // appends and this takes the front.
    if (!m_freeChannels.empty()) {
        index = m_freeChannels.front();
        m_freeChannels.pop_front();
    } else {
        index = static_cast<int>(m_channels.size());
        m_channels.emplace_back();
    }
    SoundChannel& channel = m_channels[static_cast<std::size_t>(index)];
    channel = SoundChannel {};
    channel.def = def;
    channel.duration = BufferDuration(sound.buffer);
    channel.x = x;
    channel.y = y;
    channel.active = true;
    // No voice is started here; the next Update gives one while the gain is above 0.
    UpdateChannelMix(channel);
    return index;
}

void SoundManager::UpdateChannelMix(SoundChannel& channel) const
{
    channel.pan = 0.0f;
    channel.gain = 1.0f;
    // A channel whose coordinates both truncate to 0, such as (0.7, -0.4), is not positional and
    // keeps pan 0 and gain 1.
    if (static_cast<int>(channel.x) == 0 && static_cast<int>(channel.y) == 0)
        return;
    const float dx = channel.x - m_listenerX;
    const float dy = m_listenerY - channel.y;
    const float fade = FadeDistanceSquared();
    // Full left or right at the distance where the sound fades out.
    channel.pan = std::clamp(dx / std::sqrt(fade), -1.0f, 1.0f);
    // With fade 500 (width 1280) and the source 10 units right of the listener, pan is 10 / 22.36
    // = 0.45 and gain is 1 - 100 / 500 = 0.8; at a squared distance of 500 or more the gain is 0.
    const float distance = dx * dx + dy * dy;
    if (distance > 0.0f)
        channel.gain = std::max(1.0f - distance / fade, 0.0f);
}

float SoundManager::VoiceVolume(const SoundChannel& channel) const
{
    return channel.gain * m_defs[static_cast<std::size_t>(channel.def)].volume * m_masterVolume;
}

void SoundManager::StartVoice(SoundChannel& channel)
{
    SoundDef& sound = m_defs[static_cast<std::size_t>(channel.def)];
    if (!sound.buffer)
        return;
    Sonvex::Ptr<Sonvex::Sound> voice;
    // The first pooled voice that has stopped is reused, so the pool grows only while all of its
    // voices play.
    for (const auto& pooled : sound.voices) {
        if (!pooled->IsPlaying()) {
            voice = pooled;
            break;
        }
    }
    if (voice) {
        voice->Rewind();
    } else {
        const Sonvex::Ptr<Sonvex::AudioDevice>& device = MusicPlayer::GetDevice();
        if (!device)
            return;
        Sonvex::Ptr<Sonvex::AudioSource> source = sound.buffer->CreateSource();
        if (!source)
            return;
        voice = device->CreateSound(source.Get());
        if (!voice)
            return;
        sound.voices.push_back(voice);
    }
    // The loop flag goes first: a looping voice accepts a position that a one-shot voice near its end
    // would finish at once.
    voice->SetLoop(sound.loop);
    const int length = voice->GetLength();
    // The voice starts where the channel's clock stands: a length of 44100 with 0.5 of 1.0 seconds
    // elapsed gives 22050, and the clamp keeps the position within 0..length.
    double frame = channel.duration > 0.0 ? length * (channel.elapsed / channel.duration) : 0.0;
    frame = std::clamp(frame, 0.0, static_cast<double>(std::max(length, 0)));
    voice->SetPosition(static_cast<int>(frame));
    voice->SetVolume(VoiceVolume(channel));
    voice->SetPan(channel.pan);
    voice->Play();
    channel.voice = voice;
}

void SoundManager::StopVoice(SoundChannel& channel, float volume)
{
    if (!channel.voice)
        return;
    channel.voice->SetVolume(volume);
    channel.voice->Stop();
    // Only the channel's reference goes; the voice stays in the definition's pool for reuse.
    channel.voice.Reset();
}

void SoundManager::FreeChannel(int index)
{
    SoundChannel& channel = m_channels[static_cast<std::size_t>(index)];
    channel.active = false;
    channel.voice.Reset();
    m_freeChannels.push_back(index);
}

void SoundManager::Update()
{
    if (Muted())
        return;
    m_pending += FrameTimer::Instance().GetAverage();
    // At an average of 0.002 seconds a frame, nothing moves for two frames and the third advances
    // every channel by 0.006.
    if (m_pending < kMinStep)
        return;
    const double step = m_pending;
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        SoundChannel& channel = m_channels[i];
        if (!channel.active)
            continue;
        const SoundDef& sound = m_defs[static_cast<std::size_t>(channel.def)];
        UpdateChannelMix(channel);
        // A channel gets a voice once its gain rises above 0 and loses it when the gain falls to
        // 0, for example past the fade distance.
        if (channel.gain > 0.0f && !channel.voice)
            StartVoice(channel);
        else if (channel.gain <= 0.0f && channel.voice)
            StopVoice(channel, VoiceVolume(channel));

        if (!channel.voice) {
            channel.elapsed += step;
            // A virtual channel ends by its clock alone: with duration 2.0, elapsed 1.99 and a
            // step of 0.016, a keep-running sound wraps to 0.006 and any other is freed.
            if (channel.elapsed >= channel.duration) {
                if (sound.keepRunning)
                    channel.elapsed = std::max(channel.elapsed - channel.duration, 0.0);
                else
                    FreeChannel(static_cast<int>(i));
            }
            continue;
        }

        bool restart = false;
        if (!channel.voice->IsPlaying()) {
            if (!sound.loop && !sound.keepRunning) {
                channel.elapsed = 0.0;
                FreeChannel(static_cast<int>(i));
                continue;
            }
            restart = true;
        }
        channel.elapsed += step;
        // Without keepRunning the clock is held at the duration, so a restarted looping voice is
        // placed at its end.
        if (channel.elapsed >= channel.duration || restart) {
            if (sound.keepRunning)
                channel.elapsed = std::max(channel.elapsed - channel.duration, 0.0);
            else
                channel.elapsed = channel.duration;
        }
        channel.voice->SetVolume(VoiceVolume(channel));
        channel.voice->SetPan(channel.pan);
        // StartVoice sets volume and pan again on the voice it picks, which can be the same
        // stopped one.
        if (restart)
            StartVoice(channel);
    }
    m_pending = 0.0;
}

void SoundManager::PauseVoices()
{
    for (auto& channel : m_channels) {
        if (!channel.active)
            continue;
        // The mix is refreshed first, so the next Update finds the current gain and gives each
        // audible channel a new voice at its elapsed position.
        UpdateChannelMix(channel);
        StopVoice(channel, 0.0f);
    }
}

void SoundManager::ReleaseVoices()
{
    for (auto& channel : m_channels)
        channel.voice.Reset();
    for (auto& sound : m_defs)
        sound.voices.clear();
}

void SoundManager::SetMasterVolume(float volume) { m_masterVolume = std::clamp(volume, 0.0f, 1.0f); }
