/*
 * Checks audio buffers and the sources that read them. Buffers are made from raw samples, or as
 * the format's silence when the data pointer is null, and shapes whose byte count is empty or does
 * not fit an int are refused. A buffer source seeks, loops and stops at the end of its buffer, and
 * every source made from one buffer reports that same buffer. svCreateAudioBufferFrom decodes a
 * whole source into a new buffer and leaves the source where it was. Two small AudioSourceBase
 * subclasses supply cases a buffer cannot: a source that yields nothing, and one that claims far
 * more frames than it delivers.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "audio_fixtures.h"
#include "sources/audio_source_base.h"
#include "sources/buffer_source.h"
#include "sources/decode_whole.h"

namespace {

using Sonvex::AudioBuffer;
using Sonvex::AudioSource;
using Sonvex::Ptr;
using Sonvex::SampleFormat;

// Copies the first count bytes of the sample data; count must not exceed frames × channels × bytes
// per sample.
std::vector<std::uint8_t> Bytes(AudioBuffer& buffer, std::size_t count)
{
    auto* data = static_cast<const std::uint8_t*>(buffer.GetData());
    return std::vector<std::uint8_t>(data, data + count);
}

TEST(AudioBuffer, NullDataGivesTheSilenceOfTheFormat)
{
    Ptr<AudioBuffer> bits8 = svCreateAudioBuffer(nullptr, 10, 2, 22050, SampleFormat::Bits8);
    ASSERT_TRUE(bits8);
    // Ten stereo 8-bit frames are 20 bytes, each 128, the midpoint that is silence for unsigned
    // 8-bit samples.
    EXPECT_EQ(Bytes(*bits8, 20), std::vector<std::uint8_t>(20, 128));
    int channels = 0;
    int rate = 0;
    // The outputs start at values unlike the expected ones, so the checks prove that GetFormat
    // wrote them.
    SampleFormat format = SampleFormat::Bits32;
    bits8->GetFormat(channels, rate, format);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 22050);
    EXPECT_EQ(format, SampleFormat::Bits8);
    EXPECT_EQ(bits8->GetLength(), 10);

    Ptr<AudioBuffer> bits16 = svCreateAudioBuffer(nullptr, 3, 1, 44100, SampleFormat::Bits16);
    // Signed 16- and 32-bit silence is zero: 3 mono 16-bit frames are 6 bytes, and 3 stereo 32-bit
    // frames are 24.
    EXPECT_EQ(Bytes(*bits16, 6), std::vector<std::uint8_t>(6, 0));
    Ptr<AudioBuffer> bits32 = svCreateAudioBuffer(nullptr, 3, 2, 44100, SampleFormat::Bits32);
    EXPECT_EQ(Bytes(*bits32, 24), std::vector<std::uint8_t>(24, 0));

    const std::uint8_t samples[4] = {1, 2, 3, 4};
    // Given data is copied byte for byte: two 16-bit mono frames take the four bytes in order.
    Ptr<AudioBuffer> copied = svCreateAudioBuffer(samples, 2, 1, 8000, SampleFormat::Bits16);
    EXPECT_EQ(Bytes(*copied, 4), (std::vector<std::uint8_t> {1, 2, 3, 4}));
}

TEST(AudioBuffer, RefusesEmptyAndOversizedShapes)
{
    struct Case {
        int frames;
        int channels;
        SampleFormat format;
    };
    // Each of these is refused with null: zero or negative frames, zero channels, or a byte count
    // above INT_MAX. For example, 0x7fffffff × 2 × 2 and 0x10000 × 0x10000 × 1 are both too large.
    const Case refused[] = {
        {0, 2, SampleFormat::Bits8},
        {-5, 1, SampleFormat::Bits16},
        {10, 0, SampleFormat::Bits16},
        {0x7fffffff, 2, SampleFormat::Bits16},  // the byte count overflows an int
        {0x10000, 0x10000, SampleFormat::Bits8},
    };
    for (const Case& c : refused)
        EXPECT_EQ(svCreateAudioBuffer(nullptr, c.frames, c.channels, 44100, c.format), nullptr) << c.frames;
}

TEST(BufferSource, SeeksWithinTheBufferAndKeepsItAlive)
{
    Ptr<AudioSource> source = audiotest::CountingSource(100);
    EXPECT_TRUE(source->IsSeekable());
    EXPECT_FALSE(source->GetLoop());
    EXPECT_EQ(source->GetLength(), 100);
    // Valid positions run from 0 to length − 1, and a refused Seek leaves the position at 99.
    EXPECT_TRUE(source->Seek(99));
    EXPECT_FALSE(source->Seek(100));
    EXPECT_FALSE(source->Seek(-1));
    EXPECT_EQ(source->Tell(), 99);

    ASSERT_TRUE(source->Seek(0));
    // Asking for 150 returns only the 100 frames there are and leaves the position at the length;
    // a further read returns nothing.
    EXPECT_EQ(audiotest::ReadMono16(*source, 150).size(), 100u);
    EXPECT_EQ(source->Tell(), 100);
    EXPECT_TRUE(audiotest::ReadMono16(*source, 10).empty());
    EXPECT_TRUE(source->Seek(0));
    EXPECT_EQ(audiotest::ReadMono16(*source, 3), (std::vector<std::int16_t> {0, 1, 2}));
    source->Rewind();
    EXPECT_EQ(source->Tell(), 0);
    // Reading into a null destination delivers nothing, even with frames left.
    EXPECT_EQ(source->Read(nullptr, 5), 0);
}

TEST(BufferSource, LoopingReadWrapsAtTheEnd)
{
    Ptr<AudioSource> source = audiotest::CountingSource(10);
    EXPECT_TRUE(source->SetLoop(true));
    EXPECT_TRUE(source->GetLoop());
    std::vector<std::int16_t> expected;
    for (int i = 0; i < 25; ++i)
        expected.push_back(static_cast<std::int16_t>(i % 10));
    // A 10-frame looping source read for 25 frames gives 0..9 twice, then 0..4, and ends at 25 mod
    // 10 = 5.
    EXPECT_EQ(audiotest::ReadMono16(*source, 25), expected);
    EXPECT_EQ(source->Tell(), 5);
}

// A source that delivers nothing at all, even after a rewind.
class EmptySource : public Sonvex::AudioSourceBase {
public:
    void GetFormat(int& channels, int& rate, SampleFormat& format) override
    {
        channels = 1;
        rate = 8000;
        format = SampleFormat::Bits16;
    }
    // The rewinds are counted so the test can see how often looping restarted the source.
    void Rewind() override { ++rewinds; }
    int ReadRaw(void*, int) override { return 0; }
    int rewinds = 0;
};

TEST(AudioSourceBase, LoopingReadOfAnEmptySourceStops)
{
    Ptr<EmptySource> source = new EmptySource;
    source->SetLoop(true);
    std::int16_t out[4] = {};
    // Looping rewinds once, and when the rewound source still yields nothing, Read returns 0
    // instead of rewinding forever.
    EXPECT_EQ(source->Read(out, 4), 0);
    EXPECT_EQ(source->rewinds, 1);
    // Without overrides the base class reports not seekable and a length of 0.
    EXPECT_FALSE(source->IsSeekable());
    EXPECT_EQ(source->GetLength(), 0);
}

TEST(AudioBufferFrom, DecodesTheWholeSourceAndPutsItBack)
{
    Ptr<AudioSource> source = audiotest::CountingSource(300);
    ASSERT_TRUE(source->Seek(100));
    // The source stands at frame 100, yet the buffer holds all 300 frames from frame 0, and the
    // source is put back at 100.
    Ptr<AudioBuffer> buffer = svCreateAudioBufferFrom(source.Get());
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->GetLength(), 300);
    EXPECT_EQ(source->Tell(), 100);
    EXPECT_FALSE(source->IsShared());  // its count is not touched
    auto* samples = static_cast<const std::int16_t*>(buffer->GetData());
    EXPECT_EQ(samples[0], 0);
    EXPECT_EQ(samples[299], 299);

    Ptr<AudioSource> again = buffer->CreateSource();
    EXPECT_EQ(audiotest::ReadMono16(*again, 2), (std::vector<std::int16_t> {0, 1}));
    EXPECT_EQ(svCreateAudioBufferFrom(nullptr), nullptr);
}

// A seekable source whose length promises far more than it delivers, as a damaged header would.
class OverstatedSource : public Sonvex::AudioSourceBase {
public:
    void GetFormat(int& channels, int& rate, SampleFormat& format) override
    {
        channels = 2;
        rate = 44100;
        format = SampleFormat::Bits16;
    }
    // The claimed length is 0x1fffffff frames, while ReadRaw stops after 5.
    int GetLength() override { return 0x1fffffff; }
    bool IsSeekable() override { return m_seekable; }
    bool Seek(int frame) override
    {
        m_position = frame;
        return true;
    }
    int Tell() override { return m_position; }
    void Rewind() override { m_position = 0; }
    // Delivers at most 5 frames in total, each 4 bytes (stereo, 16-bit) of the byte 7. A position
    // at or past 5 makes count zero or negative, so the read returns 0.
    int ReadRaw(void* destination, int frames) override
    {
        const int count = std::min(frames, 5 - m_position);
        if (count <= 0)
            return 0;
        std::memset(destination, 7, static_cast<std::size_t>(count) * 4);
        m_position += count;
        return count;
    }
    bool m_seekable = true;

private:
    int m_position = 0;
};

TEST(AudioBufferFrom, HoldsOnlyTheFramesTheSourceDelivers)
{
    Ptr<OverstatedSource> source = new OverstatedSource;
    Ptr<AudioBuffer> buffer = svCreateAudioBufferFrom(source.Get());
    ASSERT_TRUE(buffer);
    // The length follows the 5 frames actually read, not the claimed length.
    EXPECT_EQ(buffer->GetLength(), 5);

    // A looping source is read once, not wrapped until its claimed length, and keeps its loop flag.
    source->SetLoop(true);
    Ptr<AudioBuffer> once = svCreateAudioBufferFrom(source.Get());
    ASSERT_TRUE(once);
    EXPECT_EQ(once->GetLength(), 5);
    EXPECT_TRUE(source->GetLoop());

    source->m_seekable = false;
    // A source that cannot seek gives no buffer.
    EXPECT_EQ(svCreateAudioBufferFrom(source.Get()), nullptr);
}

TEST(DecodeWhole, HandsBackAnExactlySizedBlock)
{
    // Longer than one read step, and not a multiple of it.
    Ptr<AudioSource> source = audiotest::CountingSource(200001);
    // 200001 mono 16-bit frames decode into 400002 bytes of samples.
    auto decoded = Sonvex::DecodeWhole(*source);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->frames, 200001);
    EXPECT_EQ(decoded->samples.size(), 200001u * 2);
    // Capacity equal to size shows no slack is left over from growing the block step by step.
    EXPECT_EQ(decoded->samples.capacity(), decoded->samples.size());
    std::int16_t last = 0;
    // The last frame starts at byte 200000 × 2; memcpy reads it from the byte vector without an
    // unaligned access, and it holds 200000 truncated to 16 bits.
    std::memcpy(&last, decoded->samples.data() + 200000 * 2, 2);
    EXPECT_EQ(last, static_cast<std::int16_t>(200000));
}

TEST(BufferSource, VoicesShareTheOneImmutableBuffer)
{
    Ptr<AudioBuffer> buffer = audiotest::Buffer16({1, 2, 3, 4}, 1, 8000);
    Ptr<AudioSource> first = buffer->CreateSource();
    Ptr<AudioSource> second = buffer->CreateSource();
    // SharedBufferOf maps a source back to the buffer it reads. Both sources give the same buffer,
    // while null, or a source not made by a buffer, gives null.
    EXPECT_EQ(Sonvex::SharedBufferOf(first.Get()), buffer.Get());
    EXPECT_EQ(Sonvex::SharedBufferOf(second.Get()), buffer.Get());
    EXPECT_EQ(Sonvex::SharedBufferOf(nullptr), nullptr);
    Ptr<OverstatedSource> other = new OverstatedSource;
    EXPECT_EQ(Sonvex::SharedBufferOf(other.Get()), nullptr);
}

}  // namespace
