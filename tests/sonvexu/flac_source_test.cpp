// The FLAC decoder on files encoded by the test with libFLAC's own encoder.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plat/text.h"
#include "sonvexu/functions.h"
#include "sound_writer.h"
#include "sources/flac/flac_source_factory.h"
#include "temp_folder.h"

namespace {

using Sonvex::AudioSource;
using Sonvex::Ptr;
using Sonvex::SampleFormat;
using tools::Bytes;

// frames x channels samples of a wandering tone within the range of bits.
std::vector<std::int32_t> Tone(int frames, int channels, int bits)
{
    // The largest signed value for the width, e.g. 2^15 − 1 = 32767 for 16 bits and 127 for 8
    // bits, so every sample fits.
    const double peak = std::ldexp(1.0, bits - 1) - 1;
    std::vector<std::int32_t> samples;
    // Samples are interleaved frame by frame; channel c runs at its own step of 0.01 + 0.003·c
    // radians per frame, plus a term growing with i², so each channel and each stretch of the
    // stream differs from the others.
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<std::int32_t>(peak * std::sin(i * (0.01 + 0.003 * c) + 0.0001 * i * i / 50)));
    }
    return samples;
}

// The bytes a decoder delivers for those samples: unsigned 8-bit or little-endian 16-bit.
Bytes Pcm(const std::vector<std::int32_t>& samples, int bits)
{
    Bytes out;
    for (std::int32_t s : samples) {
        if (bits == 8) {
            // Unsigned 8-bit: the signed sample moves up by 128, e.g. 0 becomes 128 and −127
            // becomes 1.
            out.push_back(static_cast<std::uint8_t>(s + 128));
        } else {
            // Little-endian: low byte first, then the high byte; e.g. −2 gives 0xFE, 0xFF.
            out.push_back(static_cast<std::uint8_t>(s));
            out.push_back(static_cast<std::uint8_t>(s >> 8));
        }
    }
    return out;
}

// Uses the factory directly, bypassing the registry; a refused stream gives a null Ptr.
Ptr<AudioSource> OpenFlac(const Bytes& file)
{
    Ptr<Sonvex::InFileStream> stream = svOpenMemoryFile(file.data(), static_cast<int>(file.size()));
    Sonvex::FlacSourceFactory factory;
    return factory.Open(stream);
}

Bytes ReadBytes(AudioSource& source, int frames, int frameBytes)
{
    // Room for the frames asked for, trimmed afterwards to the frames Read reports, e.g. 20000
    // frames asked of a 10000-frame stereo 16-bit source leave 40000 bytes.
    Bytes out(static_cast<std::size_t>(frames) * frameBytes);
    out.resize(static_cast<std::size_t>(source.Read(out.data(), frames)) * frameBytes);
    return out;
}

Bytes Slice(const Bytes& bytes, int fromFrame, int frames, int frameBytes)
{
    // Frame numbers become byte offsets through frameBytes; there is no bounds check, so callers
    // keep within the data.
    return Bytes(bytes.begin() + fromFrame * frameBytes, bytes.begin() + (fromFrame + frames) * frameBytes);
}

// Where the audio frames of a FLAC file begin: after "fLaC" and the metadata blocks.
std::size_t FramesOffset(const Bytes& file)
{
    // Starts after the four-byte "fLaC" marker. Each metadata header is one byte whose top bit
    // marks the last block, then a 24-bit big-endian length; a STREAMINFO of 34 bytes moves at
    // from 4 to 42.
    std::size_t at = 4;
    for (;;) {
        const bool last = (file[at] & 0x80) != 0;
        at += 4 + ((file[at + 1] << 16) | (file[at + 2] << 8) | file[at + 3]);
        if (last)
            return at;
    }
}

