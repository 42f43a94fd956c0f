// The software mixer and the "winmm" driver, pulled block by block through the manual output.
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "device_fixtures.h"
#include "devices/mixer/mixer_sound.h"
#include "devices/winmm/win_mm_device.h"
#include "devices/winmm/win_mm_device_factory.h"

namespace {

using audiotest::Channel;
using audiotest::PatternSample;
using Sonvex::Ptr;
using Sonvex::SampleFormat;
using Sonvex::Sound;
using Sonvex::WinMMDevice;

class WinMMTest : public testing::Test {
protected:
    Ptr<WinMMDevice> Open(const wchar_t* options = nullptr)
    {
        Sonvex::WinMMDeviceFactory factory(system, Sonvex::WaveOut::Delivery::Caller);
        return static_cast<WinMMDevice*>(factory.Open(options));
    }
    // Pulls frames through the wave-out queue and lets the device refill what came back.
    std::vector<std::int16_t> Pull(WinMMDevice& device, int frames)
    {
        std::vector<std::int16_t> out = system.Output()->Pull(frames);
        delivered += device.Output().DeliverDone();
        return out;
    }
    // Mixes frames straight from the mixer, past the queue.
    static std::vector<std::int16_t> Mix(WinMMDevice& device, int frames)
    {
        std::vector<std::int16_t> out(static_cast<std::size_t>(frames * device.Channels()), -1);
        EXPECT_EQ(device.Mix(out.data(), frames), frames);
        return out;
    }
    Ptr<Sound> Constant(WinMMDevice& device, std::int16_t value, int frames)
    {
        const std::vector<std::int16_t> samples(static_cast<std::size_t>(2 * frames), value);
        return device.CreateSound(samples.data(), frames, 2, 44100, SampleFormat::Bits16);
    }

    Sonvex::ManualOutputSystem system;
    Sonvex::ScopedSleepFunction noPause {nullptr};
    int delivered = 0;
};

TEST_F(WinMMTest, SixteenBlocksQueuedAheadCarrySilenceThenTheSound)
{
    Ptr<WinMMDevice> device = Open();
    ASSERT_TRUE(device);
    EXPECT_STREQ(device->GetName(), L"winmm");
    EXPECT_EQ(system.Output()->Channels(), 2);
    EXPECT_TRUE(system.Output()->Started());
    Ptr<Sound> sound = device->CreateSound(audiotest::PatternSource(3000));
    EXPECT_EQ(device->GetSoundCount(), 1);
    sound->Play();
    // The 16 blocks mixed at open hold silence; the sound follows them, every frame in order.
    EXPECT_EQ(Pull(*device, 16 * 1024), std::vector<std::int16_t>(std::size_t {2 * 16 * 1024}, 0));
    EXPECT_EQ(delivered, 16);
    std::vector<std::int16_t> heard;
    for (int block = 0; block < 3; ++block) {
        const auto left = Channel(Pull(*device, 1024), 0);
        heard.insert(heard.end(), left.begin(), left.end());
    }
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(heard[static_cast<std::size_t>(i)], PatternSample(i)) << i;
    // The source ended inside the third block: the rest of it repeats the last frame, and the sound is stopped and
    // rewound.
    for (std::size_t i = 3000; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], PatternSample(2999)) << i;
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(sound->GetPosition(), 0);
}

TEST_F(WinMMTest, MonoBlocksHoldTwoThousandBytes)
{
    Ptr<WinMMDevice> device = Open(L"stereo=false,rate=22050");
    ASSERT_TRUE(device);
    EXPECT_EQ(system.Output()->Channels(), 1);
    EXPECT_EQ(system.Output()->Rate(), 22050);
    // One block is 1024 mono frames (2048 bytes): pulling that many hands exactly one back.
    Pull(*device, 1024);
    EXPECT_EQ(delivered, 1);
    Pull(*device, 1023);
    EXPECT_EQ(delivered, 1);
    Pull(*device, 1);
    EXPECT_EQ(delivered, 2);
    EXPECT_FALSE(Open(L"rate=0"));
    EXPECT_FALSE(Open(L"rate=-44100"));
}

TEST_F(WinMMTest, LoudSoundsClampAndQuietOnesAdd)
{
    Ptr<WinMMDevice> device = Open();
    const struct {
        std::int16_t a;
        std::int16_t b;
        std::int16_t sum;
    } cases[] = {{32767, 32767, 32767}, {-32768, -32768, -32768}, {30000, -10000, 20000}, {100, 200, 300}};
    for (const auto& c : cases) {
        Ptr<Sound> first = Constant(*device, c.a, 100);
        Ptr<Sound> second = Constant(*device, c.b, 100);
        first->Play();
        second->Play();
        EXPECT_EQ(Mix(*device, 10), std::vector<std::int16_t>(20, c.sum)) << c.a << " + " << c.b;
    }
    // With nothing playing the mixer writes silence.
    EXPECT_EQ(Mix(*device, 4), std::vector<std::int16_t>(8, 0));
}

