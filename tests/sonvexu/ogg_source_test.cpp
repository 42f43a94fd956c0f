// The Ogg Vorbis decoder on files encoded by the test with libvorbisenc, checked against a plain ov_read decode of
// the same bytes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include "plat/text.h"
#include "sonvexu/functions.h"
#include "sound_writer.h"
#include "sources/ogg/ogg_length_scan.h"
#include "sources/ogg/ogg_source_factory.h"
#include "temp_folder.h"

namespace {

using Sonvex::AudioSource;
using Sonvex::Ptr;
using Sonvex::SampleFormat;
using tools::Bytes;
using Samples = std::vector<std::int16_t>;

Samples Tone(int frames, int channels, double step = 0.02)
{
    Samples samples;
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<std::int16_t>(12000 * std::sin(i * step * (c + 1))));
    }
    return samples;
}

// Noise compresses badly, so the file is long enough to damage its audio and not only its headers.
Samples Noise(int frames)
{
    Samples samples;
    unsigned state = 1;
    for (int i = 0; i < frames; ++i) {
        state = state * 1103515245u + 12345u;
        samples.push_back(static_cast<std::int16_t>(((state >> 16) & 0x3fff) - 8192));
    }
    return samples;
}

// vorbisfile straight over the bytes: the reference every decode is compared with.
struct MemoryFile {
    const Bytes* bytes;
    std::size_t at = 0;
};

size_t MemoryRead(void* out, size_t size, size_t count, void* source)
{
    auto& file = *static_cast<MemoryFile*>(source);
    const std::size_t n = std::min(size * count, file.bytes->size() - file.at);
    std::memcpy(out, file.bytes->data() + file.at, n);
    file.at += n;
    return n;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence)
{
    auto& file = *static_cast<MemoryFile*>(source);
    const long long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.at : file.bytes->size();
    if (base + offset < 0 || base + offset > static_cast<long long>(file.bytes->size()))
        return -1;
    file.at = static_cast<std::size_t>(base + offset);
    return 0;
}

long MemoryTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

// Every sample ov_read gives from frame start on, over all chained streams.
Samples ReferenceDecode(const Bytes& bytes, long start = 0)
{
    MemoryFile file {&bytes};
    OggVorbis_File vf;
    const ov_callbacks callbacks {&MemoryRead, &MemorySeek, nullptr, &MemoryTell};
    Samples out;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0)
        return out;
    // Opening a chained file leaves vorbisfile in its last stream: seek even to frame 0.
    if (ov_pcm_seek(&vf, start) == 0) {
        char block[4096];
        int link = 0;
        for (long got; (got = ov_read(&vf, block, sizeof block, 0, 2, 1, &link)) != 0;) {
            if (got < 0)
                continue;
            const auto* s = reinterpret_cast<const std::int16_t*>(block);
            out.insert(out.end(), s, s + got / 2);
        }
    }
    ov_clear(&vf);
    return out;
}

Ptr<AudioSource> OpenOgg(const Ptr<Sonvex::InFileStream>& stream)
{
    Sonvex::OggSourceFactory factory;
    return factory.Open(stream);
}

Ptr<AudioSource> OpenOgg(const Bytes& file)
{
    return OpenOgg(Ptr<Sonvex::InFileStream>(svOpenMemoryFile(file.data(), static_cast<int>(file.size()))));
}

Samples Read(AudioSource& source, int frames, int channels)
{
    Samples out(static_cast<std::size_t>(frames) * channels);
    out.resize(static_cast<std::size_t>(source.Read(out.data(), frames)) * channels);
    return out;
}

Samples Slice(const Samples& samples, int from, int frames, int channels)
{
    return Samples(samples.begin() + from * channels, samples.begin() + (from + frames) * channels);
}

