// Sounds and simple sounds made from sources, on a device that records what it is asked.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio_fixtures.h"
#include "devices/multi_simple_sound.h"
#include "sources/audio_source_base.h"

namespace {

using Sonvex::AudioSource;
using Sonvex::Ptr;
using Sonvex::SampleFormat;
using Sonvex::Sound;

using Log = std::vector<std::string>;

class RecordingSound : public Sound {
public:
    // The log is held by reference and must outlive the sound; length is only what GetLength
    // reports.
    RecordingSound(Log& log, AudioSource* source, int length)
        : m_log(log)
        , m_source(source)
        , m_length(length)
    {
    }
    void Play() override
    {
        Record("Play");
        // Besides Play and Stop, only tests change this flag, clearing it directly to mark a voice
        // as ended.
        playing = true;
    }
    void Stop() override
    {
        Record("Stop");
        playing = false;
    }
    bool IsPlaying() override { return playing; }
    void Rewind() override { Record("Rewind"); }
    bool SetLoop(bool) override { return true; }
    bool GetLoop() override { return false; }
    void SetVolume(float v) override { Record("Volume " + std::to_string(v)); }
    float GetVolume() override { return 1; }
    void SetPan(float p) override { Record("Pan " + std::to_string(p)); }
    float GetPan() override { return 0; }
    void SetPitch(float p) override { Record("Pitch " + std::to_string(p)); }
    float GetPitch() override { return 1; }
    bool IsSeekable() override { return true; }
    int GetLength() override { return m_length; }
    bool SetPosition(int) override { return true; }
    int GetPosition() override { return 0; }

    // Public so a test can end a voice without a Stop call and without a log entry.
    bool playing = false;
    bool HasSource() const { return static_cast<bool>(m_source); }

private:
    void Record(const std::string& what) { m_log.push_back(what); }
    Log& m_log;
    // Holds a counted reference, so a streamed sound keeps its source alive as long as the sound
    // lives; decoded sounds pass null.
    Ptr<AudioSource> m_source;
    int m_length;
};

// Streams whatever source it is given; copies data into sounds of that many frames.
class RecordingDevice : public Sonvex::AudioDevice {
public:
    void Update() override { }
    Sound* CreateSound(const void* data, int frames, int channels, int, const SampleFormat& format) override
    {
        if (refuse)
            return nullptr;
        // For Bits16, copies frames times channels samples. For any other format the end pointer
        // equals the start and copied stays empty. Five mono 16-bit frames give five samples.
        copied.assign(static_cast<const std::int16_t*>(data),
            static_cast<const std::int16_t*>(data) + frames * channels * (format == SampleFormat::Bits16 ? 1 : 0));
        return new RecordingSound(log, nullptr, frames);
    }
    Sound* CreateSound(AudioSource* source) override
    {
        if (refuse)
            return nullptr;
        ++streamed;
        // Each sound made from a source is appended as a plain pointer, in creation order, so
        // tests can read and change each voice.
        sounds.push_back(new RecordingSound(log, source, source->GetLength()));
        return sounds.back();
    }
    const wchar_t* GetName() override { return L"recording"; }
    int GetSoundCount() override { return 0; }

