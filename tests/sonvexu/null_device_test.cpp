// The silent device under a clock that moves only when the test says so.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "audio_fixtures.h"
#include "core/test_hooks.h"
#include "devices/null/null_device.h"
#include "devices/null/null_device_factory.h"

namespace {

using Sonvex::AudioSource;
using Sonvex::NullDevice;
using Sonvex::Ptr;
using Sonvex::Sound;

// Each test gets a manual clock, a replaced sleep function and a fresh device, all released when
// the test ends.
class NullDeviceSteps : public testing::Test {
protected:
    // One service step 50 ms after the last.
    void Step(NullDevice& target)
    {
        // 50 ms of a 44100 Hz sound is 2205 frames.
        clock->AdvanceMillis(50);
        target.Update();
    }
    void Step() { Step(*device); }

    Sonvex::ScopedManualClock clock;
    // Installs a null sleep function for the fixture's lifetime; the lock test below shows the
    // service step calls whatever function is installed.
    Sonvex::ScopedSleepFunction noPause {nullptr};
    Ptr<NullDevice> device = new NullDevice;
};

TEST_F(NullDeviceSteps, ConsumesTheSourceInRealTimeAndStopsAtItsEnd)
{
    Ptr<Sound> sound = device->CreateSound(audiotest::CountingSource(44100));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->GetLength(), 44100);
    EXPECT_TRUE(sound->IsSeekable());
    EXPECT_FALSE(sound->IsPlaying());
    Step();
    EXPECT_EQ(sound->GetPosition(), 0);  // not playing yet

    sound->Play();
    for (int step = 1; step <= 20; ++step) {
        Step();
        // Step n leaves the sound at 2205 · n; after 20 steps that is 44100, the whole length, and
        // it still plays.
        ASSERT_EQ(sound->GetPosition(), 2205 * step) << step;
        ASSERT_TRUE(sound->IsPlaying());
    }
    // The 21st step runs past the end: the sound stops and its position goes back to 0.
    Step();  // the data has run out
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(sound->GetPosition(), 0);
}