TEST(OggSource, FormatLengthAndTheSamplesOfAPlainDecode)
{
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const Bytes file = tools::EncodeOggVorbis(Tone(44100, channels), channels, 44100);
        Ptr<AudioSource> source = OpenOgg(file);
        ASSERT_TRUE(source);
        int gotChannels = 0;
        int rate = 0;
        SampleFormat format = SampleFormat::Bits8;
        source->GetFormat(gotChannels, rate, format);
        EXPECT_EQ(gotChannels, channels);
        EXPECT_EQ(rate, 44100);
        EXPECT_EQ(format, SampleFormat::Bits16);
        EXPECT_EQ(source->GetLength(), 44100);
        EXPECT_TRUE(source->IsSeekable());
        const Samples reference = ReferenceDecode(file);
        ASSERT_EQ(reference.size(), 44100u * channels);
        EXPECT_EQ(Read(*source, 1000, channels), Slice(reference, 0, 1000, channels));
        EXPECT_EQ(source->Tell(), 1000);
        EXPECT_EQ(Read(*source, 50000, channels), Slice(reference, 1000, 43100, channels));
        EXPECT_EQ(source->Tell(), 44100);
    }
}

TEST(OggSource, SeekRewindAndLoop)
{
    const Bytes file = tools::EncodeOggVorbis(Tone(30000, 2), 2, 22050);
    Ptr<AudioSource> source = OpenOgg(file);
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->Seek(15000));
    EXPECT_EQ(source->Tell(), 15000);
    EXPECT_EQ(Read(*source, 2000, 2), Slice(ReferenceDecode(file, 15000), 0, 2000, 2));

    ASSERT_TRUE(source->Seek(30000));  // the end itself
    EXPECT_EQ(source->Tell(), 30000);
    EXPECT_TRUE(Read(*source, 10, 2).empty());
    EXPECT_FALSE(source->Seek(30001));
    EXPECT_FALSE(source->Seek(-1));

    const Samples reference = ReferenceDecode(file);
    source->Rewind();
    EXPECT_EQ(source->Tell(), 0);
    EXPECT_EQ(Read(*source, 500, 2), Slice(reference, 0, 500, 2));

    source->SetLoop(true);
    ASSERT_TRUE(source->Seek(29990));
    const Samples looped = Read(*source, 20, 2);
    ASSERT_EQ(looped.size(), 40u);
    EXPECT_EQ(Samples(looped.begin() + 20, looped.end()), Slice(reference, 0, 10, 2));
}

TEST(OggSource, ChainedStreams)
{
    const Bytes first = tools::EncodeOggVorbis(Tone(1000, 2), 2, 44100, 0.4f, 1);
    const Bytes sameFormat = tools::EncodeOggVorbis(Tone(2000, 2, 0.05), 2, 44100, 0.4f, 2);
    const Bytes otherRate = tools::EncodeOggVorbis(Tone(2000, 2, 0.05), 2, 22050, 0.4f, 3);

    Bytes chained = first;
    chained.insert(chained.end(), sameFormat.begin(), sameFormat.end());
    Ptr<AudioSource> source = OpenOgg(chained);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetLength(), 3000);
    const Samples reference = ReferenceDecode(chained);
    ASSERT_EQ(reference.size(), 6000u);
    EXPECT_EQ(Read(*source, 5000, 2), reference);

    // Another rate in the second stream: the length and the reading stop with the first.
    Bytes mixed = first;
    mixed.insert(mixed.end(), otherRate.begin(), otherRate.end());
    Ptr<AudioSource> stopping = OpenOgg(mixed);
    ASSERT_TRUE(stopping);
    EXPECT_EQ(stopping->GetLength(), 1000);
    EXPECT_EQ(Read(*stopping, 5000, 2), Slice(reference, 0, 1000, 2));
    EXPECT_TRUE(Read(*stopping, 100, 2).empty());
}

