// Reference counting as a client of the shared library sees it: only the public header, only the exports.
#include <gtest/gtest.h>

#include "sonvexu/sonvexu.h"
#include "sound_writer.h"
#include "wave_file.h"

namespace {

// A client-side object derived from a library interface, counting its deletions.
class CountedStream : public Sonvex::InFileStream {
public:
    explicit CountedStream(int& deleted)
        : m_deleted(deleted)
    {
    }
    ~CountedStream() override { ++m_deleted; }
    bool Seek(int, const Sonvex::SeekOrigin&) override { return false; }
    int Read(void*, int) override { return 0; }
    int Tell() override { return 0; }
    int GetSize() override { return 0; }

private:
    int& m_deleted;
};

TEST(RefCounted, CreatedWithCountZeroAndDeletedWhenTheLastReferenceGoes)
{
    int deleted = 0;
    auto* stream = new CountedStream(deleted);
    EXPECT_FALSE(stream->IsShared());
    {
        Sonvex::Ptr<Sonvex::InFileStream> first(stream);
        EXPECT_FALSE(stream->IsShared());
        Sonvex::Ptr<Sonvex::InFileStream> second = first;
        EXPECT_TRUE(stream->IsShared());
        second.Reset();
        EXPECT_FALSE(stream->IsShared());
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);
}

TEST(RefCounted, PtrAssignmentKeepsTheNewObjectAndReleasesTheOld)
{
    int deletedA = 0;
    int deletedB = 0;
    Sonvex::Ptr<Sonvex::InFileStream> p(new CountedStream(deletedA));
    p = p.Get();  // self-assignment changes no count
    EXPECT_EQ(deletedA, 0);
    EXPECT_FALSE(p->IsShared());
    Sonvex::Ptr<Sonvex::FileStream> base = p;  // conversion to a base interface shares the one count
    EXPECT_TRUE(p->IsShared());
    base = nullptr;
    p = new CountedStream(deletedB);
    EXPECT_EQ(deletedA, 1);
    EXPECT_EQ(deletedB, 0);
    Sonvex::Ptr<Sonvex::InFileStream> moved = std::move(p);
    EXPECT_FALSE(p);
    EXPECT_FALSE(moved->IsShared());
    moved.Reset();
    EXPECT_EQ(deletedB, 1);
}

// A client stream over a copy of some bytes, counting its deletions.
class CountedBytes : public Sonvex::InFileStream {
public:
    CountedBytes(const std::vector<std::uint8_t>& bytes, int& deleted)
        : m_inner(svOpenMemoryFile(bytes.data(), static_cast<int>(bytes.size())))
        , m_deleted(deleted)
    {
    }
    ~CountedBytes() override { ++m_deleted; }
    bool Seek(int offset, const Sonvex::SeekOrigin& origin) override { return m_inner->Seek(offset, origin); }
    int Read(void* destination, int bytes) override { return m_inner->Read(destination, bytes); }
    int Tell() override { return m_inner->Tell(); }
    int GetSize() override { return m_inner->GetSize(); }

private:
    Sonvex::Ptr<Sonvex::InFileStream> m_inner;
    int& m_deleted;
};

TEST(RefCounted, LibraryObjectsHoldWhatTheyUseAndLetItGo)
{
    std::vector<std::int16_t> pcm(8000);
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>((i * 37) % 2000);
    const std::vector<std::int32_t> wide(pcm.begin(), pcm.end());
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
    } cases[] = {
        {"wave", testsupport::Pcm16Wave(pcm, 2, 22050)},
        {"flac", tools::EncodeFlac(wide, 2, 22050, 16)},
        {"ogg", tools::EncodeOggVorbis(pcm, 2, 22050)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int deleted = 0;
        Sonvex::Ptr<Sonvex::AudioSource> source
            = svOpenAudioSourceFrom(new CountedBytes(c.file, deleted), Sonvex::AudioType::Detect);
        ASSERT_TRUE(source);
        EXPECT_FALSE(source->IsShared());
        EXPECT_EQ(deleted, 0);  // the source keeps its stream; the probes kept nothing

        Sonvex::Ptr<Sonvex::AudioDevice> device = svOpenDevice(L"null", nullptr);
        Sonvex::Ptr<Sonvex::Sound> streamed = device->CreateSound(source.Get());
        ASSERT_TRUE(streamed);
        EXPECT_TRUE(source->IsShared());   // the sound keeps its source
        EXPECT_FALSE(device->IsShared());  // and the driver, not the threaded device handed out

        Sonvex::Ptr<Sonvex::AudioBuffer> buffer = svCreateAudioBufferFrom(source.Get());
        ASSERT_TRUE(buffer);
        EXPECT_FALSE(buffer->IsShared());
        Sonvex::Ptr<Sonvex::AudioSource> voice = buffer->CreateSource();
        EXPECT_TRUE(buffer->IsShared());  // a source over the buffer keeps it
        Sonvex::Ptr<Sonvex::Sound> decoded = svOpenSound(device.Get(), voice.Get(), false);
        ASSERT_TRUE(decoded);
        EXPECT_FALSE(voice->IsShared());  // a decoded sound holds a copy, not the source
        Sonvex::Ptr<Sonvex::SimpleSound> simple = svOpenSimpleSound(device.Get(), voice.Get(), true);
        ASSERT_TRUE(simple);
        simple->Play();
        EXPECT_FALSE(simple->IsShared());
        EXPECT_FALSE(voice->IsShared());

        // A sound outlives the device handed out; releasing the sound lets its source go, and the stream with it.
        device.Reset();
        EXPECT_EQ(streamed->GetLength(), 4000);
        streamed.Reset();
        EXPECT_FALSE(source->IsShared());
        source.Reset();
        EXPECT_EQ(deleted, 1);
        voice.Reset();
        EXPECT_FALSE(buffer->IsShared());
    }
}

}  // namespace
