// The "directsound" driver pulled through the manual output: static and streamed sounds, their levels, and the
// options it opens with.
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "core/uuid_text.h"
#include "device_fixtures.h"
#include "devices/directsound/direct_sound_device.h"
#include "devices/directsound/direct_sound_device_factory.h"
#include "devices/directsound/level_conversion.h"
#include "plat/text.h"

namespace {

using audiotest::Channel;
using audiotest::PatternSample;
using Sonvex::DirectSoundDevice;
using Sonvex::Ptr;
using Sonvex::SampleFormat;
using Sonvex::Sound;

// Each test opens the driver through a factory bound to the manual output system, then pulls mixed
// output itself. Pull returns interleaved stereo 16-bit samples, two per frame. noPause installs a
// null sleep function so service steps run without pausing.
class DirectSoundTest : public testing::Test {
protected:
    Ptr<DirectSoundDevice> Open(const wchar_t* options = nullptr)
    {
        Sonvex::DirectSoundDeviceFactory factory(system);
        // The factory returns the base device type, or null on failure; the cast keeps a null as
        // null.
        return static_cast<DirectSoundDevice*>(factory.Open(options));
    }
    std::vector<std::int16_t> Pull(int frames) { return system.Output()->Pull(frames); }

    Sonvex::ManualOutputSystem system;
    Sonvex::ScopedSleepFunction noPause {nullptr};
};

// The amplitude factor of an attenuation in hundredths of a decibel.
double Gain(int hundredths) { return hundredths <= -10000 ? 0.0 : std::pow(10.0, hundredths / 2000.0); }

// Rows with a negative value check only pan, because their volume column uses the function under
// test as its own expected value. Positive pan gives positive hundredths and negative gives
// negative: 0.5 gives 693 and -0.5 gives -693. PitchToFrequency scales the rate, so 22050 × 2 =
// 44100, and a result too large for int clamps to its maximum.
TEST(LevelConversion, VolumePanAndPitch)
{
    const struct {
        float value;
        int volume;
        int pan;
    } cases[] = {
        {0.0f, -10000, 0},
        {1.0f, 0, 10000},
        {0.5f, -693, 693},
        {-0.5f, Sonvex::VolumeToHundredths(-0.5f), -693},
        {-1.0f, Sonvex::VolumeToHundredths(-1.0f), -10000},
        {0.25f, -1386, 288},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        if (c.value >= 0.0f) {
            EXPECT_EQ(Sonvex::VolumeToHundredths(c.value), c.volume);
        }
        EXPECT_EQ(Sonvex::PanToHundredths(c.value), c.pan);
    }
    // A negative volume turns into a value every buffer refuses, never into full volume.
    EXPECT_LT(Sonvex::VolumeToHundredths(-0.5f), -10000);
    EXPECT_EQ(Sonvex::PitchToFrequency(22050, 2.0f), 44100);
    EXPECT_EQ(Sonvex::PitchToFrequency(44100, 0.5f), 22050);
    EXPECT_EQ(Sonvex::PitchToFrequency(44100, 1e30f), std::numeric_limits<int>::max());
}

TEST_F(DirectSoundTest, StaticSoundAtFullVolumeIsByteExactAndStopsAtItsEnd)
{
    Ptr<DirectSoundDevice> device = Open();
    ASSERT_TRUE(device);
    std::vector<std::int16_t> stereo;
    for (int i = 0; i < 1000; ++i) {
        stereo.push_back(PatternSample(i));
        stereo.push_back(PatternSample(i + 5000));
    }
    Ptr<Sound> sound = device->CreateSound(stereo.data(), 1000, 2, 44100, SampleFormat::Bits16);
    ASSERT_TRUE(sound);
    // Static sounds stay out of GetSoundCount; only streamed sounds are counted.
    EXPECT_EQ(device->GetSoundCount(), 0);  // static sounds are not listed
    // Before Play the output is pure silence, 16 frames as 32 zero samples.
    EXPECT_EQ(Pull(16), std::vector<std::int16_t>(32, 0));
    sound->Play();
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(Pull(1000), stereo);
    EXPECT_FALSE(sound->IsPlaying());
    // After the last frame the sound stops on its own and its position returns to zero.
    EXPECT_EQ(sound->GetPosition(), 0);
    EXPECT_EQ(Pull(8), std::vector<std::int16_t>(16, 0));

    // Unsigned 8-bit mono reaches both sides as 16-bit values.
    const std::uint8_t bytes[] = {0, 128, 255, 64};
    Ptr<Sound> eight = device->CreateSound(bytes, 4, 1, 44100, SampleFormat::Bits8);
    ASSERT_TRUE(eight);
    eight->Play();
    // Each byte b becomes (b - 128) × 256 on both sides: 255 gives 127 × 256 = 32512, and 64 gives
    // -64 × 256 = -16384.
    EXPECT_EQ(Pull(4), (std::vector<std::int16_t> {-32768, -32768, 0, 0, 32512, 32512, -16384, -16384}));
}

// A fresh sound of constant 20000 per row; samples 10 and 11 are the left and right of frame 5.
// Pan attenuates only the far side: pan -1 leaves left at 0 and takes right to -10000, whose gain
// is zero. The tolerance of 1.0 absorbs rounding.
TEST_F(DirectSoundTest, VolumeAndPanGiveTheirAttenuations)
{
    Ptr<DirectSoundDevice> device = Open();
    const std::vector<std::int16_t> samples(128, 20000);
    const struct {
        float volume;
        float pan;
        int left;  // hundredths of a decibel
        int right;
    } cases[] = {
        {1.0f, 0.0f, 0, 0},
        {0.5f, 0.0f, -693, -693},
        {1.0f, -1.0f, 0, -10000},
        {1.0f, 1.0f, -10000, 0},
        {0.5f, -0.5f, -693, -1386},
        {0.0f, 0.0f, -10000, -10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        Ptr<Sound> sound = device->CreateSound(samples.data(), 64, 2, 44100, SampleFormat::Bits16);
        sound->SetVolume(c.volume);
        sound->SetPan(c.pan);
        EXPECT_EQ(sound->GetVolume(), c.volume);
        EXPECT_EQ(sound->GetPan(), c.pan);
        sound->Play();
        const std::vector<std::int16_t> out = Pull(64);
        EXPECT_NEAR(out[10], 20000 * Gain(c.left), 1.0);
        EXPECT_NEAR(out[11], 20000 * Gain(c.right), 1.0);
    }
}

TEST_F(DirectSoundTest, PitchSetsTheBufferFrequency)
{
    Ptr<DirectSoundDevice> device = Open();
    std::vector<std::int16_t> mono;
    for (int i = 0; i < 200; ++i)
        mono.push_back(PatternSample(i));
    Ptr<Sound> sound = device->CreateSound(mono.data(), 200, 1, 22050, SampleFormat::Bits16);
    EXPECT_FLOAT_EQ(sound->GetPitch(), 1.0f);
    sound->Play();
    // At 22050 Hz each frame is heard twice at the output's 44100 Hz.
    std::vector<std::int16_t> left = Channel(Pull(20), 0);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(left[static_cast<std::size_t>(i)], PatternSample(i / 2)) << i;

    // Pitch 2 on a 22050 Hz sound asks for 44100 Hz, one source frame per output frame.
    sound->SetPitch(2.0f);
    EXPECT_FLOAT_EQ(sound->GetPitch(), 2.0f);
    left = Channel(Pull(20), 0);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(left[static_cast<std::size_t>(i)], PatternSample(10 + i)) << i;

    // A frequency the buffer refuses (here 22 Hz) leaves it unchanged.
    sound->SetPitch(0.001f);
    EXPECT_FLOAT_EQ(sound->GetPitch(), 2.0f);
}

TEST_F(DirectSoundTest, LoopingStaticSoundWrapsAndClearingTheLoopLetsItEnd)
{
    Ptr<DirectSoundDevice> device = Open();
    std::vector<std::int16_t> mono;
    for (int i = 0; i < 10; ++i)
        mono.push_back(static_cast<std::int16_t>(i));
    Ptr<Sound> sound = device->CreateSound(mono.data(), 10, 1, 44100, SampleFormat::Bits16);
    // On a static sound, setting loop also starts playback; the streamed loop test shows streams
    // do not start this way.
    EXPECT_TRUE(sound->SetLoop(true));  // starts a stopped sound
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_TRUE(sound->GetLoop());
    std::vector<std::int16_t> expected;
    for (int i = 0; i < 25; ++i)
        expected.push_back(static_cast<std::int16_t>(i % 10));
    EXPECT_EQ(Channel(Pull(25), 0), expected);
    // 25 frames through a 10-frame loop leave the position at 25 % 10 = 5.
    EXPECT_EQ(sound->GetPosition(), 5);

    sound->SetLoop(false);
    // With looping cleared, the sound finishes frames 5 to 9, then stops and outputs silence.
    EXPECT_EQ(Channel(Pull(7), 0), (std::vector<std::int16_t> {5, 6, 7, 8, 9, 0, 0}));
    EXPECT_FALSE(sound->IsPlaying());

    EXPECT_TRUE(sound->SetPosition(9));
    // Valid positions run from 0 to length - 1; a refused position leaves the current one
    // unchanged.
    EXPECT_FALSE(sound->SetPosition(10));
    EXPECT_FALSE(sound->SetPosition(-1));
    EXPECT_EQ(sound->GetPosition(), 9);
    sound->Rewind();
    EXPECT_EQ(sound->GetPosition(), 0);
}

TEST_F(DirectSoundTest, ShortSourcesBecomeStaticAndLongOnesStream)
{
    Ptr<DirectSoundDevice> device = Open();
    const struct {
        int rate;
        int frames;
        bool streamed;
    } cases[] = {{22050, 22050, false}, {44100, 3 * 44100, true}, {22050, 3 * 22050, false}, {44100, 88200, true},
        {44100, 88199, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames at " << c.rate);
        // Held for the call: a static sound does not keep its source.
        Ptr<Sonvex::AudioSource> source = audiotest::PatternSource(c.frames, c.rate);
        Ptr<Sound> sound = device->CreateSound(source.Get());
        ASSERT_TRUE(sound);
        EXPECT_EQ(device->GetSoundCount(), c.streamed ? 1 : 0);
        EXPECT_EQ(sound->GetLength(), c.frames);
    }
    // All sounds from the loop have been released, so none remain on the stream list.
    EXPECT_EQ(device->GetSoundCount(), 0);
    // A source of unknown length streams.
    Ptr<Sound> live = device->CreateSound(new audiotest::LiveSource(10));
    EXPECT_EQ(device->GetSoundCount(), 1);
    // A null source yields no sound.
    EXPECT_EQ(device->CreateSound(nullptr), nullptr);

    // Two frames of data make a buffer of the smallest static size, padded with silence.
    const std::int16_t two[] = {1000, 2000};
    // The padding length of 4 matches the default minimum static size of 4 frames seen in the
    // options table.
    Ptr<Sound> padded = device->CreateSound(two, 2, 1, 44100, SampleFormat::Bits16);
    EXPECT_EQ(padded->GetLength(), 4);
    padded->Play();
    EXPECT_EQ(Channel(Pull(5), 0), (std::vector<std::int16_t> {1000, 2000, 0, 0, 0}));
    // Formats the mixer cannot play are refused.
    EXPECT_EQ(device->CreateSound(two, 1, 1, 44100, SampleFormat::Bits32), nullptr);
    EXPECT_EQ(device->CreateSound(two, 1, 3, 44100, SampleFormat::Bits8), nullptr);
    EXPECT_EQ(device->CreateSound(nullptr, 2, 1, 44100, SampleFormat::Bits16), nullptr);
}

TEST_F(DirectSoundTest, VoicesOverOneBufferShareItAndKeepItAlive)
{
    Ptr<DirectSoundDevice> device = Open();
    Ptr<Sound> first;
    Ptr<Sound> second;
    {
        std::vector<std::int16_t> mono;
        for (int i = 0; i < 100; ++i)
            mono.push_back(static_cast<std::int16_t>(i * 100));
        Ptr<Sonvex::AudioBuffer> buffer = audiotest::Buffer16(mono, 1, 44100);
        Ptr<Sonvex::AudioSource> one = buffer->CreateSource();
        Ptr<Sonvex::AudioSource> two = buffer->CreateSource();
        first = device->CreateSound(one.Get());
        second = device->CreateSound(two.Get());
    }
    first->Play();
    Pull(10);
    second->Play();
    const std::vector<std::int16_t> left = Channel(Pull(100), 0);
    for (int i = 0; i < 90; ++i)
        ASSERT_EQ(left[static_cast<std::size_t>(i)], (i + 10) * 100 + i * 100) << i;
    for (int i = 90; i < 100; ++i)
        ASSERT_EQ(left[static_cast<std::size_t>(i)], i * 100) << i;

    // A source that has moved on is copied from where it stands; delivering too little refuses the sound.
    Ptr<Sonvex::AudioSource> moved = audiotest::PatternSource(50);
    moved->Seek(40);
    EXPECT_EQ(device->CreateSound(moved.Get()), nullptr);
}

// Pulls 1024 frames at a time and services the device every 2048. Within the data the position
// after each service equals the frames pulled. Pulling stops at twice the length so a sound that
// never stops cannot loop forever.
TEST_F(DirectSoundTest, StreamedSoundPlaysEveryFrameInOrderThenStopsAtItsStart)
{
    Ptr<DirectSoundDevice> device = Open();
    const int length = 3 * 44100;
    Ptr<Sound> sound = device->CreateSound(audiotest::PatternSource(length));
    ASSERT_EQ(device->GetSoundCount(), 1);
    sound->Play();
    std::vector<std::int16_t> heard;
    int pulled = 0;
    while (sound->IsPlaying() && pulled < 2 * length) {
        const std::vector<std::int16_t> left = Channel(Pull(1024), 0);
        heard.insert(heard.end(), left.begin(), left.end());
        pulled += 1024;
        if (pulled % 2048 == 0) {
            device->Update();
            if (pulled <= length) {
                ASSERT_EQ(sound->GetPosition(), pulled);
            }
        }
    }
    ASSERT_FALSE(sound->IsPlaying());
    for (int i = 0; i < length; ++i)
        ASSERT_EQ(heard[static_cast<std::size_t>(i)], PatternSample(i)) << i;
    // Past the data the ring holds copies of the last frame, until the step after the end stops the sound.
    for (std::size_t i = length; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], PatternSample(length - 1)) << i;
    // The sound must stop within one service interval, 2048 frames, past the end of its data.
    EXPECT_LE(pulled, length + 2048);
    EXPECT_EQ(sound->GetPosition(), 0);
    EXPECT_EQ(Pull(4), std::vector<std::int16_t>(8, 0));

    // Ready to play again from the start.
    sound->Play();
    EXPECT_EQ(Channel(Pull(3), 0), (std::vector<std::int16_t> {PatternSample(0), PatternSample(1), PatternSample(2)}));
}

TEST_F(DirectSoundTest, StreamedLoopWrapsAndStopSticks)
{
    // buflen=100 gives a 100 ms ring. 90000 frames is above the 88200-frame boundary, so the sound
    // streams.
    Ptr<DirectSoundDevice> device = Open(L"buflen=100");
    const int length = 90000;
    Ptr<Sound> sound = device->CreateSound(audiotest::PatternSource(length));
    ASSERT_EQ(device->GetSoundCount(), 1);
    EXPECT_TRUE(sound->SetLoop(true));
    EXPECT_TRUE(sound->GetLoop());
    device->Update();
    EXPECT_FALSE(sound->IsPlaying());  // only Play starts it

    sound->Play();
    // Goes past two full lengths plus 5000 frames, checking that every sample wraps modulo the
    // length and that servicing after each pull keeps the loop alive.
    for (int pulled = 0; pulled < 2 * length + 5000; pulled += 1024) {
        const std::vector<std::int16_t> left = Channel(Pull(1024), 0);
        for (int i = 0; i < 1024; ++i)
            ASSERT_EQ(left[static_cast<std::size_t>(i)], PatternSample((pulled + i) % length)) << pulled + i;
        device->Update();
        ASSERT_TRUE(sound->IsPlaying());
    }
    sound->Stop();
    // Several service steps after Stop must not restart the sound or refill it with audio.
    for (int step = 0; step < 3; ++step)
        device->Update();
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(Pull(4), std::vector<std::int16_t>(8, 0));
}

TEST_F(DirectSoundTest, StreamedPositionsAndShortLiveSources)
{
    Ptr<DirectSoundDevice> device = Open();
    Ptr<Sound> seekable = device->CreateSound(audiotest::PatternSource(100000));
    EXPECT_TRUE(seekable->IsSeekable());
    // A streamed source can be positioned before Play, and playback starts from that frame.
    EXPECT_TRUE(seekable->SetPosition(50000));
    EXPECT_EQ(seekable->GetPosition(), 50000);
    seekable->Play();
    EXPECT_EQ(Channel(Pull(2), 0), (std::vector<std::int16_t> {PatternSample(50000), PatternSample(50001)}));
    // Rewind during playback keeps the sound playing, and the next frame heard is frame 0.
    seekable->Rewind();
    EXPECT_TRUE(seekable->IsPlaying());
    EXPECT_EQ(Channel(Pull(1), 0), (std::vector<std::int16_t> {PatternSample(0)}));
    seekable->Stop();

    // A live source of 1000 frames: the ring holds copies of its last frame after the data, and the sound stops
    // at the step after the play cursor passes them.
    Ptr<Sound> live = device->CreateSound(new audiotest::LiveSource(1000));
    EXPECT_FALSE(live->IsSeekable());
    EXPECT_FALSE(live->SetPosition(10));
    live->Play();
    const std::vector<std::int16_t> left = Channel(Pull(2048), 0);
    for (int i = 0; i < 2048; ++i)
        ASSERT_EQ(left[static_cast<std::size_t>(i)], PatternSample(std::min(i, 999))) << i;
    device->Update();
    EXPECT_FALSE(live->IsPlaying());
    EXPECT_EQ(live->GetPosition(), 0);
}

// Formats the bytes as uppercase hex, inserting hyphens before bytes 4, 6, 8 and 10. For 16 bytes
// this gives the 8-4-4-4-12 form that ParseUuid accepts.
std::wstring UuidText(const Sonvex::Uuid& uuid)
{
    std::string text;
    char hex[3];
    for (std::size_t i = 0; i < uuid.bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        // Two hex digits and the terminator fill the three-character buffer.
        std::snprintf(hex, sizeof hex, "%02X", uuid.bytes[i]);
        text += hex;
    }
    return plat::Utf8ToWide(text);
}

// Non-positive or unreadable sizes fall back to a 500 ms ring and a 4-frame static minimum, and
// the first of a duplicated key wins. device_id matches card names without regard to case, and an
// unknown id or a nil guid leaves the default output. An unparsable guid is ignored in favour of
// device_id, while a well-formed guid matching no card makes opening fail.
TEST_F(DirectSoundTest, OptionsChooseTheOutputAndBadOnesFallBack)
{
    // The guid for a card is the one UuidFromName derives from its name, so firstGuid selects
    // "First card".
    system.names = {"First card", "Second Card"};
    const std::wstring firstGuid = L"device_guid=" + UuidText(Sonvex::UuidFromName("First card"));
    const struct {
        std::wstring options;
        bool opens;
        std::string device;
        int ringMillis;
        int minStatic;
    } cases[] = {
        {L"", true, "", 500, 4},
        {L"buflen=0,min_buflen=-3", true, "", 500, 4},
        {L"BUFLEN=200,min_buflen=16,buflen=300", true, "", 200, 16},
        {L"buflen=abc", true, "", 500, 4},
        {L"device_id=abc", true, "", 500, 4},
        {L"device_id=SECOND CARD", true, "Second Card", 500, 4},
        {L"device_id=primary sound driver", true, "", 500, 4},
        {L"device_guid=not-a-guid,device_id=second card", true, "Second Card", 500, 4},
        {L"device_guid=00000000-0000-0000-0000-000000000000", true, "", 500, 4},
        {firstGuid, true, "First card", 500, 4},
        {L"device_guid=12345678-1234-1234-1234-123456789abc", false, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(plat::WideToUtf8(c.options));
        Ptr<DirectSoundDevice> device = Open(c.options.c_str());
        ASSERT_EQ(static_cast<bool>(device), c.opens);
        if (!device) {
            continue;
        }
        EXPECT_EQ(system.OpenedDevice(), c.device);
        EXPECT_EQ(device->GetSettings().ringMillis, c.ringMillis);
        EXPECT_EQ(device->GetSettings().minStaticFrames, c.minStatic);
        EXPECT_STREQ(device->GetName(), L"directsound");
    }
    // With the output system refusing to open, the driver does not open either.
    system.refuseOpen = true;
    EXPECT_FALSE(Open());
}

// Only the 36-character hyphenated hex form parses, in either letter case. Braces, a missing
// digit, a wrong separator, a non-hex digit and a misplaced hyphen are all rejected. UuidFromName
// is deterministic, distinguishes names, and gives a non-nil result even for an empty name.
TEST(UuidText, ParsesOnlyTheCanonicalForm)
{
    const auto parsed = Sonvex::ParseUuid(L"6825a449-7524-4D82-920F-50E36AB3AB1E");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->bytes[0], 0x68);
    EXPECT_EQ(parsed->bytes[15], 0x1E);
    EXPECT_EQ(UuidText(*parsed), L"6825A449-7524-4D82-920F-50E36AB3AB1E");
    for (const wchar_t* bad : {L"", L"{6825A449-7524-4D82-920F-50E36AB3AB1E}", L"6825A449-7524-4D82-920F-50E36AB3AB1",
             L"6825A449+7524-4D82-920F-50E36AB3AB1E", L"6825A449-7524-4D82-920F-50E36AB3AB1G",
             L"6825A4497-524-4D82-920F-50E36AB3AB1E"}) {
        EXPECT_FALSE(Sonvex::ParseUuid(bad)) << plat::WideToUtf8(bad);
    }
    EXPECT_TRUE(Sonvex::ParseUuid(L"00000000-0000-0000-0000-000000000000")->IsNil());
    EXPECT_FALSE(Sonvex::UuidFromName("").IsNil());
    EXPECT_EQ(Sonvex::UuidFromName("a"), Sonvex::UuidFromName("a"));
    EXPECT_FALSE(Sonvex::UuidFromName("a") == Sonvex::UuidFromName("b"));
}

}  // namespace
