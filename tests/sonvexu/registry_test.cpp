// The registry's duplicate rules and the choice of a decoder for a file or stream.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/open_source.h"
#include "core/registry.h"
#include "plat/text.h"
#include "sonvexu/functions.h"
#include "sources/audio_source_base.h"
#include "temp_folder.h"

namespace {

using Sonvex::AudioSource;
using Sonvex::AudioType;
using Sonvex::InFileStream;
using Sonvex::Ptr;
using Sonvex::Registry;
using Sonvex::SeekOrigin;

// A source that remembers where its stream stood when it was opened.
class FakeSource : public Sonvex::AudioSourceBase {
public:
    FakeSource(const Ptr<InFileStream>& stream, std::string opener)
        : stream(stream)
        , openedAt(stream->Tell())
        , opener(std::move(opener))
    {
    }
    // Fixed mono, 8000 Hz, 8-bit. ReadRaw returns 0, so the source never yields audio; it exists
    // only to report which factory made it and from what position.
    void GetFormat(int& channels, int& rate, Sonvex::SampleFormat& format) override
    {
        channels = 1;
        rate = 8000;
        format = Sonvex::SampleFormat::Bits8;
    }
    void Rewind() override { }
    int ReadRaw(void*, int) override { return 0; }

    Ptr<InFileStream> stream;
    int openedAt;
    std::string opener;
};

// A decoder that accepts streams starting with its four-byte tag, logging every probe.
class FakeFactory : public Sonvex::AudioSourceFactory {
public:
    // The name is made from the tag, so two factories with the same tag share a name. With the
    // default version "1.0" they also share a version, which is the pair the source duplicate rule
    // compares.
    FakeFactory(std::string tag, const wchar_t* extensions, AudioType type, std::vector<std::string>* log,
        int* deleted = nullptr, const wchar_t* version = L"1.0")
        : m_tag(std::move(tag))
        , m_name(plat::Utf8ToWide(m_tag))
        , m_extensions(extensions)
        , m_type(type)
        , m_log(log)
        , m_deleted(deleted)
        , m_version(version)
    {
    }
    // Counts deletions only when a counter was given, so tests can see a refused factory deleted
    // at once and an accepted one deleted with its registry.
    ~FakeFactory() override
    {
        if (m_deleted)
            ++*m_deleted;
    }
    const wchar_t* GetVersion() override { return m_version; }
    const wchar_t* GetName() override { return m_name.c_str(); }
    const wchar_t* GetExtensions() override { return m_extensions; }
    bool CanOpen(const Ptr<InFileStream>& stream) override
    {
        if (m_log)
            m_log->push_back(m_tag);
        char head[4] = {};
        return stream->Read(head, 4) == 4 && std::memcmp(head, m_tag.data(), 4) == 0;
    }
    int GetTypeId() override { return static_cast<int>(m_type); }
    // Opens only what it recognises, reading from where the stream stands.
    AudioSource* Open(const Ptr<InFileStream>& stream) override
    {
        const int at = stream->Tell();
        const bool mine = CanOpenQuietly(stream);
        stream->Seek(at, SeekOrigin::Begin);
        return mine ? new FakeSource(stream, m_tag) : nullptr;
    }

private:
    // The same four-byte check as CanOpen, without the log entry.
    bool CanOpenQuietly(const Ptr<InFileStream>& stream)
    {
        char head[4] = {};
        return stream->Read(head, 4) == 4 && std::memcmp(head, m_tag.data(), 4) == 0;
    }

    std::string m_tag;
    std::wstring m_name;
    const wchar_t* m_extensions;
    AudioType m_type;
    std::vector<std::string>* m_log;
    int* m_deleted;
    const wchar_t* m_version;
};

class DecoderChoice : public testing::Test {
protected:
    DecoderChoice()
    {
        registry.AddSource(new FakeFactory("fLaC", L"fla\0flac\0", AudioType::Flac, &log));
        registry.AddSource(new FakeFactory("OggS", L"ogg\0", AudioType::Ogg, &log));
        registry.AddSource(new FakeFactory("RIFF", L"wav\0wave\0", AudioType::Wave, &log));
    }

