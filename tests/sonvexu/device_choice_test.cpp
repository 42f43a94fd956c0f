// Choosing a driver by name, and the update thread that services it.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "audio_fixtures.h"
#include "core/clock.h"
#include "core/test_hooks.h"
#include "devices/open_device.h"
#include "devices/serviced_device.h"
#include "devices/threaded_audio_device.h"
#include "plat/text.h"

namespace {

using Sonvex::AudioDevice;
using Sonvex::Ptr;
using Sonvex::Registry;

// A driver that counts its service steps and reports when it goes.
class CountingDriver : public AudioDevice {
public:
    // The destroyed counter is optional; with nullptr the destructor reports nothing, and with a
    // counter each destruction adds one, which lets a test see exactly when the driver is let go.
    CountingDriver(std::wstring name, std::atomic<int>* destroyed = nullptr)
        : m_name(std::move(name))
        , m_destroyed(destroyed)
    {
    }
    ~CountingDriver() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }
    // Each call counts one step and then pauses through Sonvex::SleepMillis rather than
    // std::this_thread, so a servicing loop calling it runs at a bounded rate.
    void Update() override
    {
        ++updates;
        Sonvex::SleepMillis(5);
    }
    Sonvex::Sound* CreateSound(const void*, int, int, int, const Sonvex::SampleFormat&) override { return nullptr; }
    Sonvex::Sound* CreateSound(Sonvex::AudioSource*) override { return nullptr; }
    const wchar_t* GetName() override { return m_name.c_str(); }
    int GetSoundCount() override { return 0; }

    // Atomic because the update thread writes it while the test thread polls it.
    std::atomic<int> updates {0};

private:
    std::wstring m_name;
    std::atomic<int>* m_destroyed;
};

// Opens when told to, recording the option texts it was given.
class ScriptedFactory : public Sonvex::AudioDeviceFactory {
public:
    ScriptedFactory(const wchar_t* name, bool opens, std::vector<std::wstring>* tried)
        : m_name(name)
        , m_opens(opens)
        , m_tried(tried)
    {
    }
    const wchar_t* GetVersion() override { return L"1"; }
    const wchar_t* GetDescription() override { return L"scripted"; }
    const wchar_t* GetName() override { return m_name; }
    // Records "name(options)" before deciding, with "-" standing for null options, so a failed
    // attempt still shows in the tried list. It returns a new CountingDriver named after the
    // factory only when the factory was told to open.
    AudioDevice* Open(const wchar_t* options) override
    {
        m_tried->push_back(std::wstring(m_name) + L"(" + (options ? options : L"-") + L")");
        return m_opens ? new CountingDriver(m_name) : nullptr;
    }

private:
    const wchar_t* m_name;
    bool m_opens;
    std::vector<std::wstring>* m_tried;
};

struct ChoiceCase {
    const wchar_t* name;
    bool directSoundOpens;
    const wchar_t* chosen;
    std::vector<std::wstring> tried;
};

// The table expects names to match without regard to case. A null or empty name tries directsound
// and then winmm. An unknown name goes straight to null, and null is always opened with null
// options, shown as "null(-)". For example, "DIRECTSOUND" with directsound failing lands on null,
// not winmm, because a named driver falls back only to null.
TEST(DeviceChoice, NameOrderAndFallback)
{
    const ChoiceCase cases[] = {
        {nullptr, true, L"directsound", {L"directsound(opts)"}},
        {L"", false, L"winmm", {L"directsound(opts)", L"winmm(opts)"}},
        {L"DirectSound", true, L"directsound", {L"directsound(opts)"}},
        {L"DIRECTSOUND", false, L"null", {L"directsound(opts)", L"null(-)"}},
        {L"WinMM", true, L"winmm", {L"winmm(opts)"}},
        {L"null", true, L"null", {L"null(-)"}},
        {L"nosuchdriver", true, L"null", {L"null(-)"}},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name ? plat::WideToUtf8(c.name) : "(null)");
        std::vector<std::wstring> tried;
        // A fresh registry and tried list per case keep attempts from earlier rows out of the
        // comparison. Factories are registered as directsound, null, winmm, yet the empty-name row
        // expects winmm straight after directsound, so the order tried comes from OpenDriver and
        // not from registration.
        Registry registry;
        registry.AddDevice(new ScriptedFactory(L"directsound", c.directSoundOpens, &tried));
        registry.AddDevice(new ScriptedFactory(L"null", true, &tried));
        registry.AddDevice(new ScriptedFactory(L"winmm", true, &tried));
        Ptr<AudioDevice> device = Sonvex::OpenDriver(registry, c.name, L"opts");
        ASSERT_TRUE(device);
        EXPECT_EQ(std::wstring(device->GetName()), c.chosen);
        EXPECT_EQ(tried, c.tried);
    }
}

