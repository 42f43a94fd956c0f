// The WAVE decoder on files built by the test, well-formed and damaged.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plat/text.h"
#include "sonvexu/functions.h"
#include "sources/wave/wave_source_factory.h"
#include "temp_folder.h"
#include "wave_file.h"

namespace {

using Sonvex::AudioSource;
using Sonvex::Ptr;
using Sonvex::SampleFormat;
using testsupport::WaveBuilder;
using Bytes = std::vector<std::uint8_t>;

// Wraps the bytes in a memory stream and hands it to a new WAVE factory; the result is null when
// the factory refuses.
Ptr<AudioSource> OpenWave(const Bytes& file)
{
    Ptr<Sonvex::InFileStream> stream = svOpenMemoryFile(file.data(), static_cast<int>(file.size()));
    Sonvex::WaveSourceFactory factory;
    return factory.Open(stream);
}

Bytes ReadBytes(AudioSource& source, int frames, int frameBytes)
{
    // Makes room for every asked frame, then shrinks to the frames Read returned. Asking 2000
    // frames of a 1000-frame source leaves 1000 frames' worth of bytes.
    Bytes out(static_cast<std::size_t>(frames * frameBytes));
    out.resize(static_cast<std::size_t>(source.Read(out.data(), frames) * frameBytes));
    return out;
}

// A recognisable pattern of n bytes.
Bytes Pattern(int n)
{
    Bytes bytes(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

// One fmt layout and the sample format the source should report for it.
struct FormatCase {
    int channels;
    int bits;
    int rate;
    SampleFormat format;
};

TEST(WaveSource, FormatsRateLengthAndExactSamples)
{
    const FormatCase cases[] = {
        {1, 8, 11025, SampleFormat::Bits8},
        {2, 8, 22050, SampleFormat::Bits8},
        {1, 16, 44100, SampleFormat::Bits16},
        {2, 16, 48000, SampleFormat::Bits16},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.bits) + " bits");
        // Bytes per frame: 2 channels of 16 bits give 4.
        const int frameBytes = c.channels * c.bits / 8;
        const Bytes pcm = Pattern(1000 * frameBytes);
        Ptr<AudioSource> source = OpenWave(WaveBuilder().Fmt(c.channels, c.rate, c.bits).Data(pcm).Bytes());
        ASSERT_TRUE(source);
        int channels = 0;
        int rate = 0;
        // Starts at a value no case expects, so a GetFormat that leaves it unset fails.
        SampleFormat format = SampleFormat::Bits32;
        source->GetFormat(channels, rate, format);
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(rate, c.rate);
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(source->GetLength(), 1000);
        EXPECT_TRUE(source->IsSeekable());
        // Asking for twice the length returns only the 1000 frames present, byte for byte.
        EXPECT_EQ(ReadBytes(*source, 2000, frameBytes), pcm);
        EXPECT_EQ(source->Tell(), 1000);
    }
}

TEST(WaveSource, SeekTellRewindAndLoop)
{
    const Bytes pcm = Pattern(200);  // 100 frames of 16-bit mono
    Ptr<AudioSource> source = OpenWave(WaveBuilder().Fmt(1, 8000, 16).Data(pcm).Bytes());
    ASSERT_TRUE(source);
    // Ten 2-byte frames are the first 20 bytes.
    EXPECT_EQ(ReadBytes(*source, 10, 2), Bytes(pcm.begin(), pcm.begin() + 20));

    ASSERT_TRUE(source->Seek(50));
    EXPECT_EQ(source->Tell(), 50);
    // Frame 50 starts at byte 100.
    EXPECT_EQ(ReadBytes(*source, 10, 2), Bytes(pcm.begin() + 100, pcm.begin() + 120));
    EXPECT_EQ(source->Tell(), 60);

    // Seeking to one past the last frame is allowed and reads nothing. Seeks beyond it or below 0
    // are refused without moving.
    ASSERT_TRUE(source->Seek(100));  // the end itself
    EXPECT_EQ(source->Tell(), 100);
    EXPECT_TRUE(ReadBytes(*source, 10, 2).empty());
    EXPECT_FALSE(source->Seek(101));
    EXPECT_FALSE(source->Seek(-1));
    EXPECT_EQ(source->Tell(), 100);

    source->Rewind();
    EXPECT_EQ(source->Tell(), 0);
    EXPECT_EQ(ReadBytes(*source, 5, 2), Bytes(pcm.begin(), pcm.begin() + 10));

    // Looping wraps at the end: frames 95..99 then 0..4.
    source->SetLoop(true);
    ASSERT_TRUE(source->Seek(95));
    Bytes expected(pcm.begin() + 190, pcm.end());
    expected.insert(expected.end(), pcm.begin(), pcm.begin() + 10);
    // Frames 95..99 are bytes 190..199, then the wrap restarts at byte 0 for frames 0..4.
    EXPECT_EQ(ReadBytes(*source, 10, 2), expected);
}

TEST(WaveSource, ChunksAroundTheData)
{
    // 40 bytes are 10 frames of 16-bit stereo at 4 bytes a frame.
    const Bytes pcm = Pattern(40);
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"a LIST chunk between fmt and data",
            WaveBuilder().Fmt(2, 22050, 16).Chunk("LIST", Pattern(26)).Data(pcm).Bytes()},
        {"an 18-byte fmt chunk", WaveBuilder().Fmt(2, 22050, 16, 1, 2).Data(pcm).Bytes()},
        {"chunks before fmt", WaveBuilder().Chunk("JUNK", Pattern(12)).Fmt(2, 22050, 16).Data(pcm).Bytes()},
        {"an odd-sized chunk with its pad byte",
            WaveBuilder().Fmt(2, 22050, 16).Chunk("note", Pattern(5)).Data(pcm).Bytes()},
        {"an odd-sized fmt chunk with its pad byte", WaveBuilder().Fmt(2, 22050, 16, 1, 1).Data(pcm).Bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ptr<AudioSource> source = OpenWave(c.file);
        ASSERT_TRUE(source);
        // Whatever chunks surround or pad the data, the same 10 frames are found.
        EXPECT_EQ(source->GetLength(), 10);
        EXPECT_EQ(ReadBytes(*source, 10, 4), pcm);
    }
}