TEST(FlacSource, FormatsRateLengthAndExactSamples)
{
    struct Case {
        int channels;
        int bits;
        int rate;
        SampleFormat format;
    } cases[] = {
        {2, 16, 44100, SampleFormat::Bits16},
        {1, 16, 32000, SampleFormat::Bits16},
        {1, 8, 22050, SampleFormat::Bits8},
        {2, 8, 11025, SampleFormat::Bits8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.bits) + " bits");
        const auto samples = Tone(10000, c.channels, c.bits);
        Ptr<AudioSource> source = OpenFlac(tools::EncodeFlac(samples, c.channels, c.rate, c.bits));
        ASSERT_TRUE(source);
        int channels = 0;
        int rate = 0;
        // Starts on a format no case expects, so the check proves GetFormat set it.
        SampleFormat format = SampleFormat::Bits32;
        source->GetFormat(channels, rate, format);
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(rate, c.rate);
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(source->GetLength(), 10000);
        EXPECT_TRUE(source->IsSeekable());
        EXPECT_EQ(source->Tell(), 0);  // although the first block is already decoded
        // E.g. two channels of 16 bits: 2 · 16 / 8 = 4 bytes per frame.
        const int frameBytes = c.channels * c.bits / 8;
        // Twice the length is asked for, and only the 10000 frames come back.
        EXPECT_EQ(ReadBytes(*source, 20000, frameBytes), Pcm(samples, c.bits));
        EXPECT_EQ(source->Tell(), 10000);
    }
}

TEST(FlacSource, SilenceOfEightBitsIs128)
{
    // Silence in 8 bits is the unsigned midpoint, 128 in every byte.
    Ptr<AudioSource> source = OpenFlac(tools::EncodeFlac(std::vector<std::int32_t>(100, 0), 1, 8000, 8));
    ASSERT_TRUE(source);
    EXPECT_EQ(ReadBytes(*source, 100, 1), Bytes(100, 128));
}

TEST(FlacSource, ReadSeekTellRewind)
{
    const auto samples = Tone(20000, 2, 16);
    const Bytes pcm = Pcm(samples, 16);
    Ptr<AudioSource> source = OpenFlac(tools::EncodeFlac(samples, 2, 44100, 16));
    ASSERT_TRUE(source);

    // Stereo 16-bit, so 4 bytes per frame.
    EXPECT_EQ(ReadBytes(*source, 1000, 4), Slice(pcm, 0, 1000, 4));
    EXPECT_EQ(source->Tell(), 1000);  // the rest of the first block stays queued

    ASSERT_TRUE(source->Seek(5000));
    EXPECT_EQ(source->Tell(), 5000);
    EXPECT_EQ(ReadBytes(*source, 6000, 4), Slice(pcm, 5000, 6000, 4));
    EXPECT_EQ(source->Tell(), 11000);

    // Seeking to exactly the length is allowed and leaves nothing to read; one frame past it and
    // −1 are refused.
    ASSERT_TRUE(source->Seek(20000));  // the end itself
    EXPECT_EQ(source->Tell(), 20000);
    EXPECT_TRUE(ReadBytes(*source, 10, 4).empty());
    EXPECT_FALSE(source->Seek(20001));
    EXPECT_FALSE(source->Seek(-1));

    source->Rewind();
    EXPECT_EQ(source->Tell(), 0);
    EXPECT_EQ(ReadBytes(*source, 4096, 4), Slice(pcm, 0, 4096, 4));

    // Reading to the end and on: the end of the stream is not an error, so looping carries on.
    ASSERT_TRUE(source->Seek(19990));
    source->SetLoop(true);
    // From frame 19990 with looping: the last 10 frames, then the first 30, together the 40 frames
    // asked for.
    Bytes expected = Slice(pcm, 19990, 10, 4);
    const Bytes head = Slice(pcm, 0, 30, 4);
    expected.insert(expected.end(), head.begin(), head.end());
    EXPECT_EQ(ReadBytes(*source, 40, 4), expected);
    source->SetLoop(false);
    ASSERT_TRUE(source->Seek(0));
    // 50000 frames asked for, but with looping off only the 20000 frames of the stream come back.
    EXPECT_EQ(ReadBytes(*source, 50000, 4), pcm);
    source->Rewind();
    EXPECT_EQ(ReadBytes(*source, 50000, 4), pcm);
}