    // Clears the log after writing, so each call's log holds only its own probes. The cast is
    // valid because only FakeFactory objects are registered here.
    FakeSource* Open(const std::string& name, const std::string& content, AudioType type = AudioType::Detect)
    {
        dir.Write(name, content);
        log.clear();
        return static_cast<FakeSource*>(Sonvex::OpenAudioSource(registry, plat::Utf8ToWide(dir / name).c_str(), type));
    }

    testsupport::TempFolder dir;
    Registry registry;
    std::vector<std::string> log;
};

TEST_F(DecoderChoice, ExtensionPicksTheFirstProbeWithoutRegardToCase)
{
    Ptr<FakeSource> source = Open("music.OGG", "OggS-body");
    ASSERT_TRUE(source);
    EXPECT_EQ(source->opener, "OggS");
    EXPECT_EQ(source->openedAt, 0);  // put back after the probe
    EXPECT_EQ(log, (std::vector<std::string> {"OggS"}));
}

TEST_F(DecoderChoice, WithoutExtensionEveryDecoderProbesInOrder)
{
    Ptr<FakeSource> source = Open("noextension", "RIFF....WAVE");
    ASSERT_TRUE(source);
    EXPECT_EQ(source->opener, "RIFF");
    EXPECT_EQ(source->openedAt, 0);
    EXPECT_EQ(log, (std::vector<std::string> {"fLaC", "OggS", "RIFF"}));
}

TEST_F(DecoderChoice, AWrongExtensionFallsBackToProbing)
{
    Ptr<FakeSource> source = Open("effect.ogg", "RIFF....WAVE");
    ASSERT_TRUE(source);
    EXPECT_EQ(source->opener, "RIFF");
    // The ".ogg" extension sends the file to OggS first, which fails on "RIFF". The fallback then
    // probes all three in order, so OggS appears twice.
    EXPECT_EQ(log, (std::vector<std::string> {"OggS", "fLaC", "OggS", "RIFF"}));

    EXPECT_FALSE(Open("unknown.ogg", "MThd"));
    // "MThd" gets the same four probes and none accepts it.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(DecoderChoice, AnExplicitTypeOpensWithoutProbing)
{
    // An explicit type calls only that factory's Open, which does not log, so the log stays empty
    // even though opening fails.
    EXPECT_FALSE(Open("music.ogg", "OggS-body", AudioType::Wave));
    EXPECT_TRUE(log.empty());
    Ptr<FakeSource> source = Open("music.bin", "OggS-body", AudioType::Ogg);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->opener, "OggS");

    Registry waveOnly;
    waveOnly.AddSource(new FakeFactory("RIFF", L"wav\0", AudioType::Wave, nullptr));
    dir.Write("a.flac", "fLaC");
    // No registered factory has the Flac type, so an explicit Flac request opens nothing.
    EXPECT_EQ(Sonvex::OpenAudioSource(waveOnly, plat::Utf8ToWide(dir / "a.flac").c_str(), AudioType::Flac), nullptr);
}

TEST_F(DecoderChoice, BadPathsOpenNothing)
{
    // A null path, an empty path and a missing file all give null before any probe runs.
    EXPECT_EQ(Sonvex::OpenAudioSource(registry, nullptr, AudioType::Detect), nullptr);
    EXPECT_EQ(Sonvex::OpenAudioSource(registry, L"", AudioType::Detect), nullptr);
    EXPECT_EQ(
        Sonvex::OpenAudioSource(registry, plat::Utf8ToWide(dir / "none.wav").c_str(), AudioType::Detect), nullptr);
    EXPECT_TRUE(log.empty());
}

// A memory stream that counts its deletion.
class TrackedStream : public Sonvex::InFileStream {
public:
    TrackedStream(const std::string& bytes, int* deleted)
        : m_inner(svOpenMemoryFile(bytes.data(), static_cast<int>(bytes.size())))
        , m_deleted(deleted)
    {
    }
    // Dereferences the counter without a check, so it must never be null.
    ~TrackedStream() override { ++*m_deleted; }
    bool Seek(int offset, const SeekOrigin& origin) override { return m_inner->Seek(offset, origin); }
    int Read(void* destination, int bytes) override { return m_inner->Read(destination, bytes); }
    int Tell() override { return m_inner->Tell(); }
    int GetSize() override { return m_inner->GetSize(); }

private:
    Ptr<InFileStream> m_inner;
    int* m_deleted;
};

TEST_F(DecoderChoice, FromAStreamProbesFromWhereItStands)
{
    int deleted = 0;
    auto* stream = new TrackedStream("junkRIFF....WAVE", &deleted);
    // Skips "junk", so the probes begin at "RIFF".
    stream->Seek(4, SeekOrigin::Begin);
    Ptr<FakeSource> source = static_cast<FakeSource*>(Sonvex::OpenAudioSourceFrom(registry, stream, AudioType::Detect));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->openedAt, 4);
    EXPECT_EQ(log, (std::vector<std::string> {"fLaC", "OggS", "RIFF"}));
    EXPECT_EQ(deleted, 0);  // the source keeps it
    source.Reset();
    EXPECT_EQ(deleted, 1);

