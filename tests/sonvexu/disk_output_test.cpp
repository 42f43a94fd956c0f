// A known tone through the whole library, as a client uses it, to a real SDL audio device: the disk driver writes
// what the device is fed to a file, where the tone must appear sample for sample.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "disk_audio.h"
#include "sonvexu/sonvexu.h"
#include "temp_folder.h"

namespace {

using Sonvex::Ptr;
using testsupport::HoldsTone;
using testsupport::HoldsToneAndMore;
using testsupport::kToneFrames;
using testsupport::ReadSamples;
using testsupport::Tone;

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

        EXPECT_TRUE(HoldsTone(ReadSamples(file), tone));
    }
}

}  // namespace