TEST_F(NullDeviceSteps, PitchSetsTheSpeed)
{
    Ptr<Sound> sound = device->CreateSound(audiotest::CountingSource(44100));
    // Pitch 2 doubles the pace to 4410 frames a step, so ten steps reach 44100 and the eleventh
    // stops it.
    sound->SetPitch(2.0f);
    sound->Play();
    for (int step = 1; step <= 10; ++step)
        Step();
    EXPECT_EQ(sound->GetPosition(), 44100);
    EXPECT_TRUE(sound->IsPlaying());
    Step();
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(NullDeviceSteps, LoopingNeverStopsAndPositionsMoveOn)
{
    Ptr<Sound> looping = device->CreateSound(audiotest::CountingSource(44100));
    EXPECT_TRUE(looping->SetLoop(true));
    EXPECT_TRUE(looping->GetLoop());
    looping->Play();
    for (int step = 1; step <= 25; ++step)
        Step();
    EXPECT_TRUE(looping->IsPlaying());
    // 25 · 2205 = 55125 frames, which wraps to 55125 − 44100 = 11025.
    EXPECT_EQ(looping->GetPosition(), (25 * 2205) % 44100);

    Ptr<Sound> seeking = device->CreateSound(audiotest::CountingSource(44100));
    seeking->Play();
    Step();
    EXPECT_TRUE(seeking->SetPosition(22050));
    Step();
    // 22050 set, plus one step, gives 24255.
    EXPECT_EQ(seeking->GetPosition(), 22050 + 2205);
    // A position equal to the length is refused.
    EXPECT_FALSE(seeking->SetPosition(44100));

    // A stopped sound keeps its place, and time spent stopped is not made up on the next Play.
    seeking->Stop();
    Step();
    Step();
    EXPECT_EQ(seeking->GetPosition(), 22050 + 2205);
    seeking->Play();
    Step();
    // Only the one step played since Play counts: 22050 + 2 · 2205 = 26460.
    EXPECT_EQ(seeking->GetPosition(), 22050 + 2 * 2205);
    seeking->Rewind();
    EXPECT_EQ(seeking->GetPosition(), 0);
}

TEST_F(NullDeviceSteps, StoredValuesAndTheSoundList)
{
    EXPECT_EQ(device->CreateSound(nullptr), nullptr);
    const std::int16_t samples[4] = {1, 2, 3, 4};
    Ptr<Sound> fromData = device->CreateSound(samples, 2, 2, 22050, Sonvex::SampleFormat::Bits16);
    ASSERT_TRUE(fromData);
    EXPECT_EQ(fromData->GetLength(), 2);
    // Zero frames gives no sound.
    EXPECT_EQ(device->CreateSound(samples, 0, 2, 22050, Sonvex::SampleFormat::Bits16), nullptr);
    Ptr<Sound> other = device->CreateSound(audiotest::CountingSource(10));
    // Both sounds are on the device's list.
    EXPECT_EQ(device->GetSoundCount(), 2);

    fromData->SetVolume(0.25f);
    fromData->SetPan(-0.5f);
    fromData->SetPitch(1.5f);
    EXPECT_EQ(fromData->GetVolume(), 0.25f);
    EXPECT_EQ(fromData->GetPan(), -0.5f);
    EXPECT_EQ(fromData->GetPitch(), 1.5f);
    EXPECT_EQ(other->GetVolume(), 1.0f);
    EXPECT_EQ(other->GetPan(), 0.0f);

    // Releasing a sound takes it off the device's list.
    fromData.Reset();
    EXPECT_EQ(device->GetSoundCount(), 1);
    EXPECT_STREQ(device->GetName(), L"null");
}

TEST_F(NullDeviceSteps, TwoDevicesShareTheLockAndBothWork)
{
    Ptr<NullDevice> second = new NullDevice;
    Ptr<Sound> a = device->CreateSound(audiotest::CountingSource(44100));
    Ptr<Sound> b = second->CreateSound(audiotest::CountingSource(44100, 22050));
    a->Play();
    b->Play();
    // One advance of 100 ms is consumed by each device's own Update: 4410 frames for a, 2205 for
    // b.
    clock->AdvanceMillis(100);
    device->Update();
    second->Update();
    EXPECT_EQ(a->GetPosition(), 4410);
    EXPECT_EQ(b->GetPosition(), 2205);
}

TEST_F(NullDeviceSteps, SoundsKeepTheirDeviceAlive)
{
    Ptr<Sound> sound = device->CreateSound(audiotest::CountingSource(10));
    // The sound holds a reference on the device.
    EXPECT_TRUE(device->IsShared());
    NullDevice* raw = device.Get();
    // The raw pointer remains usable after this Ptr is dropped because the sound still holds the
    // device.
    device.Reset();
    EXPECT_EQ(raw->GetSoundCount(), 1);
    // Hold the device once more: when the sound goes, that hold is the last reference.
    device = raw;
    sound.Reset();
    EXPECT_FALSE(device->IsShared());
    EXPECT_EQ(device->GetSoundCount(), 0);
}

// Counts the pauses during which another thread could take the library lock.
std::atomic<int> g_pausesWithTheLockFree {0};

// Another thread must be able to take the lock while the service step pauses.
void ProbeTheLock(unsigned)
{
    // The probe runs on its own thread and is joined before the pause returns, so the count is
    // settled before Update carries on.
    std::thread probe([] {
        if (NullDevice::LibraryMutex().try_lock()) {
            ++g_pausesWithTheLockFree;
            NullDevice::LibraryMutex().unlock();
        }
    });
    probe.join();
}

TEST(NullDevice, PausesWithoutHoldingTheLock)
{
    Sonvex::ScopedSleepFunction probe(&ProbeTheLock);
    Ptr<NullDevice> device = new NullDevice;
    Ptr<Sound> sound = device->CreateSound(audiotest::CountingSource(100));
    sound->Play();
    device->Update();
    // One Update with one playing sound pauses exactly once, and the lock was free during that
    // pause.
    EXPECT_EQ(g_pausesWithTheLockFree.load(), 1);
}

TEST(NullDeviceFactory, Texts)
{
    Sonvex::NullDeviceFactory factory;
    EXPECT_STREQ(factory.GetName(), L"null");
    EXPECT_STREQ(factory.GetDescription(), L"Null Device");
    EXPECT_STREQ(factory.GetVersion(), L"1.0.0 [internal]");
    // Any option text still opens the device.
    Ptr<Sonvex::AudioDevice> device = factory.Open(L"anything=1");
    ASSERT_TRUE(device);
    EXPECT_STREQ(device->GetName(), L"null");
}

}  // namespace