TEST(WaveSource, RefusedFiles)
{
    const Bytes pcm = Pattern(40);
    Bytes notRiff = WaveBuilder().Fmt(1, 8000, 16).Data(pcm).Bytes();
    // Breaks the RIFF tag at offset 0.
    notRiff[0] = 'X';
    Bytes notWave = WaveBuilder().Fmt(1, 8000, 16).Data(pcm).Bytes();
    // Offset 8 holds the WAVE form type in a RIFF header.
    notWave[8] = 'X';
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"format tag 3", WaveBuilder().Fmt(1, 8000, 32, 3).Data(pcm).Bytes()},
        {"24 bits", WaveBuilder().Fmt(1, 8000, 24).Data(pcm).Bytes()},
        {"6 channels", WaveBuilder().Fmt(6, 8000, 16).Data(pcm).Bytes()},
        {"rate 0", WaveBuilder().Fmt(1, 0, 16).Data(pcm).Bytes()},
        {"rate beyond an int", WaveBuilder().Fmt(1, -5, 16).Data(pcm).Bytes()},
        {"a fmt chunk of 14 bytes", WaveBuilder().Chunk("fmt ", Pattern(14)).Data(pcm).Bytes()},
        {"1 data byte of 16-bit mono", WaveBuilder().Fmt(1, 8000, 16).Data({1}).Bytes()},
        {"no data chunk", WaveBuilder().Fmt(1, 8000, 16).Bytes()},
        {"data before fmt", WaveBuilder().Data(pcm).Fmt(1, 8000, 16).Bytes()},
        {"no RIFF", notRiff},
        {"no WAVE", notWave},
        {"a header only", Bytes(notWave.begin(), notWave.begin() + 11)},
        {"an odd chunk without its pad byte",
            WaveBuilder().Fmt(1, 8000, 16).Chunk("note", Pattern(5), std::nullopt, false).Data(pcm).Bytes()},
    };
    // Each damaged or unsupported file must give no source. The header-only case stops at 11
    // bytes, one short of the 12-byte RIFF header. The 1-byte data case holds no whole 16-bit
    // frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(OpenWave(c.file));
    }
}

TEST(WaveSource, HostileSizesEndTheSearch)
{
    const Bytes pcm = Pattern(40);
    // Sizes that would seek backwards (0xFFFFFFF8 is -8 as an int) or past the end: not found, no endless loop.
    for (std::uint32_t size : {0xFFFFFFF8u, 0xFFFFFFFFu, 0x80000000u, 1000u}) {
        SCOPED_TRACE(size);
        // Each size is tried on a chunk before the data and on the fmt chunk itself; both searches
        // must end with no source.
        EXPECT_FALSE(OpenWave(WaveBuilder().Fmt(1, 8000, 16).Chunk("JUNK", Pattern(8), size).Data(pcm).Bytes()));
        EXPECT_FALSE(OpenWave(WaveBuilder().Chunk("fmt ", Pattern(16), size).Data(pcm).Bytes()));
    }

    // A data size beyond the file gives the frames actually there; 3 bytes of 16-bit mono give one frame.
    Ptr<AudioSource> overstated = OpenWave(WaveBuilder().Fmt(1, 8000, 16).Data(pcm, 0xFFFFFFF0u).Bytes());
    ASSERT_TRUE(overstated);
    // The data size claims far more than the file holds; only 40 bytes follow, so the length is 40
    // / 2 = 20 frames.
    EXPECT_EQ(overstated->GetLength(), 20);
    EXPECT_EQ(ReadBytes(*overstated, 100, 2), pcm);
    Ptr<AudioSource> odd = OpenWave(WaveBuilder().Fmt(1, 8000, 16).Data({1, 2, 3}).Bytes());
    ASSERT_TRUE(odd);
    // Three bytes hold one whole 2-byte frame; the trailing byte is left out of the length.
    EXPECT_EQ(odd->GetLength(), 1);
}

