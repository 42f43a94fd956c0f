// The exported functions as a client of the shared library calls them.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "plat/text.h"
#include "sonvexu/sonvexu.h"
#include "temp_folder.h"

namespace {

using Sonvex::Ptr;

// One enumeration callback's three strings, kept in the order the callback received them so the
// tests can compare each field against the expected driver or decoder texts.
struct Entry {
    std::wstring name;
    std::wstring second;
    std::wstring third;
};

// Appends each reported entry to the vector passed as user data and returns true, so the
// enumeration carries on to the last factory.
bool Collect(void* user, const wchar_t* name, const wchar_t* second, const wchar_t* third)
{
    static_cast<std::vector<Entry>*>(user)->push_back({name, second, third});
    return true;
}

// Counts its calls and returns false to stop the enumeration; the tests expect exactly one call
// and still a true result, so a callback that stops early is not reported as a failure.
bool StopAtFirst(void* user, const wchar_t*, const wchar_t*, const wchar_t*)
{
    ++*static_cast<int*>(user);
    return false;
}

TEST(Exports, VersionRecord)
{
    Sonvex::VersionInfo info {};
    svGetVersionInfo(&info);
    EXPECT_EQ(info.major, 1);
    EXPECT_EQ(info.minor, 0);
    EXPECT_EQ(info.revision, 0);
    EXPECT_EQ(info.build, 542);
    ASSERT_NE(info.text, nullptr);
    EXPECT_EQ(std::wstring(info.text), L"Sonvex Library 1.0.0 build 0542 Mar  8 2004");
    // A null record must be accepted without a crash; there is nothing to check afterwards.
    svGetVersionInfo(nullptr);
}

TEST(Exports, BuiltInDriversInRegistrationOrder)
{
    std::vector<Entry> devices;
    EXPECT_TRUE(svEnumAudioDevices(&Collect, &devices));
    const std::vector<Entry> expected = {
        {L"directsound", L"DirectSound 8", L"1.0.1 [internal]"},
        {L"null", L"Null Device", L"1.0.0 [internal]"},
        {L"winmm", L"Win32 Multi-Media System", L"1.0.0 [internal]"},
    };
    // The size is checked first so the indexed comparisons below stay in range.
    ASSERT_EQ(devices.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(devices[i].name, expected[i].name);
        EXPECT_EQ(devices[i].second, expected[i].second);
        EXPECT_EQ(devices[i].third, expected[i].third);
    }

    int calls = 0;
    EXPECT_TRUE(svEnumAudioDevices(&StopAtFirst, &calls));
    EXPECT_EQ(calls, 1);
    // Without a callback both enumerations report false rather than running.
    EXPECT_FALSE(svEnumAudioDevices(nullptr, nullptr));
    EXPECT_FALSE(svEnumAudioSources(nullptr, nullptr));
}

TEST(Exports, BuiltInDecodersInRegistrationOrder)
{
    std::vector<Entry> sources;
    EXPECT_TRUE(svEnumAudioSources(&Collect, &sources));
    // At least three rather than exactly three: client decoders registered by other tests in the
    // same process are appended after the built-in ones.
    ASSERT_GE(sources.size(), 3u);
    EXPECT_EQ(sources[0].name, L"FLAC 1.1.0");
    EXPECT_EQ(sources[0].second, L"1.0.0 [internal]");
    EXPECT_EQ(sources[0].third, L"fla");
    EXPECT_EQ(sources[1].name, L"OGG/Vorbis 1.0");
    EXPECT_EQ(sources[1].second, L"1.0.2 [internal]");
    EXPECT_EQ(sources[1].third, L"ogg");
    EXPECT_EQ(sources[2].name, L"RIFF Wave File");
    EXPECT_EQ(sources[2].second, L"1.0.0 [internal]");
    EXPECT_EQ(sources[2].third, L"wav");
}

// A client decoder: recognises streams that start with "TEST" and plays nothing.
class TestSource : public Sonvex::AudioSource {
public:
    // Keeps the stream it was opened from, so the stream stays referenced while the source lives;
    // the registration test checks this through IsShared on a memory stream.
    explicit TestSource(const Ptr<Sonvex::InFileStream>& stream)
        : m_stream(stream)
    {
    }
    void GetFormat(int& channels, int& rate, Sonvex::SampleFormat& format) override
    {
        channels = 1;
        rate = 8000;
        format = Sonvex::SampleFormat::Bits8;
    }
    int GetLength() override { return 0; }
    int Read(void*, int) override { return 0; }
    void Rewind() override { }
    bool IsSeekable() override { return false; }
    bool Seek(int) override { return false; }
    int Tell() override { return 0; }
    bool GetLoop() override { return false; }
    bool SetLoop(bool) override { return true; }

private:
    Ptr<Sonvex::InFileStream> m_stream;
};

class TestFactory : public Sonvex::AudioSourceFactory {
public:
    explicit TestFactory(std::wstring version)
        : m_version(std::move(version))
    {
    }
    const wchar_t* GetVersion() override { return m_version.c_str(); }
    const wchar_t* GetName() override { return L"Test Decoder"; }
    // A list of NUL-terminated extensions; the enumeration reports only the text up to the first
    // NUL, "tst".
    const wchar_t* GetExtensions() override { return L"tst\0test\0"; }
    bool CanOpen(const Ptr<Sonvex::InFileStream>& stream) override
    {
        // Reads four bytes from the stream's current position; a shorter stream or any other head
        // gives false.
        char head[4] = {};
        return stream->Read(head, 4) == 4 && std::memcmp(head, "TEST", 4) == 0;
    }
    int GetTypeId() override { return 99; }
    Sonvex::AudioSource* Open(const Ptr<Sonvex::InFileStream>& stream) override
    {
        // Probes again before building the source, so Open returns null for any stream CanOpen
        // would refuse.
        return CanOpen(stream) ? new TestSource(stream) : nullptr;
    }

private:
    std::wstring m_version;
};

TEST(Exports, ClientDecodersRegisterAndOpenFiles)
{
    EXPECT_FALSE(svRegisterAudioSource(nullptr));
    EXPECT_FALSE(svRegisterAudioDevice(nullptr));
    std::vector<Entry> before;
    EXPECT_TRUE(svEnumAudioSources(&Collect, &before));

    // The registry lives as long as the process: each run registers a version of its own, so a repeated
    // run still adds a new decoder.
    static int run = 0;
    // With repeated test passes the first registers version "1", the next "2", and so on, so each
    // pass finds one more entry than before.
    const std::wstring version = std::to_wstring(++run);
    ASSERT_TRUE(svRegisterAudioSource(new TestFactory(version)));
    EXPECT_FALSE(svRegisterAudioSource(new TestFactory(version)));  // a duplicate, deleted by the library
    std::vector<Entry> after;
    svEnumAudioSources(&Collect, &after);
    // Exactly one new entry, and it is appended after everything registered before.
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back().name, L"Test Decoder");
    EXPECT_EQ(after.back().second, version);
    EXPECT_EQ(after.back().third, std::wstring(L"tst\0test\0", 9).substr(0, 3));  // the list up to its first NUL

