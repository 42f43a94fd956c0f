/*
 * Checks ConvertSource, which wraps another source and hands out 16-bit frames at a target rate,
 * mono or stereo. Eight-, 16- and 32-bit input is tested, as is mixing channels. The tests also
 * cover which source frames a rate step and pitch select, including the first frame that mono
 * output holds back. They show that bad rates, extreme downsampling and non-positive pitch still
 * finish with bounded work, and that Tell, Seek and Rewind count source frames. Inputs come from
 * buffers built by SourceOf, or from ClaimedRateSource, which never runs out.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio_fixtures.h"
#include "sources/audio_source_base.h"
#include "sources/convert_source.h"

namespace {

using Sonvex::AudioBuffer;
using Sonvex::AudioSource;
using Sonvex::ConvertSource;
using Sonvex::Ptr;
using Sonvex::SampleFormat;

// A single Read for the given number of output frames; the vector is trimmed to the frames
// returned times the output channel count.
std::vector<std::int16_t> ReadAll(ConvertSource& converter, int frames, int channels)
{
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames * channels));
    const int got = converter.Read(out.data(), frames);
    out.resize(static_cast<std::size_t>(got * channels));
    return out;
}

// The returned source keeps the buffer alive after the local Ptr is gone.
Ptr<AudioSource> SourceOf(const void* samples, int frames, int channels, int rate, SampleFormat format)
{
    Ptr<AudioBuffer> buffer = svCreateAudioBuffer(samples, frames, channels, rate, format);
    return buffer->CreateSource();
}

TEST(ConvertSource, EightBitMonoToDoubleRateStereoRepeatsEachFrame)
{
    const std::uint8_t samples[4] = {0, 128, 255, 64};
    Ptr<ConvertSource> converter
        = new ConvertSource(SourceOf(samples, 4, 1, 22050, SampleFormat::Bits8).Get(), 44100, true);
    int channels = 0;
    int rate = 0;
    // The format starts at Bits8, so the check proves it was overwritten with Bits16.
    SampleFormat format = SampleFormat::Bits8;
    converter->GetFormat(channels, rate, format);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(format, SampleFormat::Bits16);

    // The first frame once, then every frame twice; the source then ends and the read comes up short.
    const std::vector<std::int16_t> expected
        = {-32768, -32768, 0, 0, 0, 0, 32512, 32512, 32512, 32512, -16384, -16384, -16384, -16384};
    EXPECT_EQ(ReadAll(*converter, 10, 2), expected);
}

TEST(ConvertSource, ChannelMixingTable)
{
    struct Case {
        const char* name;
        std::vector<std::int16_t> input;
        int inputChannels;
        bool stereoOut;
        std::vector<std::int16_t> expected;
    };
    // Equal rates; mono output always goes through the rate accumulator, which holds the first frame back.
    const Case cases[] = {
        {"stereo to stereo", {1, 2, -3, 4, 5, -6}, 2, true, {1, 2, -3, 4, 5, -6}},
        {"mono to stereo", {7, -8, 9}, 1, true, {7, 7, -8, -8, 9, 9}},
        {"mono to mono", {7, -8, 9}, 1, false, {-8, 9}},
        {"stereo to mono: arithmetic halving of the sum", {0, 0, 1000, -3001, -3, 0}, 2, false, {-1001, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int frames = static_cast<int>(c.input.size()) / c.inputChannels;
        Ptr<ConvertSource> converter = new ConvertSource(
            SourceOf(c.input.data(), frames, c.inputChannels, 44100, SampleFormat::Bits16).Get(), 44100, c.stereoOut);
        EXPECT_EQ(ReadAll(*converter, 10, c.stereoOut ? 2 : 1), c.expected);
    }
}

TEST(ConvertSource, PitchActsOnlyThroughTheRateAccumulator)
{
    std::vector<std::int16_t> samples(20);
    for (int i = 0; i < 20; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);

    // Stereo output at the source's rate: one frame per source frame whatever the pitch.
    Ptr<ConvertSource> stereo
        = new ConvertSource(SourceOf(samples.data(), 10, 2, 44100, SampleFormat::Bits16).Get(), 44100, true);
    stereo->SetPitch(2.0f);
    EXPECT_EQ(stereo->GetPitch(), 2.0f);
    // Ten stereo frames give 20 samples, untouched by pitch 2.
    EXPECT_EQ(ReadAll(*stereo, 20, 2).size(), 20u);

    // Mono output: pitch 1 writes every frame after the first, pitch 2 every second one.
    Ptr<ConvertSource> normal
        = new ConvertSource(SourceOf(samples.data(), 10, 2, 44100, SampleFormat::Bits16).Get(), 44100, false);
    // Ten source frames minus the held-back first leave 9.
    EXPECT_EQ(ReadAll(*normal, 20, 1).size(), 9u);
    Ptr<ConvertSource> fast
        = new ConvertSource(SourceOf(samples.data(), 10, 2, 44100, SampleFormat::Bits16).Get(), 44100, false);
    fast->SetPitch(2.0f);
    // Frames 2, 4, 6 and 8: (4 + 5) / 2, ...
    EXPECT_EQ(ReadAll(*fast, 20, 1), (std::vector<std::int16_t> {4, 8, 12, 16}));
}

TEST(ConvertSource, NonPositivePitchHoldsTheFrameInsteadOfHanging)
{
    std::vector<std::int16_t> samples = {5, 6, 7};
    for (float pitch : {0.0f, -1.0f}) {
        Ptr<AudioSource> source = SourceOf(samples.data(), 3, 1, 22050, SampleFormat::Bits16);
        source->SetLoop(true);
        Ptr<ConvertSource> converter = new ConvertSource(source.Get(), 44100, true);
        converter->SetPitch(pitch);
        // With pitch at zero or below, the accumulator never moves on from the first frame, so all
        // 100 stereo frames hold 5, and the read still returns the full count.
        EXPECT_EQ(ReadAll(*converter, 100, 2), std::vector<std::int16_t>(200, 5)) << pitch;
    }
}

TEST(ConvertSource, HalfTheRateTakesEverySecondFrame)
{
    std::vector<std::int16_t> samples(20);
    for (int i = 0; i < 20; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    for (bool stereo : {false, true}) {
        Ptr<ConvertSource> converter
            = new ConvertSource(SourceOf(samples.data(), 20, 1, 44100, SampleFormat::Bits16).Get(), 22050, stereo);
        std::vector<std::int16_t> expected;
        // Halving the rate consumes two source frames per output frame, starting at frame 2: 9
        // frames out of 20, copied to both channels when stereo.
        for (int frame = 2; frame < 20; frame += 2) {
            expected.push_back(static_cast<std::int16_t>(frame));
            if (stereo)
                expected.push_back(static_cast<std::int16_t>(frame));
        }
        EXPECT_EQ(ReadAll(*converter, 100, stereo ? 2 : 1), expected) << stereo;
    }
}

// An endless mono source with whatever rate a damaged header claims, counting the frames taken from it.
class ClaimedRateSource : public Sonvex::AudioSourceBase {
public:
    explicit ClaimedRateSource(int rate)
        : m_rate(rate)
    {
    }
    void GetFormat(int& channels, int& rate, SampleFormat& format) override
    {
        channels = 1;
        rate = m_rate;
        format = SampleFormat::Bits16;
    }
    void Rewind() override { }
    int ReadRaw(void* destination, int frames) override
    {
        // It never returns fewer frames than asked for, so the source never ends.
        std::fill_n(static_cast<std::int16_t*>(destination), frames, static_cast<std::int16_t>(7));
        taken += frames;
        return frames;
    }
    long long taken = 0;

private:
    int m_rate;
};

TEST(ConvertSource, BadRatesAndFarDownsamplingDoBoundedWork)
{
    struct Case {
        int sourceRate;
        int targetRate;
        float pitch;
    } cases[] = {
        {0x7fffffff, 44100, 1.0f},
        {44100, 0, 1.0f},
        {44100, -22050, 1.0f},
        {0, 44100, 1.0f},
        {-44100, 44100, 1.0f},
        {1000000, 8000, 1000.0f},
        {44100, 0x7fffffff, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sourceRate) + " to " + std::to_string(c.targetRate));
        for (bool stereo : {false, true}) {
            Ptr<ClaimedRateSource> source = new ClaimedRateSource(c.sourceRate);
            Ptr<ConvertSource> converter = new ConvertSource(source.Get(), c.targetRate, stereo);
            converter->SetPitch(c.pitch);
            int channels = 0;
            int rate = 0;
            SampleFormat format = SampleFormat::Bits8;
            converter->GetFormat(channels, rate, format);
            // Whatever rates were claimed, the reported output rate lies within
            // kMinRate..kMaxRate.
            EXPECT_GE(rate, ConvertSource::kMinRate);
            EXPECT_LE(rate, ConvertSource::kMaxRate);
            const std::vector<std::int16_t> out = ReadAll(*converter, 1024, channels);
            // The source never runs short, so every one of the 1024 frames must come back, each
            // sample 7.
            EXPECT_EQ(out, std::vector<std::int16_t>(static_cast<std::size_t>(1024 * channels), 7));
            // The staging fill at construction, then at most the cap per output frame and one partial fill.
            EXPECT_LE(
                source->taken, 1024LL * (ConvertSource::kMaxFramesPerOutput + 1) + 2 * ConvertSource::kStagingFrames);
        }
    }
}

TEST(ConvertSource, TellSeekAndRewindCountSourceFrames)
{
    Ptr<AudioSource> source = audiotest::CountingSource(10);
    source->SetLoop(true);
    Ptr<ConvertSource> converter = new ConvertSource(source.Get(), 44100, true);
    // Length, seekability and the loop flag are taken from the wrapped source.
    EXPECT_EQ(converter->GetLength(), 10);
    EXPECT_TRUE(converter->IsSeekable());
    EXPECT_TRUE(converter->GetLoop());

    // The staging buffer already holds frames from many passes over the source; Tell still names the frame due.
    EXPECT_EQ(converter->Tell(), 0);
    ReadAll(*converter, 3, 2);
    EXPECT_EQ(converter->Tell(), 3);
    ReadAll(*converter, 14, 2);
    // 3 + 14 = 17 frames taken from a 10-frame loop make the due frame 17 mod 10 = 7.
    EXPECT_EQ(converter->Tell(), 7);

    ASSERT_TRUE(converter->Seek(5));
    EXPECT_EQ(converter->Tell(), 5);
    // Stereo output copies each mono sample into both channels.
    EXPECT_EQ(ReadAll(*converter, 2, 2), (std::vector<std::int16_t> {5, 5, 6, 6}));
    // Valid seek targets run from 0 to 9.
    EXPECT_FALSE(converter->Seek(10));

    converter->Rewind();
    EXPECT_EQ(ReadAll(*converter, 1, 2), (std::vector<std::int16_t> {0, 0}));
    EXPECT_TRUE(converter->SetLoop(false));
    // SetLoop passes through to the wrapped source.
    EXPECT_FALSE(source->GetLoop());
}

TEST(ConvertSource, ThirtyTwoBitSamplesKeepTheirUpperHalf)
{
    const std::int32_t samples[2] = {0x12345678, -0x10000};
    Ptr<ConvertSource> converter
        = new ConvertSource(SourceOf(samples, 1, 2, 8000, SampleFormat::Bits32).Get(), 8000, true);
    // 0x12345678 keeps its upper 16 bits, 0x1234; −0x10000 is 0xFFFF0000 in two's complement,
    // whose upper half 0xFFFF reads as −1.
    EXPECT_EQ(ReadAll(*converter, 1, 2), (std::vector<std::int16_t> {0x1234, -1}));
}

}  // namespace