TEST(WaveSourceFactory, ProbeAndTexts)
{
    Sonvex::WaveSourceFactory factory;
    EXPECT_STREQ(factory.GetName(), L"RIFF Wave File");
    EXPECT_STREQ(factory.GetVersion(), L"1.0.0 [internal]");
    // Extensions form one wide string of null-terminated names ended by an extra null, compared
    // over all 10 characters.
    EXPECT_EQ(std::wstring(factory.GetExtensions(), 10), std::wstring(L"wav\0wave\0", 10));
    EXPECT_EQ(factory.GetTypeId(), 1);

    const Bytes file = testsupport::Pcm16Wave({1, 2, 3}, 1, 8000);
    Ptr<Sonvex::InFileStream> stream = svOpenMemoryFile(file.data(), static_cast<int>(file.size()));
    EXPECT_TRUE(factory.CanOpen(stream));
    // A successful probe leaves the stream just past the 12-byte RIFF header.
    EXPECT_EQ(stream->Tell(), 12);
    Ptr<Sonvex::InFileStream> shortStream = svOpenMemoryFile("RIFF", 4);
    // Four bytes are too short for the header, so the probe fails.
    EXPECT_FALSE(factory.CanOpen(shortStream));
    EXPECT_FALSE(factory.CanOpen(nullptr));
    EXPECT_EQ(factory.Open(nullptr), nullptr);
}

// Real files through the exports, as the game opens them.
TEST(WaveFiles, OpenBufferAndPlay)
{
    testsupport::TempFolder dir;
    std::vector<std::int16_t> samples(400);
    // Samples step by 100 from -20000; 400 samples in 2 channels make 200 frames.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(i * 100 - 20000);
    const Bytes file = testsupport::Pcm16Wave(samples, 2, 22050);
    const std::wstring byExtension = plat::Utf8ToWide(dir.Write("clip.WAV", file));
    const std::wstring wrongExtension = plat::Utf8ToWide(dir.Write("clip.ogg", file));
    const std::wstring noExtension = plat::Utf8ToWide(dir.Write("clip", file));
    // A .WAV name, an .ogg name and a name with no extension all detect as WAVE from their
    // content.
    for (const std::wstring& path : {byExtension, wrongExtension, noExtension}) {
        Ptr<AudioSource> source = svOpenAudioSource(path.c_str(), Sonvex::AudioType::Detect);
        ASSERT_TRUE(source) << plat::WideToUtf8(path);
        EXPECT_EQ(source->GetLength(), 200);
    }
    // Asking for Wave directly also works with no extension.
    EXPECT_TRUE(Ptr<AudioSource>(svOpenAudioSource(noExtension.c_str(), Sonvex::AudioType::Wave)));

    Ptr<AudioSource> source = svOpenAudioSource(byExtension.c_str(), Sonvex::AudioType::Detect);
    // Moves the source so the buffer check shows the copy starts at frame 0 and the position is
    // put back.
    ASSERT_TRUE(source->Seek(100));
    Ptr<Sonvex::AudioBuffer> buffer = svCreateAudioBufferFrom(source.Get());
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->GetLength(), 200);
    // The buffer holds the original 16-bit samples byte for byte.
    EXPECT_EQ(std::memcmp(buffer->GetData(), samples.data(), samples.size() * 2), 0);
    EXPECT_EQ(source->Tell(), 100);  // left where it stood

    Ptr<Sonvex::AudioDevice> device = svOpenDevice(L"null", nullptr);
    // The test still holds the source, so a decoded sound and then a streamed one can both be made
    // from it.
    Ptr<Sonvex::Sound> sound = svOpenSound(device.Get(), source.Get(), false);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->GetLength(), 200);
    Ptr<Sonvex::Sound> streamed = svOpenSound(device.Get(), source.Get(), true);
    ASSERT_TRUE(streamed);
    EXPECT_EQ(streamed->GetLength(), 200);
}

}  // namespace