    testsupport::TempFolder dir;
    dir.Write("clip.tst", "TEST data");
    dir.Write("other.tst", "NOPE data");
    const std::wstring clip = plat::Utf8ToWide(dir / "clip.tst");
    // The file starts with "TEST", so detection picks the client decoder; other.tst has the same
    // extension but a different head and is refused, so the extension alone does not open a file.
    Ptr<Sonvex::AudioSource> source = svOpenAudioSource(clip.c_str(), Sonvex::AudioType::Detect);
    EXPECT_TRUE(source);
    EXPECT_FALSE(svOpenAudioSource(plat::Utf8ToWide(dir / "other.tst").c_str(), Sonvex::AudioType::Detect));
    EXPECT_FALSE(svOpenAudioSource(plat::Utf8ToWide(dir / "missing.tst").c_str(), Sonvex::AudioType::Detect));
    EXPECT_FALSE(svOpenAudioSource(nullptr, Sonvex::AudioType::Detect));
    // An empty path is refused like a null one.
    EXPECT_FALSE(svOpenAudioSource(L"", Sonvex::AudioType::Detect));
    EXPECT_FALSE(svOpenAudioSource(clip.c_str(), Sonvex::AudioType::Wave));  // the WAVE decoder refuses it

    // A memory stream of exactly the four bytes the client decoder looks for.
    Ptr<Sonvex::InFileStream> memory = svOpenMemoryFile("TEST", 4);
    Ptr<Sonvex::AudioSource> fromMemory = svOpenAudioSourceFrom(memory.Get(), Sonvex::AudioType::Detect);
    EXPECT_TRUE(fromMemory);
    EXPECT_TRUE(memory->IsShared());  // the source keeps its stream
    EXPECT_FALSE(svOpenAudioSourceFrom(nullptr, Sonvex::AudioType::Detect));
}

