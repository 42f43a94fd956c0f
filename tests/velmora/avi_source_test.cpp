// The sound of AVI files as an audio source: a tone written with FFmpeg's encoders decodes back to
// the same samples, positions and lengths count output frames, and damaged files have no sound.
#include <vector>

#include <gtest/gtest.h>

#include "app/audio/avi_source.h"
#include "avi_writer.h"
#include "sonvexu/ref_counted.h"
#include "temp_folder.h"

namespace {

// Builds a one-second clip of ten flat-coloured frames with a 441 Hz tone, one period every 50
// frames at 22050 Hz. A rate of 0 gives a file the last test expects to have no sound stream.
testsupport::AviSpec ToneClip(int rate, int channels)
{
    testsupport::AviSpec spec;
    spec.frames = 10;  // one second at 10 frames a second
    spec.pixel = [](int, int, int) { return 0x102030u; };
    spec.audioRate = rate;
    spec.audioChannels = channels;
    spec.toneHertz = 441.0;
    return spec;
}

// The folder is declared first, so it is destroyed last, after the source has let go of the file
// it reads.
struct Clip {
    testsupport::TempFolder folder;
    testsupport::AviSpec spec;
    Sonvex::Ptr<AviSource> source;
    Clip(int rate, int channels)
        : spec(ToneClip(rate, channels))
    {
        // EXPECT rather than ASSERT, since a constructor cannot return early on failure.
        EXPECT_TRUE(testsupport::WriteAvi(folder / "clip.avi", spec));
        source = new AviSource(folder / "clip.avi");
    }
};

TEST(AviSource, DecodesTheEncodedToneSampleForSample)
{
    Clip clip(22050, 2);
    AviSource& source = *clip.source;
    ASSERT_EQ(source.GetStreamCount(), 1);
    EXPECT_EQ(source.GetCurrentStream(), 0);
    int channels = 0, rate = 0;
    Sonvex::SampleFormat format = Sonvex::SampleFormat::Bits8;
    source.GetFormat(channels, rate, format);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 22050);
    EXPECT_EQ(format, Sonvex::SampleFormat::Bits16);
    // Length counts frames, not samples: one second of stereo at 22050 Hz is 22050, not 44100.
    EXPECT_EQ(source.GetLength(), 22050);
    EXPECT_TRUE(source.IsSeekable());

    // The buffer holds 30000 stereo frames prefilled with 1. The zeros checked after the end show
    // that Read overwrote the unused tail with silence.
    std::vector<std::int16_t> samples(2 * 30000, 1);
    EXPECT_EQ(source.Read(samples.data(), 30000), 22050);
    for (int i = 0; i < 22050; ++i) {
        ASSERT_EQ(samples[2 * i], testsupport::ToneSample(clip.spec, i)) << i;
        ASSERT_EQ(samples[2 * i + 1], testsupport::ToneSample(clip.spec, i)) << i;
    }
    // Past the end the buffer is silence.
    EXPECT_EQ(samples[2 * 22050], 0);
    EXPECT_EQ(samples.back(), 0);
    EXPECT_EQ(source.Tell(), 22050);
}

TEST(AviSource, SeekRewindAndLoop)
{
    Clip clip(22050, 1);
    AviSource& source = *clip.source;
    std::vector<std::int16_t> samples(100);
    // 11025 is half way through the one-second clip.
    EXPECT_TRUE(source.Seek(11025));
    EXPECT_EQ(source.Tell(), 11025);
    ASSERT_EQ(source.Read(samples.data(), 100), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(samples[static_cast<std::size_t>(i)], testsupport::ToneSample(clip.spec, 11025 + i)) << i;

    source.Rewind();
    EXPECT_EQ(source.Tell(), 0);
    ASSERT_EQ(source.Read(samples.data(), 100), 100);
    EXPECT_EQ(samples[1], testsupport::ToneSample(clip.spec, 1));

    // A looping source runs over its end into its start.
    EXPECT_TRUE(source.SetLoop(true));
    // Seeking to 22000 leaves 50 frames before the end. Samples 0 to 49 are frames 22000 to 22049,
    // and 50 to 99 wrap round to frames 0 to 49.
    EXPECT_TRUE(source.Seek(22000));
    ASSERT_EQ(source.Read(samples.data(), 100), 100);
    EXPECT_EQ(samples[49], testsupport::ToneSample(clip.spec, 22049));
    EXPECT_EQ(samples[50], testsupport::ToneSample(clip.spec, 0));
    EXPECT_EQ(samples[99], testsupport::ToneSample(clip.spec, 49));
}

TEST(AviSource, ALowRateIsRaisedTo11025)
{
    Clip clip(8000, 1);
    int channels = 0, rate = 0;
    Sonvex::SampleFormat format;
    clip.source->GetFormat(channels, rate, format);
    // 8000 Hz comes back as 11025 Hz, and the length is one second at that rate. The read is
    // allowed 32 frames of slack either side.
    EXPECT_EQ(rate, 11025);
    EXPECT_EQ(clip.source->GetLength(), 11025);
    std::vector<std::int16_t> samples(12000);
    const int got = clip.source->Read(samples.data(), 12000);
    EXPECT_NEAR(got, 11025, 32);
    // Still the tone: its peak near the encoded amplitude.
    int peak = 0;
    for (int i = 0; i < got; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[static_cast<std::size_t>(i)])));
    // 16384 is half of full 16-bit scale; the check allows 600 either way.
    EXPECT_NEAR(peak, 16384, 600);
}

TEST(AviSource, AFileCutShortGivesTheToneItHolds)
{
    Clip clip(22050, 1);
    const auto whole = clip.folder.Read("clip.avi");
    // Only the first half of the file's bytes is kept.
    Sonvex::Ptr<AviSource> cut(new AviSource(clip.folder.Write("cut.avi",
        std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)))));
    ASSERT_EQ(cut->GetStreamCount(), 1);
    std::vector<std::int16_t> samples(22050, 7);
    const int got = cut->Read(samples.data(), 22050);
    // More than 2205 frames, a tenth of a second, must survive, yet not the whole second. The
    // buffer starts at 7, so the zero in its last slot shows the rest was filled with silence.
    EXPECT_GT(got, 2205);
    EXPECT_LT(got, 22050);
    for (int i = 0; i < got; ++i)
        ASSERT_EQ(samples[static_cast<std::size_t>(i)], testsupport::ToneSample(clip.spec, i)) << i;
    EXPECT_EQ(samples.back(), 0);
}

TEST(AviSource, FilesWithoutSoundHaveNoStreamsAndReadSilence)
{
    testsupport::TempFolder folder;
    testsupport::AviSpec silent = ToneClip(0, 1);
    ASSERT_TRUE(testsupport::WriteAvi(folder / "silent.avi", silent));
    // A file written without sound, a path that does not exist and 300 bytes of junk must behave
    // alike. Each has no stream and zero length, and a read returns 0 yet still zeroes the buffer.
    for (const std::string& path :
        {folder / "silent.avi", folder / "missing.avi", folder.Write("junk.avi", std::string(300, 'j'))}) {
        Sonvex::Ptr<AviSource> source(new AviSource(path));
        EXPECT_EQ(source->GetStreamCount(), 0) << path;
        EXPECT_FALSE(source->SelectStream(0));
        EXPECT_EQ(source->GetLength(), 0);
        std::vector<std::int16_t> samples(10, 7);
        EXPECT_EQ(source->Read(samples.data(), 10), 0);
        EXPECT_EQ(samples[9], 0);
    }
}

}  // namespace