TEST(FlacSource, ARefusedSeekLeavesTheDecoderUsable)
{
    // The header promises 20000 frames; the file is cut after about half of them.
    const auto samples = Tone(20000, 1, 16);
    Bytes file = tools::EncodeFlac(samples, 1, 44100, 16);
    // Halving the bytes leaves the header's count of 20000 frames in place; a seek to 19000 lies
    // beyond the data and fails, yet a later seek and read work.
    file.resize(file.size() / 2);
    Ptr<AudioSource> source = OpenFlac(file);
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->Seek(19000));
    ASSERT_TRUE(source->Seek(100));
    EXPECT_EQ(ReadBytes(*source, 100, 2), Slice(Pcm(samples, 16), 100, 100, 2));
}

// A stream whose size says more than it holds, as a file cut short after it was opened.
class OverstatedStream : public Sonvex::InFileStream {
public:
    // Forwards every call to a memory stream, except that GetSize reports 100 bytes more than it
    // holds.
    explicit OverstatedStream(const Bytes& bytes)
        : m_inner(svOpenMemoryFile(bytes.data(), static_cast<int>(bytes.size())))
    {
    }
    bool Seek(int offset, const Sonvex::SeekOrigin& origin) override { return m_inner->Seek(offset, origin); }
    int Read(void* destination, int bytes) override { return m_inner->Read(destination, bytes); }
    int Tell() override { return m_inner->Tell(); }
    int GetSize() override { return m_inner->GetSize() + 100; }

private:
    Ptr<Sonvex::InFileStream> m_inner;
};

TEST(FlacSource, ReadingPastTheRealEndStillSeeks)
{
    const auto samples = Tone(10000, 1, 16);
    const Bytes pcm = Pcm(samples, 16);
    Ptr<Sonvex::InFileStream> stream = new OverstatedStream(tools::EncodeFlac(samples, 1, 44100, 16));
    Sonvex::FlacSourceFactory factory;
    Ptr<AudioSource> source = factory.Open(stream);
    ASSERT_TRUE(source);
    EXPECT_EQ(ReadBytes(*source, 20000, 2), pcm);  // the reads end with no bytes at all
    ASSERT_TRUE(source->Seek(5000));
    EXPECT_EQ(ReadBytes(*source, 100, 2), Slice(pcm, 5000, 100, 2));
}

TEST(FlacSource, WithoutTotalSamplesItCannotSeekButPlaysAndRewinds)
{
    const auto samples = Tone(9000, 2, 16);
    const Bytes pcm = Pcm(samples, 16);
    // Without a total in the header the length is 0, no seek is possible, and no buffer can be
    // made from the source.
    Ptr<AudioSource> source = OpenFlac(tools::EncodeFlac(samples, 2, 44100, 16, {.totalSamples = false}));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetLength(), 0);
    EXPECT_FALSE(source->IsSeekable());
    EXPECT_FALSE(source->Seek(10));
    EXPECT_EQ(svCreateAudioBufferFrom(source.Get()), nullptr);
    EXPECT_EQ(ReadBytes(*source, 20000, 4), pcm);
    source->Rewind();
    EXPECT_EQ(ReadBytes(*source, 20000, 4), pcm);
    source->SetLoop(true);
    // 18000 frames asked of a 9000-frame looping stream: exactly two passes, twice the bytes.
    EXPECT_EQ(ReadBytes(*source, 18000, 4).size(), pcm.size() * 2);
}