    // A stream passed with count 0 that no decoder takes goes with the call.
    EXPECT_EQ(
        Sonvex::OpenAudioSourceFrom(registry, new TrackedStream("nothing", &deleted), AudioType::Detect), nullptr);
    // The registry released the only reference to the refused stream, so it was deleted inside the
    // call.
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(Sonvex::OpenAudioSourceFrom(registry, nullptr, AudioType::Detect), nullptr);
}

TEST(Registry, SourceDuplicatesShareNameAndVersion)
{
    int deleted = 0;  // outlives the registry, which deletes the factories it holds
    Registry registry;
    auto* flac = new FakeFactory("fLaC", L"flac\0", AudioType::Flac, nullptr, &deleted);
    EXPECT_TRUE(registry.AddSource(flac));
    EXPECT_FALSE(registry.AddSource(nullptr));
    EXPECT_FALSE(registry.AddSource(flac));  // the same object stays registered and alive
    EXPECT_EQ(deleted, 0);
    // Same name and same version "1.0" as flac, so it is refused and deleted, bringing the count
    // to 1.
    EXPECT_FALSE(registry.AddSource(new FakeFactory("fLaC", L"flac\0", AudioType::Flac, nullptr, &deleted)));
    EXPECT_EQ(deleted, 1);
    auto* newer = new FakeFactory("fLaC", L"flac\0", AudioType::Flac, nullptr, &deleted, L"2.0");
    // A different version makes it no duplicate, so it is kept alongside the first.
    EXPECT_TRUE(registry.AddSource(newer));
    ASSERT_EQ(registry.Sources().size(), 2u);
    // Sources stay in the order they were added.
    EXPECT_EQ(registry.Sources()[0].get(), flac);
    EXPECT_EQ(registry.Sources()[1].get(), newer);
}

class NamedDeviceFactory : public Sonvex::AudioDeviceFactory {
public:
    NamedDeviceFactory(const wchar_t* name, const wchar_t* version, int* deleted)
        : m_name(name)
        , m_version(version)
        , m_deleted(deleted)
    {
    }
    ~NamedDeviceFactory() override { ++*m_deleted; }
    const wchar_t* GetVersion() override { return m_version; }
    const wchar_t* GetDescription() override { return L"test"; }
    const wchar_t* GetName() override { return m_name; }
    // Never opens a device; the factory serves only to test registration.
    Sonvex::AudioDevice* Open(const wchar_t*) override { return nullptr; }

private:
    const wchar_t* m_name;
    const wchar_t* m_version;
    int* m_deleted;
};

TEST(Registry, DeviceDuplicatesShareTheNameAlone)
{
    int deleted = 0;
    {
        Registry registry;
        EXPECT_TRUE(registry.AddDevice(new NamedDeviceFactory(L"winmm", L"1", &deleted)));
        // Only the name is compared for devices, so a different version is still refused and
        // deleted.
        EXPECT_FALSE(registry.AddDevice(new NamedDeviceFactory(L"winmm", L"2", &deleted)));
        EXPECT_EQ(deleted, 1);
        EXPECT_TRUE(registry.AddDevice(new NamedDeviceFactory(L"WinMM", L"2", &deleted)));  // names compare exactly
        EXPECT_EQ(registry.Devices().size(), 2u);
    }
    EXPECT_EQ(deleted, 3);  // the registry owns what it accepted
}

}  // namespace