    Log log;
    std::vector<std::int16_t> copied;
    int streamed = 0;
    std::vector<RecordingSound*> sounds;  // made from sources, in order
    // When set, both CreateSound overloads fail, as a device that can make no voice.
    bool refuse = false;
};

// Forwards to a counting source, reporting its deletion and optionally hiding that it can seek.
class TrackedSource : public Sonvex::AudioSourceBase {
public:
    // deleted must outlive the source, because the destructor increments it to count freed
    // sources. Passing seekable false hides seeking while reads still work.
    TrackedSource(int frames, int* deleted, bool seekable = true)
        : m_inner(audiotest::CountingSource(frames))
        , m_deleted(deleted)
        , m_seekable(seekable)
    {
    }
    ~TrackedSource() override { ++*m_deleted; }
    void GetFormat(int& channels, int& rate, SampleFormat& format) override
    {
        m_inner->GetFormat(channels, rate, format);
    }
    int GetLength() override { return m_inner->GetLength(); }
    int ReadRaw(void* destination, int frames) override { return m_inner->Read(destination, frames); }
    void Rewind() override { m_inner->Rewind(); }
    bool IsSeekable() override { return m_seekable; }
    // When seeking is hidden, this fails before the inner source is touched, so its position
    // stays.
    bool Seek(int frame) override { return m_seekable && m_inner->Seek(frame); }
    int Tell() override { return m_inner->Tell(); }

private:
    Ptr<AudioSource> m_inner;
    int* m_deleted;
    bool m_seekable;
};

TEST(OpenSound, SeekableSourcesAreDecodedIntoTheSound)
{
    Ptr<RecordingDevice> device = new RecordingDevice;
    int deleted = 0;
    auto* source = new TrackedSource(5, &deleted);
    // Moves off frame 0 to show the decode ignores the current position.
    source->Seek(3);
    // The source has no other reference, so svOpenSound releases it after decoding; that is why
    // deleted reaches 1 while the sound lives.
    Ptr<Sound> sound = svOpenSound(device.Get(), source, false);
    ASSERT_TRUE(sound);
    EXPECT_EQ(device->copied, (std::vector<std::int16_t> {0, 1, 2, 3, 4}));  // from frame 0, whatever the position
    EXPECT_EQ(sound->GetLength(), 5);
    EXPECT_EQ(device->streamed, 0);
    EXPECT_EQ(deleted, 1);  // passed with count 0 and not kept
}

TEST(OpenSound, StreamedWhenAskedOrWhenTheSourceCannotSeek)
{
    Ptr<RecordingDevice> device = new RecordingDevice;
    int deleted = 0;
    // One source streams because it is asked to; the other streams because IsSeekable is false.
    // Both go through CreateSound(source).
    Ptr<Sound> asked = svOpenSound(device.Get(), new TrackedSource(5, &deleted), true);
    Ptr<Sound> unseekable = svOpenSound(device.Get(), new TrackedSource(5, &deleted, false), false);
    ASSERT_TRUE(asked && unseekable);
    EXPECT_EQ(device->streamed, 2);
    EXPECT_EQ(deleted, 0);  // the sounds keep their sources
    asked.Reset();
    // Dropping the sound drops the last reference to its source.
    EXPECT_EQ(deleted, 1);

    {
        Ptr<AudioSource> held = new TrackedSource(5, &deleted);
        // With no device the call fails and keeps no reference, so held stays the sole owner and
        // frees the source when this block ends.
        EXPECT_EQ(svOpenSound(nullptr, held.Get(), false), nullptr);
        EXPECT_FALSE(held->IsShared());
    }
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(svOpenSound(device.Get(), nullptr, false), nullptr);
    device->refuse = true;
    // A refused device still frees the unowned source, bringing the count to 3.
    EXPECT_EQ(svOpenSound(device.Get(), new TrackedSource(5, &deleted), false), nullptr);
    EXPECT_EQ(deleted, 3);
}

// A seekable source that cannot say its length, as a damaged first Ogg page leaves it.
class LengthlessSource : public TrackedSource {
public:
    using TrackedSource::TrackedSource;
    // Reports length 0 while seeking stays available.
    int GetLength() override { return 0; }
};

TEST(OpenSound, ASeekableSourceWithoutLengthIsStreamed)
{
    Ptr<RecordingDevice> device = new RecordingDevice;
    int deleted = 0;
    // Zero length makes svOpenSound stream instead of decode, so the sound keeps the source.
    Ptr<Sound> sound = svOpenSound(device.Get(), new LengthlessSource(5, &deleted), false);
    ASSERT_TRUE(sound);
    EXPECT_EQ(device->streamed, 1);
    EXPECT_TRUE(device->sounds.at(0)->HasSource());
    EXPECT_EQ(deleted, 0);
}

TEST(SimpleSound, SinglePlaysWithTheValuesRememberedAtPlay)
{
    Ptr<RecordingDevice> device = new RecordingDevice;
    int deleted = 0;
    Ptr<Sonvex::SimpleSound> simple = svOpenSimpleSound(device.Get(), new TrackedSource(5, &deleted), false);
    ASSERT_TRUE(simple);
    EXPECT_EQ(deleted, 1);  // decoded into a buffer; the sound plays a source over that
    EXPECT_EQ(simple->GetVolume(), 1.0f);
    EXPECT_EQ(simple->GetPan(), 0.0f);
    EXPECT_EQ(simple->GetPitch(), 1.0f);

    simple->Play();
    simple->SetVolume(0.5f);  // stored only
    simple->SetPan(-1.0f);
    // Play rewinds, then applies the values held at that moment in the order pan, volume, pitch.
    // The volume and pan set after Play cause no device call, so the log still shows 1 and 0.
    EXPECT_EQ(device->log, (Log {"Rewind", "Pan 0.000000", "Volume 1.000000", "Pitch 1.000000", "Play"}));
    device->log.clear();
    simple->Stop();
    simple->Play();
    // The Play after Stop applies the stored pan -1 and volume 0.5; two Rewind entries precede
    // them.
    EXPECT_EQ(
        device->log, (Log {"Stop", "Rewind", "Rewind", "Pan -1.000000", "Volume 0.500000", "Pitch 1.000000", "Play"}));
}

TEST(SimpleSound, MultiAddsAVoicePerOverlappingPlayAndReusesEndedOnes)
{
    Ptr<RecordingDevice> device = new RecordingDevice;
    int deleted = 0;
    Ptr<Sonvex::SimpleSound> simple = svOpenSimpleSound(device.Get(), new TrackedSource(5, &deleted), true);
    ASSERT_TRUE(simple);
    // Opening with the multi flag is expected to yield a MultiSimpleSound; the cast is unchecked.
    auto& multi = static_cast<Sonvex::MultiSimpleSound&>(*simple);
    // No voice exists before the first Play.
    EXPECT_EQ(multi.VoiceCount(), 0);
    simple->SetVolume(0.5f);
    simple->Play();
    simple->Play();
    simple->Play();
    // Each Play while every voice still plays asks the device for a new source-based sound.
    ASSERT_EQ(multi.VoiceCount(), 3);
    ASSERT_EQ(device->sounds.size(), 3u);

    // The first voice that has ended is restarted; no new voice is made.
    device->sounds[0]->playing = false;
    device->sounds[2]->playing = false;
    device->log.clear();
    simple->Play();
    // A reused voice is rewound and given volume, pan, pitch in that order, unlike the single
    // sound's pan, volume, pitch. The 0.5 set before the first Play still applies.
    EXPECT_EQ(device->log, (Log {"Rewind", "Volume 0.500000", "Pan 0.000000", "Pitch 1.000000", "Play"}));
    EXPECT_TRUE(device->sounds[0]->playing);
    // Each Play restarts only the first ended voice, so voice 2 waits for the next call.
    EXPECT_FALSE(device->sounds[2]->playing);
    simple->Play();
    EXPECT_TRUE(device->sounds[2]->playing);
    EXPECT_EQ(multi.VoiceCount(), 3);
    simple->Play();  // all play: a fourth voice
    EXPECT_EQ(multi.VoiceCount(), 4);

    simple->Stop();
    // Stop releases every voice instead of only halting them.
    EXPECT_EQ(multi.VoiceCount(), 0);
    device->refuse = true;
    simple->Play();  // the device makes no voice: nothing plays
    // When CreateSound is refused, Play makes no voice and the count stays zero.
    EXPECT_EQ(multi.VoiceCount(), 0);
}

TEST(SimpleSound, NeedsADeviceAndASeekableSource)
{
    Ptr<RecordingDevice> device = new RecordingDevice;
    int deleted = 0;
    Ptr<AudioSource> kept = new TrackedSource(5, &deleted);
    // The test holds this source, so the failing call must not free it.
    EXPECT_EQ(svOpenSimpleSound(nullptr, kept.Get(), false), nullptr);
    EXPECT_EQ(svOpenSimpleSound(device.Get(), nullptr, true), nullptr);
    // An unseekable source is refused even for the multi sound.
    EXPECT_EQ(svOpenSimpleSound(device.Get(), new TrackedSource(5, &deleted, false), true), nullptr);
    device->refuse = true;
    EXPECT_EQ(svOpenSimpleSound(device.Get(), new TrackedSource(5, &deleted), false), nullptr);
    // Only the two unowned sources from failing calls are freed; kept lives until the test ends.
    EXPECT_EQ(deleted, 2);
}

}  // namespace