TEST_F(WinMMTest, VolumeAndPanScaleEachSide)
{
    Ptr<WinMMDevice> device = Open();
    const struct {
        float volume;
        float pan;
        std::int16_t left;
        std::int16_t right;
    } cases[] = {
        {1.0f, 0.0f, 20000, 20000},
        {0.5f, 0.0f, 10000, 10000},
        {1.0f, -1.0f, 20000, 0},
        {1.0f, 1.0f, 0, 20000},
        {1.0f, -0.5f, 20000, 10000},
        {0.0f, 0.0f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        Ptr<Sound> sound = Constant(*device, 20000, 100);
        sound->SetVolume(c.volume);
        sound->SetPan(c.pan);
        EXPECT_FLOAT_EQ(sound->GetVolume(), c.volume);
        EXPECT_FLOAT_EQ(sound->GetPan(), c.pan);
        sound->Play();
        const auto out = Mix(*device, 2);
        EXPECT_EQ(out[0], c.left);
        EXPECT_EQ(out[1], c.right);
    }
}

TEST_F(WinMMTest, SoundsConvertToTheOutputAndLoop)
{
    Ptr<WinMMDevice> device = Open();
    // 22050 Hz mono 8-bit: each frame twice, on both sides.
    const std::uint8_t bytes[] = {0, 128, 255};
    Ptr<Sound> eight = device->CreateSound(bytes, 3, 1, 22050, SampleFormat::Bits8);
    EXPECT_EQ(eight->GetLength(), 3);
    eight->Play();
    EXPECT_EQ(Channel(Mix(*device, 6), 1), (std::vector<std::int16_t> {-32768, 0, 0, 32512, 32512, 32512}));
    eight->Stop();

    Ptr<Sound> looping = device->CreateSound(audiotest::PatternSource(10));
    EXPECT_TRUE(looping->SetLoop(true));
    EXPECT_TRUE(looping->GetLoop());
    looping->Play();
    const auto left = Channel(Mix(*device, 25), 0);
    for (int i = 0; i < 25; ++i)
        ASSERT_EQ(left[static_cast<std::size_t>(i)], PatternSample(i % 10)) << i;
    EXPECT_TRUE(looping->IsPlaying());
    EXPECT_TRUE(looping->SetPosition(3));
    EXPECT_EQ(looping->GetPosition(), 3);
    EXPECT_EQ(Channel(Mix(*device, 1), 0), (std::vector<std::int16_t> {PatternSample(3)}));
    looping->Rewind();
    EXPECT_EQ(Channel(Mix(*device, 1), 0), (std::vector<std::int16_t> {PatternSample(0)}));
    EXPECT_TRUE(looping->IsSeekable());
    EXPECT_EQ(looping->GetLength(), 10);
}

// A manual output that takes a moment to close, as a sound card's does while its callback thread ends.
class SlowClosingOutput final : public Sonvex::AudioOutput {
public:
    explicit SlowClosingOutput(std::unique_ptr<Sonvex::AudioOutput> inner)
        : m_inner(std::move(inner))
    {
    }
    ~SlowClosingOutput() override { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
    void Start() override { m_inner->Start(); }
    int Rate() const override { return m_inner->Rate(); }
    int Channels() const override { return m_inner->Channels(); }

private:
    std::unique_ptr<Sonvex::AudioOutput> m_inner;
};

class SlowClosingSystem final : public Sonvex::AudioOutputSystem {
public:
    std::vector<std::string> DeviceNames() override { return manual.DeviceNames(); }
    std::unique_ptr<Sonvex::AudioOutput> Open(
        const std::string& device, int rate, int channels, Sonvex::PullFunction pull) override
    {
        auto inner = manual.Open(device, rate, channels, std::move(pull));
        return inner ? std::make_unique<SlowClosingOutput>(std::move(inner)) : nullptr;
    }

    Sonvex::ManualOutputSystem manual;
};

TEST(WinMMThread, ReleasedWhileItsThreadRefillsReturnedBlocks)
{
    // Each release comes a little later after all 16 blocks came back, so some land while the notification thread
    // is refilling them: the device must end that thread before its queue goes.
    SlowClosingSystem system;
    Sonvex::WinMMDeviceFactory factory(system, Sonvex::WaveOut::Delivery::OwnThread);
    for (int cycle = 0; cycle < 1000; ++cycle) {
        Ptr<WinMMDevice> device = static_cast<WinMMDevice*>(factory.Open(nullptr));
        ASSERT_TRUE(device);
        system.manual.Output()->Pull(16 * 1024);
        const auto later = std::chrono::steady_clock::now() + std::chrono::microseconds(cycle % 50 * 4);
        while (std::chrono::steady_clock::now() < later)
            std::this_thread::yield();
        device = nullptr;
        ASSERT_EQ(system.manual.Output(), nullptr);
    }
}

TEST_F(WinMMTest, OutputThatCannotOpenGivesNoDevice)
{
    system.refuseOpen = true;
    EXPECT_FALSE(Open());
}

}  // namespace