// With only a failing winmm and no null factory registered, OpenDriver has nothing left to fall
// back on and returns null.
TEST(DeviceChoice, NothingOpensWithoutAFallback)
{
    std::vector<std::wstring> tried;
    Registry registry;
    registry.AddDevice(new ScriptedFactory(L"winmm", false, &tried));
    EXPECT_EQ(Sonvex::OpenDriver(registry, nullptr, nullptr), nullptr);
}

TEST(ThreadedDevice, ServicesTheDriverUntilReleasedAndThenLetsItGo)
{
    std::atomic<int> destroyed {0};
    auto* driver = new CountingDriver(L"counting", &destroyed);
    {
        // The wrapper takes over the raw driver: destroyed reaches one only when this Ptr goes, so
        // the test must not delete driver itself.
        Ptr<AudioDevice> device = new Sonvex::ThreadedAudioDevice(driver);
        EXPECT_STREQ(device->GetName(), L"counting");
        // The client's own Update call must not service the driver; servicing is left to the
        // wrapper's thread.
        device->Update();  // does nothing itself
        // The ten-second deadline makes a stalled update thread fail the expectation below instead
        // of hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (driver->updates.load() < 3 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_GE(driver->updates.load(), 3);
    }
    // Released only after the thread has stopped calling it.
    EXPECT_EQ(destroyed.load(), 1);
}

// A driver that asks for a very long pause after each step, as the wave-out driver asks for five seconds.
class SlowDriver : public Sonvex::ServicedDevice {
public:
    // The returned value is the pause in milliseconds before the next step: 10 * 60 * 1000 =
    // 600000 ms, ten minutes.
    unsigned Service() override
    {
        ++steps;
        return 10 * 60 * 1000;
    }
    Sonvex::Sound* CreateSound(const void*, int, int, int, const Sonvex::SampleFormat&) override { return nullptr; }
    Sonvex::Sound* CreateSound(Sonvex::AudioSource*) override { return nullptr; }
    const wchar_t* GetName() override { return L"slow"; }
    int GetSoundCount() override { return 0; }

    // Atomic because the update thread increments it while the test thread polls it.
    std::atomic<int> steps {0};
};

