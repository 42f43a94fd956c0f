// Mixing 32 looping voices (16 static, 16 streamed from Ogg Vorbis) for 10 seconds of audio through the manual
// output, with the driver's service step run every 50 ms of audio as its update thread would. Reports the share
// of one core the mixing takes per second of audio ("core_percent"); the all-static run shows the mixing alone,
// without the decoding of the streamed voices. The time is the process's processor time (all its threads), so that
// other programs on a shared machine do not count.
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>
#include <time.h>

#include "core/test_hooks.h"
#include "devices/directsound/direct_sound_device_factory.h"
#include "devices/winmm/win_mm_device.h"
#include "devices/winmm/win_mm_device_factory.h"
#include "output/manual_audio_output.h"
#include "plat/memory.h"
#include "sonvexu/functions.h"
#include "sound_writer.h"

namespace {

using Sonvex::AudioDevice;
using Sonvex::Ptr;
using Sonvex::Sound;

constexpr int kRate = 44100;
constexpr int kAudioSeconds = 10;
constexpr int kVoices = 32;
constexpr int kStepFrames = kRate / 20;  // 50 ms
constexpr int kPullFrames = 1024;

// A stereo tone of frames frames, a different pitch for each seed.
std::vector<std::int16_t> Tone(int frames, int seed)
{
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(frames) * 2);
    const double step = 2.0 * 3.14159265358979 * (220.0 + 30.0 * seed) / kRate;
    for (int i = 0; i < frames; ++i) {
        const auto value = static_cast<std::int16_t>(3000.0 * std::sin(step * i));
        samples.push_back(value);
        samples.push_back(static_cast<std::int16_t>(-value));
    }
    return samples;
}

// The 32 voices, playing and looping on the device.
class Voices {
public:
    bool Start(AudioDevice& device, int streamed)
    {
        for (int i = 0; i < kVoices - streamed; ++i) {
            // Static: 1.5 s decoded buffers, each voice over its own.
            const std::vector<std::int16_t> tone = Tone(kRate * 3 / 2, i);
            Ptr<Sonvex::AudioBuffer> buffer
                = svCreateAudioBuffer(tone.data(), kRate * 3 / 2, 2, kRate, Sonvex::SampleFormat::Bits16);
            Ptr<Sonvex::AudioSource> source = buffer->CreateSource();
            if (!Add(device, source.Get()))
                return false;
        }
        const tools::Bytes ogg = tools::EncodeOggVorbis(Tone(kRate * 3, 99), 2, kRate);
        for (int i = 0; i < streamed; ++i) {
            // Streamed: a decoder of its own for each voice, 3 s long.
            Ptr<Sonvex::InFileStream> stream = svOpenMemoryFile(ogg.data(), static_cast<int>(ogg.size()));
            Sonvex::AudioType type = Sonvex::AudioType::Ogg;
            Ptr<Sonvex::AudioSource> source = svOpenAudioSourceFrom(stream.Get(), type);
            if (!source || !Add(device, source.Get()))
                return false;
        }
        return true;
    }

private:
    bool Add(AudioDevice& device, Sonvex::AudioSource* source)
    {
        Ptr<Sound> sound = device.CreateSound(source);
        if (!sound)
            return false;
        sound->SetLoop(true);
        sound->Play();
        m_sounds.push_back(sound);
        return true;
    }

    std::vector<Ptr<Sound>> m_sounds;
};

// Seconds of processor time the process has used.
double ProcessSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Pulls 10 s of audio per iteration, running the service step every 50 ms of it; afterPull runs after each pull.
template <class AfterPull>
void MixTenSeconds(benchmark::State& state, Sonvex::ManualAudioOutput& output, AudioDevice& device, AfterPull afterPull)
{
    double seconds = 0.0;
    for (auto _ : state) {
        const double start = ProcessSeconds();
        int sinceStep = 0;
        for (int pulled = 0; pulled < kAudioSeconds * kRate; pulled += kPullFrames) {
            benchmark::DoNotOptimize(output.Pull(kPullFrames).data());
            afterPull();
            sinceStep += kPullFrames;
            if (sinceStep >= kStepFrames) {
                device.Update();
                sinceStep -= kStepFrames;
            }
        }
        seconds += ProcessSeconds() - start;
    }
    state.counters["core_percent"] = 100.0 * seconds / (kAudioSeconds * static_cast<double>(state.iterations()));
}

// state.range(0) of the 32 voices are streamed.
void BM_DirectSound32Voices(benchmark::State& state)
{
    Sonvex::ScopedSleepFunction noPause(nullptr);
    Sonvex::ManualOutputSystem system;
    Sonvex::DirectSoundDeviceFactory factory(system);
    Ptr<AudioDevice> device = factory.Open(nullptr);
    Voices voices;
    if (!device || !voices.Start(*device, static_cast<int>(state.range(0)))) {
        state.SkipWithError("no device or no Ogg Vorbis decoder");
        return;
    }
    MixTenSeconds(state, *system.Output(), *device, [] {});
}
BENCHMARK(BM_DirectSound32Voices)->ArgName("streamed")->Arg(16)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_WinMM32Voices(benchmark::State& state)
{
    Sonvex::ScopedSleepFunction noPause(nullptr);
    Sonvex::ManualOutputSystem system;
    Sonvex::WinMMDeviceFactory factory(system, Sonvex::WaveOut::Delivery::Caller);
    Ptr<Sonvex::WinMMDevice> device = static_cast<Sonvex::WinMMDevice*>(factory.Open(nullptr));
    Voices voices;
    if (!device || !voices.Start(*device, static_cast<int>(state.range(0)))) {
        state.SkipWithError("no device or no Ogg Vorbis decoder");
        return;
    }
    MixTenSeconds(state, *system.Output(), *device, [&] { device->Output().DeliverDone(); });
}
BENCHMARK(BM_WinMM32Voices)->ArgName("streamed")->Arg(16)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    plat::GiveLargeBlocksTheirOwnMappings();  // the heap as the game sets it up
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