TEST(OggSource, RefusedAndDamagedFiles)
{
    EXPECT_FALSE(OpenOgg(tools::EncodeOggVorbis(Tone(4000, 6), 6, 44100)));  // 5.1
    EXPECT_FALSE(OpenOgg(Bytes(500, 'O')));
    EXPECT_FALSE(OpenOgg(nullptr));

    // Bytes before the first page: vorbisfile finds the stream, the page walk does not, so the length is 0.
    const Bytes good = tools::EncodeOggVorbis(Tone(88200, 1), 1, 44100);
    Bytes prefixed(100, 'x');
    prefixed.insert(prefixed.end(), good.begin(), good.end());
    Ptr<AudioSource> unknownLength = OpenOgg(prefixed);
    ASSERT_TRUE(unknownLength);
    EXPECT_EQ(unknownLength->GetLength(), 0);
    EXPECT_EQ(Read(*unknownLength, 100000, 1).size(), 88200u);

    // Damaged audio pages: the reading skips the hole and returns what a plain decode gives.
    Bytes damaged = tools::EncodeOggVorbis(Noise(88200), 1, 44100);
    std::fill(damaged.begin() + static_cast<std::ptrdiff_t>(damaged.size() * 3 / 4),
        damaged.begin() + static_cast<std::ptrdiff_t>(damaged.size() * 3 / 4 + 300), 0x4F);
    Ptr<AudioSource> source = OpenOgg(damaged);
    ASSERT_TRUE(source);
    const Samples reference = ReferenceDecode(damaged);
    EXPECT_GT(reference.size(), 44100u);
    EXPECT_EQ(Read(*source, 100000, 1), reference);
}

// A stream that can go back to its start but cannot seek otherwise, so vorbisfile finds it unseekable.
class ForwardStream : public Sonvex::InFileStream {
public:
    explicit ForwardStream(const Bytes& bytes)
        : m_inner(svOpenMemoryFile(bytes.data(), static_cast<int>(bytes.size())))
    {
    }
    bool Seek(int offset, const Sonvex::SeekOrigin& origin) override
    {
        return origin == Sonvex::SeekOrigin::Begin && offset == 0 && m_inner->Seek(0, origin);
    }
    int Read(void* destination, int bytes) override { return m_inner->Read(destination, bytes); }
    int Tell() override { return m_inner->Tell(); }
    int GetSize() override { return m_inner->GetSize(); }

private:
    Ptr<Sonvex::InFileStream> m_inner;
};

TEST(OggSource, AStreamThatCannotSeek)
{
    const Bytes file = tools::EncodeOggVorbis(Tone(3000, 2), 2, 44100);
    Ptr<AudioSource> source = OpenOgg(Ptr<Sonvex::InFileStream>(new ForwardStream(file)));
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->IsSeekable());
    EXPECT_EQ(source->GetLength(), 0);
    EXPECT_EQ(source->Tell(), 0);
    EXPECT_FALSE(source->Seek(10));
    EXPECT_EQ(Read(*source, 5000, 2), ReferenceDecode(file));
}

// One page as the length scan reads it: the header type, the granule position and the body.
Bytes Page(std::uint8_t type, std::int64_t granule, const Bytes& body)
{
    Bytes page = {'O', 'g', 'g', 'S', 0, type};
    for (int i = 0; i < 8; ++i)
        page.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(granule) >> (8 * i)));
    page.resize(page.size() + 12, 0);  // serial, sequence, checksum: not read
    page.push_back(1);
    page.push_back(static_cast<std::uint8_t>(body.size()));
    page.insert(page.end(), body.begin(), body.end());
    return page;
}

Bytes Identification(int channels, std::uint32_t rate)
{
    Bytes body = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, static_cast<std::uint8_t>(channels)};
    for (int i = 0; i < 4; ++i)
        body.push_back(static_cast<std::uint8_t>(rate >> (8 * i)));
    body.resize(29, 0);
    body.push_back(1);
    return body;
}

int Scan(const std::vector<Bytes>& pages)
{
    Bytes file;
    for (const Bytes& page : pages)
        file.insert(file.end(), page.begin(), page.end());
    Ptr<Sonvex::InFileStream> stream = svOpenMemoryFile(file.data(), static_cast<int>(file.size()));
    stream->Seek(3, Sonvex::SeekOrigin::Begin);
    const int length = Sonvex::ScanOggLength(*stream);
    EXPECT_EQ(stream->Tell(), 3);  // put back
    return length;
}