TEST(ThreadedDevice, ReleaseCutsTheDriversPauseShort)
{
    // The test holds its own reference, so the driver outlives the wrapper and its steps can still
    // be read afterwards.
    Ptr<SlowDriver> driver = new SlowDriver;
    {
        Ptr<AudioDevice> device = new Sonvex::ThreadedAudioDevice(driver.Get());
        // Waiting for the first step makes the release below land inside the long pause, not
        // before servicing began.
        while (driver->steps.load() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Reached without waiting out the ten minutes (the test's time limit would end it first); one step ran.
    EXPECT_EQ(driver->steps.load(), 1);
    // No reference left besides the test's own shows the wrapper dropped its hold on the driver
    // when it was released.
    EXPECT_FALSE(driver->IsShared());
}

// Lets simulated time run fast: every pause of the update thread moves the test clock by its length.
plat::ManualClock* g_clock = nullptr;
// Installed as the update thread's sleep function: each requested pause moves the manual clock by
// exactly that many milliseconds, then yields for 200 µs of real time so the client thread can
// run. It dereferences g_clock, so that must be set before installation.
void FastForward(unsigned millis)
{
    g_clock->AdvanceMillis(millis);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// The driver is named "NULL", yet GetName reports "null", showing svOpenDevice also matches names
// without regard to case.
TEST(ThreadedDevice, OpenedNullDeviceStopsASoundAtItsEnd)
{
    Sonvex::ScopedManualClock clock;
    // Set before the sleep function is installed, and cleared only after the inner scope has
    // released the device and stopped its thread, so FastForward never sees a null clock.
    g_clock = &*clock;
    Sonvex::ScopedSleepFunction fast(&FastForward);
    {
        Ptr<AudioDevice> device = svOpenDevice(L"NULL", nullptr);
        ASSERT_TRUE(device);
        EXPECT_STREQ(device->GetName(), L"null");
        Ptr<Sonvex::Sound> sound = device->CreateSound(audiotest::CountingSource(44100));
        ASSERT_TRUE(sound);
        EXPECT_EQ(device->GetSoundCount(), 1);
        sound->Play();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The loop ends when the thread has played the sound out, with a 20-second real-time cap;
        // at its end the sound must report stopped and its position back at zero.
        while (sound->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
            sound->GetPosition();  // the client reads while the thread advances
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(sound->IsPlaying());
        EXPECT_EQ(sound->GetPosition(), 0);
    }
    g_clock = nullptr;
}

// Ignores the requested length and pauses only 100 µs, so the update thread steps almost
// continuously and contends with the clients as much as possible.
void ShortPause(unsigned) { std::this_thread::sleep_for(std::chrono::microseconds(100)); }

TEST(ThreadedDevice, ClientThreadsMakePlayAndReleaseSoundsWhileTheDeviceUpdates)
{
    Sonvex::ScopedSleepFunction busy(&ShortPause);  // the update thread steps as fast as it can
    // A null name asks for the default driver.
    Ptr<AudioDevice> device = svOpenDevice(nullptr, nullptr);
    ASSERT_TRUE(device);
    // One decoded buffer shared by every voice of every thread, as the game's sound effects are.
    Ptr<Sonvex::AudioBuffer> shared
        = svCreateAudioBufferFrom(Ptr<Sonvex::AudioSource>(audiotest::CountingSource(4410)).Get());
    ASSERT_TRUE(shared);

    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    std::atomic<int> made {0};
    std::vector<std::thread> clients;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value so each thread keeps its own index; everything else is shared by
        // reference.
        clients.emplace_back([&, t] {
            // Each thread also keeps one long-lived simple sound over the shared buffer, which may
            // be null and is therefore checked before every use.
            Ptr<Sonvex::SimpleSound> simple = svOpenSimpleSound(device.Get(), shared->CreateSource(), true);
            for (int round = 0; round < kRounds; ++round) {
                Ptr<Sonvex::Sound> sound = device->CreateSound(shared->CreateSource());
                if (!sound)
                    continue;
                ++made;
                // Looping alternates by round and is offset by thread: for t = 1, round 0 does not
                // loop and round 1 does.
                sound->SetLoop((round + t) % 2 == 0);
                sound->Play();
                // Since round stays below 200, round % 4000 is just round, always inside the
                // 4410-frame buffer.
                sound->SetPosition(round % 4000);
                sound->GetPosition();
                sound->IsPlaying();
                // Every third sound is stopped explicitly; the others are released while still
                // playing when the Ptr goes out of scope at the end of the iteration.
                if (round % 3 == 0)
                    sound->Stop();
                if (simple && round % 10 == 0)
                    simple->Play();
            }
            if (simple)
                simple->Stop();
        });
    }
    for (std::thread& client : clients)
        client.join();
    // Every one of the 4 × 200 = 800 attempts must yield a sound; the continue above would
    // otherwise hide failures.
    EXPECT_EQ(made.load(), kThreads * kRounds);
    EXPECT_EQ(device->GetSoundCount(), 0);  // every sound left the driver's list as it went
    EXPECT_FALSE(shared->IsShared());
}

}  // namespace