TEST(FlacSource, RefusedFormats)
{
    // 24 bits, three channels and 12 bits are all refused; only 8 or 16 bits in one or two
    // channels open.
    EXPECT_FALSE(OpenFlac(tools::EncodeFlac(Tone(5000, 2, 24), 2, 44100, 24)));
    EXPECT_FALSE(OpenFlac(tools::EncodeFlac(Tone(5000, 3, 16), 3, 44100, 16)));
    EXPECT_FALSE(OpenFlac(tools::EncodeFlac(Tone(5000, 1, 12), 1, 44100, 12)));
    const Bytes notFlac(200, 0x55);
    // Bytes that do not begin with the FLAC marker.
    EXPECT_FALSE(OpenFlac(notFlac));
    const Bytes good = tools::EncodeFlac(Tone(5000, 1, 16), 1, 44100, 16);
    // 30 bytes end before the 42 that the marker, the metadata header and the 34-byte stream
    // information need.
    EXPECT_FALSE(OpenFlac(Bytes(good.begin(), good.begin() + 30)));  // the header cut short
}

TEST(FlacSource, DamagedFramesInTheMiddleDoNotEndTheSound)
{
    const auto samples = Tone(40960, 1, 16);
    const Bytes pcm = Pcm(samples, 16);
    // Blocks of 1024 frames: 40960 frames make 40 blocks.
    const Bytes good = tools::EncodeFlac(samples, 1, 44100, 16, {.blockSize = 1024});
    const std::size_t frames = FramesOffset(good);
    // Damage once halfway and once a third of the way into the frame data.
    for (std::size_t at : {frames + (good.size() - frames) / 2, frames + (good.size() - frames) / 3}) {
        SCOPED_TRACE(at);
        Bytes damaged = good;
        // XOR with 0xA5 changes eight bytes in a row, which may land in one block or straddle two.
        for (std::size_t i = at; i < at + 8; ++i)
            damaged[i] ^= 0xA5;
        Ptr<AudioSource> source = OpenFlac(damaged);
        ASSERT_TRUE(source);
        const Bytes got = ReadBytes(*source, 50000, 2);
        // At most the damaged blocks are lost or silenced; the last block comes through intact.
        ASSERT_GE(got.size(), pcm.size() - 2 * 1024 * 2);
        // The final 1024 frames, 2048 bytes, must equal the end of the original.
        EXPECT_TRUE(std::equal(got.end() - 1024 * 2, got.end(), pcm.end() - 1024 * 2));
    }
}

TEST(FlacSource, ABlockOfAnotherFormatEndsTheReading)
{
    const auto stereo = Tone(4096, 2, 16);
    // The stereo file has no total, so nothing but the change of format can end the reading once
    // the mono blocks follow.
    const Bytes first = tools::EncodeFlac(stereo, 2, 44100, 16, {.totalSamples = false});
    const Bytes mono = tools::EncodeFlac(Tone(4096, 1, 16), 1, 44100, 16);
    Bytes spliced = first;
    spliced.insert(spliced.end(), mono.begin() + static_cast<std::ptrdiff_t>(FramesOffset(mono)), mono.end());
    Ptr<AudioSource> source = OpenFlac(spliced);
    ASSERT_TRUE(source);
    // Exactly the 4096 stereo frames come back, and nothing after them.
    EXPECT_EQ(ReadBytes(*source, 10000, 4), Pcm(stereo, 16));
    EXPECT_TRUE(ReadBytes(*source, 10, 4).empty());
}