TEST(OggLengthScan, PagesAndHostileValues)
{
    const Bytes stereo = Identification(2, 44100);
    EXPECT_EQ(Scan({Page(2, 0, stereo), Page(0, 500, {9}), Page(4, 1000, {9})}), 1000);
    // Two chained streams add up; one of another format stops the walk at its identification header.
    EXPECT_EQ(Scan({Page(2, 0, stereo), Page(4, 1000, {9}), Page(2, 0, stereo), Page(4, 2000, {9})}), 3000);
    EXPECT_EQ(
        Scan({Page(2, 0, stereo), Page(4, 1000, {9}), Page(2, 0, Identification(1, 44100)), Page(4, 2000, {9})}), 1000);
    // A body shorter than an identification header is not read as one.
    const Bytes shortBody(stereo.begin(), stereo.begin() + 12);
    EXPECT_EQ(Scan({Page(2, 0, stereo), Page(4, 1000, {9}), Page(2, 0, shortBody), Page(4, 2000, {9})}), 3000);
    // Granules beyond an int saturate; negative ones count nothing.
    EXPECT_EQ(Scan({Page(4, std::int64_t {1} << 40, {9}), Page(4, 5, {9})}), 0x7fffffff);
    EXPECT_EQ(Scan({Page(4, 0x7ffffff0, {9}), Page(4, 0x7ffffff0, {9})}), 0x7fffffff);
    EXPECT_EQ(Scan({Page(4, -5, {9}), Page(4, 7, {9})}), 7);
    // A damaged capture pattern or a short page ends the walk with what was counted.
    Bytes broken = Page(4, 9, {9});
    broken[0] = 'X';
    EXPECT_EQ(Scan({Page(4, 7, {9}), broken, Page(4, 7, {9})}), 7);
    Bytes cut = Page(4, 9, {9, 9, 9});
    cut.pop_back();
    EXPECT_EQ(Scan({Page(4, 7, {9}), cut}), 7);
}

TEST(OggSourceFactory, TextsAndProbe)
{
    Sonvex::OggSourceFactory factory;
    EXPECT_STREQ(factory.GetName(), L"OGG/Vorbis 1.0");
    EXPECT_STREQ(factory.GetVersion(), L"1.0.2 [internal]");
    EXPECT_EQ(std::wstring(factory.GetExtensions(), 4), std::wstring(L"ogg\0", 4));
    EXPECT_EQ(factory.GetTypeId(), 3);
    EXPECT_FALSE(factory.CanOpen(nullptr));
}

TEST(OggFiles, OpenAndPlayAsTheGameDoes)
{
    testsupport::TempFolder dir;
    const Bytes file = tools::EncodeOggVorbis(Tone(20000, 2), 2, 44100);
    const std::wstring path = plat::Utf8ToWide(dir.Write("comic1.OGG", file));
    Ptr<AudioSource> source = svOpenAudioSource(path.c_str(), Sonvex::AudioType::Detect);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetLength(), 20000);

    Ptr<Sonvex::AudioDevice> device = svOpenDevice(nullptr, nullptr);
    Ptr<Sonvex::Sound> decoded = svOpenSound(device.Get(), source.Get(), false);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->GetLength(), 20000);
    // A short source becomes a static sound read from where it stands, whatever the stream flag: back to the start.
    source->Rewind();
    Ptr<Sonvex::Sound> streamed = svOpenSound(device.Get(), source.Get(), true);
    ASSERT_TRUE(streamed);
    EXPECT_EQ(streamed->GetLength(), 20000);
    Ptr<Sonvex::AudioBuffer> buffer = svCreateAudioBufferFrom(source.Get());
    ASSERT_TRUE(buffer);
    const Samples reference = ReferenceDecode(file);
    EXPECT_EQ(std::memcmp(buffer->GetData(), reference.data(), reference.size() * 2), 0);
}

}  // namespace
