// The sound-card drivers on their own threads, over SDL's dummy output (no sound card needed): sounds play to
// their end while the client keeps calling, and a released device goes at once.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "device_fixtures.h"
#include "sonvexu/functions.h"

namespace {

using Sonvex::AudioDevice;
using Sonvex::Ptr;
using Sonvex::Sound;
using Clock = std::chrono::steady_clock;

// Waits until the sound stops by itself, poking it from this thread the whole time.
bool PlaysToItsEnd(Sound& sound, std::chrono::seconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (sound.IsPlaying() && Clock::now() < deadline) {
        sound.GetPosition();
        sound.SetVolume(0.8f);
        sound.SetPan(0.1f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !sound.IsPlaying();
}

double SecondsToRelease(Ptr<AudioDevice>& device)
{
    const auto start = Clock::now();
    device = nullptr;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class OutputThreads : public testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(OutputThreads, DirectSoundPlaysStaticAndStreamedSoundsToTheirEnd)
{
    Ptr<AudioDevice> device = svOpenDevice(nullptr, nullptr);
    ASSERT_TRUE(device);
    ASSERT_STREQ(device->GetName(), L"directsound");

    Ptr<Sonvex::AudioSource> shortSource = audiotest::PatternSource(4410);  // a static sound does not keep it
    Ptr<Sound> shortSound = device->CreateSound(shortSource.Get());
    Ptr<Sound> streamed = device->CreateSound(audiotest::PatternSource(88200));
    ASSERT_TRUE(shortSound && streamed);
    EXPECT_EQ(device->GetSoundCount(), 1);
    streamed->SetPitch(2.0f);  // one second
    shortSound->Play();
    streamed->Play();
    EXPECT_TRUE(PlaysToItsEnd(*shortSound, std::chrono::seconds(20)));
    EXPECT_TRUE(PlaysToItsEnd(*streamed, std::chrono::seconds(20)));
    EXPECT_EQ(streamed->GetPosition(), 0);

    // A looping streamed sound goes on until stopped, and then stays stopped.
    streamed->SetLoop(true);
    streamed->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_TRUE(streamed->IsPlaying());
    streamed->Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(streamed->IsPlaying());

    shortSound = nullptr;
    streamed = nullptr;
    EXPECT_LT(SecondsToRelease(device), 1.0);
}

TEST_F(OutputThreads, WinMMPlaysASoundToItsEndAndGoesWithoutWaitingOutItsStep)
{
    Ptr<AudioDevice> device = svOpenDevice(L"winmm", nullptr);
    ASSERT_TRUE(device);
    ASSERT_STREQ(device->GetName(), L"winmm");
    Ptr<Sound> sound = device->CreateSound(audiotest::PatternSource(8820));
    ASSERT_TRUE(sound);
    sound->Play();
    EXPECT_TRUE(PlaysToItsEnd(*sound, std::chrono::seconds(20)));
    EXPECT_EQ(sound->GetPosition(), 0);
    sound = nullptr;
    // The update thread of this driver pauses 5 s a step; releasing cuts the pause short.
    EXPECT_LT(SecondsToRelease(device), 1.0);
}

TEST_F(OutputThreads, WithoutAnyOutputTheWalkEndsAtTheSilentDriver)
{
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Ptr<AudioDevice> device = svOpenDevice(nullptr, nullptr);
    ASSERT_TRUE(device);
    EXPECT_STREQ(device->GetName(), L"null");
    Ptr<AudioDevice> byName = svOpenDevice(L"winmm", nullptr);
    EXPECT_STREQ(byName->GetName(), L"null");
}

}  // namespace