TEST(FlacSource, OnlyTheFirstStreamInformationCounts)
{
    // A copy of the stream information after the first one, claiming two channels for a mono stream. Without a
    // length, a rewind starts the decoder over and reads both again.
    const auto samples = Tone(5000, 1, 16);
    const Bytes file = tools::EncodeFlac(samples, 1, 44100, 16, {.totalSamples = false});
    // The stream information as it stands: its four-byte header and 34-byte body, starting after
    // the marker.
    Bytes info(file.begin() + 4, file.begin() + 4 + 4 + 34);
    info[0] &= 0x7f;  // not the last metadata block
    // In body byte 12 the bits 3..1 hold channels minus one; clearing them with ~0x0e and setting
    // 1 there makes the copy say two channels.
    info[4 + 12] = static_cast<std::uint8_t>((info[4 + 12] & ~0x0e) | (1 << 1));
    // The original stream information first, no longer marked as the last block.
    Bytes doubled(file.begin(), file.begin() + 4 + 4 + 34);
    doubled[4] &= 0x7f;
    doubled.insert(doubled.end(), info.begin(), info.end());
    doubled.insert(doubled.end(), file.begin() + 4 + 4 + 34, file.end());
    // If the original block was the last, the copy at offset 42 (4 + 4 + 34) takes over that mark.
    if (file[4] & 0x80)
        doubled[4 + 38] |= 0x80;  // the copy is now the last block
    Ptr<AudioSource> source = OpenFlac(doubled);
    ASSERT_TRUE(source);
    int channels = 0;
    int rate = 0;
    SampleFormat format = SampleFormat::Bits8;
    source->GetFormat(channels, rate, format);
    ASSERT_EQ(channels, 1);
    EXPECT_EQ(ReadBytes(*source, 5000, 2), Pcm(samples, 16));
    source->Rewind();
    // After a rewind the format still comes from the first stream information.
    source->GetFormat(channels, rate, format);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(ReadBytes(*source, 5000, 2), Pcm(samples, 16));
}

TEST(FlacSourceFactory, TextsAndProbe)
{
    Sonvex::FlacSourceFactory factory;
    EXPECT_STREQ(factory.GetName(), L"FLAC 1.1.0");
    EXPECT_STREQ(factory.GetVersion(), L"1.0.0 [internal]");
    // Nine wide characters with the embedded NULs: "fla", NUL, "flac", NUL.
    EXPECT_EQ(std::wstring(factory.GetExtensions(), 9), std::wstring(L"fla\0flac\0", 9));
    EXPECT_EQ(factory.GetTypeId(), 2);
    // A null stream is refused by both the probe and Open.
    EXPECT_FALSE(factory.CanOpen(nullptr));
    EXPECT_EQ(factory.Open(nullptr), nullptr);
}

TEST(FlacFiles, OpenBufferAndPlay)
{
    testsupport::TempFolder dir;
    const auto samples = Tone(30000, 2, 16);
    const Bytes file = tools::EncodeFlac(samples, 2, 44100, 16);
    // The extension matches in capitals; under a .wav name the same bytes still open, found by
    // probing the content.
    const std::wstring byExtension = plat::Utf8ToWide(dir.Write("music.FLAC", file));
    const std::wstring probed = plat::Utf8ToWide(dir.Write("music.wav", file));
    for (const std::wstring& path : {byExtension, probed}) {
        Ptr<AudioSource> source = svOpenAudioSource(path.c_str(), Sonvex::AudioType::Detect);
        ASSERT_TRUE(source) << plat::WideToUtf8(path);
        EXPECT_EQ(source->GetLength(), 30000);
    }
    Ptr<AudioSource> source = svOpenAudioSource(byExtension.c_str(), Sonvex::AudioType::Flac);
    ASSERT_TRUE(source);
    // Seeks before copying, to show the copy neither starts from the current position nor moves
    // it.
    ASSERT_TRUE(source->Seek(12345));
    Ptr<Sonvex::AudioBuffer> buffer = svCreateAudioBufferFrom(source.Get());
    ASSERT_TRUE(buffer);
    ASSERT_EQ(buffer->GetLength(), 30000);
    const Bytes pcm = Pcm(samples, 16);
    // The buffer holds the whole stream from frame 0.
    EXPECT_EQ(std::memcmp(buffer->GetData(), pcm.data(), pcm.size()), 0);
    EXPECT_EQ(source->Tell(), 12345);

    Ptr<Sonvex::AudioDevice> device = svOpenDevice(L"null", nullptr);
    Ptr<Sonvex::Sound> sound = svOpenSound(device.Get(), source.Get(), false);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->GetLength(), 30000);
}

}  // namespace
