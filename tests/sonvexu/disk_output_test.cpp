// A known tone through the whole library, as a client uses it, to a real SDL audio device: the disk driver writes
// what the device is fed to a file, where the tone must appear sample for sample.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "sonvexu/sonvexu.h"
#include "temp_folder.h"

namespace {

using Sonvex::Ptr;

constexpr int kToneFrames = 11025;

// A stereo tone that never repeats within its length: a sawtooth on the left, its mirror on the right.
std::vector<std::int16_t> Tone()
{
    std::vector<std::int16_t> samples;
    for (int i = 0; i < kToneFrames; ++i) {
        samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(i * 7 + 3)));
        samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(-(i * 5 + 1))));
    }
    return samples;
}

std::vector<std::int16_t> ReadSamples(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

std::size_t FirstSound(const std::vector<std::int16_t>& samples)
{
    std::size_t start = 0;
    while (start < samples.size() && samples[start] == 0)
        ++start;
    return start;
}

bool HoldsToneAndMore(const std::vector<std::int16_t>& samples, std::size_t toneSamples)
{
    const std::size_t start = FirstSound(samples);
    return start < samples.size() && samples.size() >= start + toneSamples + 16384;
}

TEST(DiskOutput, AToneReachesTheDeviceSampleForSample)
{
    for (const wchar_t* driver : {L"directsound", L"winmm"}) {
        SCOPED_TRACE(driver[0] == L'd' ? "directsound" : "winmm");
        testsupport::TempFolder folder;
        const std::string file = folder / "out.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);

        const std::vector<std::int16_t> tone = Tone();
        {
            Ptr<Sonvex::AudioDevice> device = svOpenDevice(driver, nullptr);
            ASSERT_TRUE(device);
            ASSERT_STREQ(device->GetName(), driver);
            Ptr<Sonvex::AudioBuffer> buffer
                = svCreateAudioBuffer(tone.data(), kToneFrames, 2, 44100, Sonvex::SampleFormat::Bits16);
            Ptr<Sonvex::AudioSource> source = buffer->CreateSource();
            Ptr<Sonvex::Sound> sound = svOpenSound(device.Get(), source.Get(), false);
            ASSERT_TRUE(sound);
            sound->Play();
            for (int wait = 0; wait < 2000 && sound->IsPlaying(); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ASSERT_FALSE(sound->IsPlaying());
            // The output plays behind the mixing (the wave-out queue by 16 blocks): wait for the file to hold the
            // whole tone and a little more, which also clears the file's write buffer.
            for (int wait = 0; wait < 2000 && !HoldsToneAndMore(ReadSamples(file), tone.size()); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }

        const std::vector<std::int16_t> written = ReadSamples(file);
        const std::size_t start = FirstSound(written);
        ASSERT_EQ(start % 2, 0u);
        ASSERT_GE(written.size(), start + tone.size());
        EXPECT_TRUE(std::equal(tone.begin(), tone.end(), written.begin() + static_cast<std::ptrdiff_t>(start)));
    }
}

}  // namespace