// A decoder and a device that run out of memory whatever they are asked. The decoder claims only streams
// that start with "OOM", so it stays out of the way of the other tests once registered.
class StarvedFactory : public Sonvex::AudioSourceFactory {
public:
    const wchar_t* GetVersion() override { return L"1"; }
    const wchar_t* GetName() override { return L"Starved Decoder"; }
    const wchar_t* GetExtensions() override { return L"oom\0"; }
    // Claims only a stream whose first three bytes are "OOM", so detection reaches the throwing
    // Open only for such streams.
    bool CanOpen(const Ptr<Sonvex::InFileStream>& stream) override
    {
        char head[3] = {};
        return stream->Read(head, 3) == 3 && std::memcmp(head, "OOM", 3) == 0;
    }
    int GetTypeId() override { return 98; }
    // Every Open throws; the exported functions are expected to turn that into a null result.
    Sonvex::AudioSource* Open(const Ptr<Sonvex::InFileStream>&) override { throw std::bad_alloc(); }
};

class StarvedDevice : public Sonvex::AudioDevice {
public:
    void Update() override { }
    Sonvex::Sound* CreateSound(const void*, int, int, int, const Sonvex::SampleFormat&) override
    {
        throw std::bad_alloc();
    }
    // Both CreateSound overloads throw, whether the sound comes from raw data or from a source.
    Sonvex::Sound* CreateSound(Sonvex::AudioSource*) override { throw std::bad_alloc(); }
    const wchar_t* GetName() override { return L"starved"; }
    int GetSoundCount() override { return 0; }
};

// Enumerates the whole registry and compares names only; the version is not looked at.
bool SourceRegistered(const std::wstring& name)
{
    std::vector<Entry> sources;
    svEnumAudioSources(&Collect, &sources);
    return std::any_of(sources.begin(), sources.end(), [&name](const Entry& e) { return e.name == name; });
}

TEST(Exports, OutOfMemoryGivesNullNotAnException)
{
    // The registry outlives a single run of the test: the starved decoder is registered once per process.
    if (!SourceRegistered(L"Starved Decoder")) {
        // Registered only when absent, because the registry outlives a single test pass.
        ASSERT_TRUE(svRegisterAudioSource(new StarvedFactory));
    }
    ASSERT_TRUE(SourceRegistered(L"Starved Decoder"));
    testsupport::TempFolder dir;
    const std::wstring path = plat::Utf8ToWide(dir.Write("clip.oom", "OOM anything"));
    EXPECT_EQ(svOpenAudioSource(path.c_str(), Sonvex::AudioType::Detect), nullptr);
    Ptr<Sonvex::InFileStream> stream = svOpenMemoryFile("OOM", 3);
    // 98 is the number StarvedFactory reports from GetTypeId, used here in place of detection.
    EXPECT_EQ(svOpenAudioSourceFrom(stream.Get(), static_cast<Sonvex::AudioType>(98)), nullptr);

    // A client device held directly by a Ptr rather than opened through svOpenDevice.
    Ptr<StarvedDevice> device = new StarvedDevice;
    const std::int16_t samples[2] = {1, 2};
    // Two mono 16-bit frames, one sample each.
    Ptr<Sonvex::AudioBuffer> buffer = svCreateAudioBuffer(samples, 2, 1, 8000, Sonvex::SampleFormat::Bits16);
    Ptr<Sonvex::AudioSource> source = buffer->CreateSource();
    EXPECT_EQ(svOpenSound(device.Get(), source.Get(), false), nullptr);
    EXPECT_EQ(svOpenSound(device.Get(), source.Get(), true), nullptr);
    EXPECT_EQ(svOpenSimpleSound(device.Get(), source.Get(), false), nullptr);
    // The source is held only by this Ptr again: the failed calls released any reference they
    // took.
    EXPECT_FALSE(source->IsShared());  // nothing kept a reference on the way out
}

TEST(Exports, DevicesByNameAndSoundsFromTheNullDriver)
{
    // SDL's dummy output stands in for a sound card, so both sound-card drivers open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Each name and the driver it must yield: null and empty names give directsound, names match
    // without regard to case, and an unknown name falls back to null.
    const struct {
        const wchar_t* name;
        const wchar_t* chosen;
    } cases[] = {{nullptr, L"directsound"}, {L"", L"directsound"}, {L"DirectSound", L"directsound"},
        {L"WINMM", L"winmm"}, {L"NULL", L"null"}, {L"nosuchdriver", L"null"}};
    for (const auto& c : cases) {
        // Every driver here accepts the same option text.
        Ptr<Sonvex::AudioDevice> device = svOpenDevice(c.name, L"buflen=200");
        ASSERT_TRUE(device);
        EXPECT_STREQ(device->GetName(), c.chosen);
    }

    Ptr<Sonvex::AudioDevice> device = svOpenDevice(L"null", nullptr);
    const std::int16_t samples[6] = {1, 2, 3, 4, 5, 6};
    // Six samples in two channels make three frames.
    Ptr<Sonvex::AudioBuffer> buffer = svCreateAudioBuffer(samples, 3, 2, 22050, Sonvex::SampleFormat::Bits16);
    ASSERT_TRUE(buffer);
    Ptr<Sonvex::AudioSource> source = buffer->CreateSource();
    Ptr<Sonvex::Sound> sound = svOpenSound(device.Get(), source.Get(), false);
    ASSERT_TRUE(sound);
    // Length counts frames, not samples: 3.
    EXPECT_EQ(sound->GetLength(), 3);
    Ptr<Sonvex::SimpleSound> simple = svOpenSimpleSound(device.Get(), source.Get(), true);
    EXPECT_TRUE(simple);
    // A buffer copied from the source has the same three frames.
    Ptr<Sonvex::AudioBuffer> copy = svCreateAudioBufferFrom(source.Get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetLength(), 3);

    // Zero frames is refused.
    EXPECT_FALSE(svCreateAudioBuffer(nullptr, 0, 2, 22050, Sonvex::SampleFormat::Bits16));
    // Zero channels is refused as well.
    EXPECT_FALSE(svCreateAudioBuffer(nullptr, 4, 0, 22050, Sonvex::SampleFormat::Bits16));
    EXPECT_FALSE(svCreateAudioBufferFrom(nullptr));
    EXPECT_FALSE(svOpenSound(nullptr, source.Get(), false));
    EXPECT_FALSE(svOpenSound(device.Get(), nullptr, true));
    EXPECT_FALSE(svOpenSimpleSound(nullptr, source.Get(), false));
    EXPECT_FALSE(svOpenSimpleSound(device.Get(), nullptr, false));
}

}  // namespace
