// The sound manager on the null device, with sound files and tables written by the tests.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/audio/sound_manager.h"
#include "audio_fixture.h"
#include "log_capture.h"
#include "package_writer.h"
#include "sonvexu/functions.h"

namespace {

// Each test gets its own SoundManager on the fixture's device and clock; time moves only when a
// test advances m_clock, so every step is driven by Frame or an explicit Update.
class SoundManagerTest : public AudioFixture {
protected:
    // Destroys the manager before the AudioFixture base destructor runs, so every voice it holds
    // is released first.
    ~SoundManagerTest() override { sounds.reset(); }

    // "sound.csv" under "data/sound/" with the header line and the given rows.
    void WriteTable(const std::string& rows) const
    {
        // The header names nine columns; rows may stop early, as the seven-cell rows of most tests
        // do.
        m_dir.Write("data/sound/sound.csv", "id;name;file;volume;category;loop;keep;group;variant\r\n" + rows);
    }
    // One frame: 20 ms pass for the device and for the manager.
    void Frame(int count = 1)
    {
        // Clock first, then Update, so the manager sees 20 ms per call: Frame(50) is one second,
        // Frame(25) half a second.
        for (int i = 0; i < count; ++i) {
            m_clock->AdvanceMillis(20);
            sounds->Update();
        }
    }
    // Lets the device play on for the given time and waits until the voice has stopped.
    bool PlayOut(Sonvex::Sound* voice, int millis)
    {
        // Only the device clock moves here; the manager is not updated, so its channel stays as it
        // was until the caller's next Update, while Eventually polls the voice until it reports
        // stopped.
        m_clock->AdvanceMillis(static_cast<std::uint64_t>(millis));
        return Eventually([voice] { return !voice->IsPlaying(); });
    }
    // Keeps the order of ListDefinitions, so tests can check both order and repeated ids.
    static std::vector<int> Ids(const std::vector<SoundManager::Entry>& entries)
    {
        std::vector<int> ids;
        for (const auto& entry : entries)
            ids.push_back(entry.id);
        return ids;
    }

    // Built per test instance, so no definitions or channels carry over between tests.
    std::unique_ptr<SoundManager> sounds = std::make_unique<SoundManager>();
};

TEST_F(SoundManagerTest, TablesWithoutDataRowsOrWithTooFewColumnsLoadNothing)
{
    WriteWave("fx/a.wav", 0.5);
    // Only a header; and rows of four cells under a header of four (the header counts as a row).
    for (const char* table : {"id;name;file;volume;category\r\n", "id;name;file;volume\r\n1;a;fx/a.wav;1.0\r\n"}) {
        SCOPED_TRACE(table);
        // Each pass overwrites the same table file before loading it.
        m_dir.Write("data/sound/sound.csv", std::string(table));
        sounds->Load(L"sound.csv");
        EXPECT_TRUE(sounds->ListDefinitions().empty());
        // With no definitions every id is unknown, and Play answers -1 instead of a channel.
        EXPECT_EQ(sounds->Play(0, 0, 1), -1);
    }
    // No table at all: nothing, and nothing plays.
    sounds->Load(L"missing.csv");
    // A table that does not exist loads nothing either.
    EXPECT_TRUE(sounds->ListDefinitions().empty());
}

TEST_F(SoundManagerTest, BadRowsAreLoggedAndNeverStopTheLoad)
{
    WriteWave("fx/a.wav", 0.5);
    WriteWave("fx/b.wav", 0.25);
    m_dir.Write("data/sound/fx/text.wav", std::string("this is not a sound file"));
    WriteTable("1;first;fx/a.wav;0.5;menu;0;0\r\n"
               ";;;\r\n"                              // no cells
               "2;short\r\n"                          // no file, volume or category
               "3;odd;fx/a.wav;0.5;nonsense;0;0\r\n"  // unknown category
               "4;caps;fx/a.wav;0.5;AMBIENT;0;0\r\n"
               "5;loud;fx/a.wav;1.7;combat;0;0\r\n"
               "6;missing;fx/none.wav;1.0;menu;0;0\r\n"
               "7;text;fx/text.wav;1.0;menu;0;0\r\n"
               "8;folder;fx;1.0;menu;0;0\r\n"
               "1;second;fx/b.wav;1.0;char;TRUE;1;bells;low\r\n");  // id 1 again
    // Captures only what Load logs, so the count below covers the ten rows and nothing from the
    // writes above.
    LogCapture log;
    sounds->Load(L"sound.csv");

    // The empty and the short row, the category, the volume, three files and the second id 1.
    EXPECT_EQ(log.lines.size(), 8u);
    // Nine definitions from ten rows: only the row without cells is dropped; the short row, the
    // bad category, the loud volume and the unreadable files all stay, and the repeated id 1 gets
    // its own slot at index 8.
    const std::vector<SoundManager::Entry> defs = sounds->ListDefinitions();
    EXPECT_EQ(Ids(defs), (std::vector<int> {1, 2, 3, 4, 5, 6, 7, 8, 1}));
    // The unknown category falls back to 0, while the upper-case AMBIENT is accepted as 3.
    EXPECT_EQ(defs[2].category, 0);
    EXPECT_EQ(defs[3].category, 3);
    EXPECT_EQ(defs[8].group, "bells");
    EXPECT_EQ(defs[8].variant, "low");

    // The later row with id 1 is the one played; names keep their own rows.
    EXPECT_EQ(sounds->IdToIndex(1), 8);
    // Names resolve to row indices: first is index 0, even though id 1 now maps to index 8.
    EXPECT_EQ(sounds->FindByName("first"), 0);
    EXPECT_EQ(sounds->FindByName("nobody"), -1);
    // Only the second id-1 row is in group bells, so each of these third arguments finds it and
    // gives id 1.
    EXPECT_EQ(sounds->FindVariant("bells", "low", 0), 1);
    EXPECT_EQ(sounds->FindVariant("bells", "low", 1), 1);
    EXPECT_EQ(sounds->FindVariant("bells", "low", -1), 1);
    // No row has variant high, so even the random pick returns -1.
    EXPECT_EQ(sounds->FindVariant("bells", "high", -1), -1);

    // Sounds with a decoded file get a voice; the others run silently.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8})
        sounds->Play(0, 0, id);
    Frame();
    // Channel order follows play order; id 2 has no file, and ids 6, 7 and 8 name a missing file,
    // a text file and a folder, so those four channels run without a voice.
    const std::vector<bool> voiced {true, false, true, true, true, false, false, false};
    for (int channel = 0; channel < 8; ++channel)
        EXPECT_EQ(sounds->GetChannelVoice(channel) != nullptr, voiced[static_cast<std::size_t>(channel)]) << channel;
    // The clamped volume reaches the voice.
    EXPECT_FLOAT_EQ(sounds->GetChannelVoice(4)->GetVolume(), 1.0f);
    // Channel 0 played id 1, which IdToIndex sends to the later row with fx/b.wav, hence a quarter
    // second of frames rather than the half second of fx/a.wav.
    EXPECT_EQ(sounds->GetChannelVoice(0)->GetLength(), Frames(0.25));
}

TEST_F(SoundManagerTest, TheTableInTheSoundPackageComesBeforeTheLooseFile)
{
    WriteWave("a.wav", 0.5);
    WriteTable("2;loose;a.wav;1.0;menu;0;0\r\n");
    // The packed table has only five columns and id 1; the loose one has id 2, which must not
    // appear.
    const std::string packed = "id;name;file;volume;category\r\n1;packed;a.wav;1.0;menu\r\n";
    tools::PackageWriter package;
    ASSERT_TRUE(package.Add(L"sound.csv", std::vector<std::uint8_t>(packed.begin(), packed.end())));
    ASSERT_TRUE(package.Save(m_dir / "data/sound/sound.pkg"));
    sounds->Load(L"sound.csv");
    // Only id 1: once the package holds sound.csv, the loose table is not merged in.
    EXPECT_EQ(Ids(sounds->ListDefinitions()), std::vector<int> {1});
    ASSERT_EQ(sounds->Play(0, 0, 1), 0);
    Frame();
    EXPECT_NE(sounds->GetChannelVoice(0), nullptr);
}

TEST_F(SoundManagerTest, TwoPlaysOfOneSoundGiveTwoChannelsWithTwoVoices)
{
    WriteWave("a.wav", 1.0);
    WriteTable("1;a;a.wav;0.8;menu;0;0\r\n");
    sounds->Load(L"sound.csv");
    // Channels are numbered from 0 in the order Play hands them out.
    EXPECT_EQ(sounds->Play(0, 0, 1), 0);
    EXPECT_EQ(sounds->Play(0, 0, 1), 1);
    EXPECT_EQ(sounds->GetChannelVoice(0), nullptr);  // voices start at the next update step
    Frame();
    Sonvex::Sound* first = sounds->GetChannelVoice(0);
    Sonvex::Sound* second = sounds->GetChannelVoice(1);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_FLOAT_EQ(first->GetVolume(), 0.8f);
    // Each channel holds its own device sound, so the device counts two.
    EXPECT_EQ(MusicPlayer::GetDevice()->GetSoundCount(), 2);
    // Unknown and negative ids get no channel.
    EXPECT_EQ(sounds->Play(0, 0, 99), -1);
    EXPECT_EQ(sounds->Play(0, 0, -1), -1);
}

TEST_F(SoundManagerTest, AOneShotChannelEndsAfterItsVoiceStopsAndItsIndexIsReused)
{
    WriteWave("a.wav", 0.5);
    WriteTable("1;a;a.wav;1.0;menu;0;0\r\n");
    sounds->Load(L"sound.csv");
    ASSERT_EQ(sounds->Play(0, 0, 1), 0);
    Frame();
    Sonvex::Sound* voice = sounds->GetChannelVoice(0);
    ASSERT_NE(voice, nullptr);
    // 600 ms outlasts the half-second wave, so the voice has stopped on the device.
    ASSERT_TRUE(PlayOut(voice, 600));
    // The manager notices a stopped voice only in Update; until then the channel stays active.
    EXPECT_TRUE(sounds->IsChannelActive(0));
    sounds->Update();
    EXPECT_FALSE(sounds->IsChannelActive(0));
    EXPECT_TRUE(sounds->ListChannels().empty());

    // The freed index 0 is handed out again.
    EXPECT_EQ(sounds->Play(0, 0, 1), 0);
    Frame();
    EXPECT_EQ(sounds->GetChannelVoice(0), voice);  // the stopped voice of the pool is used again
    // The reused voice is rewound, and no new device sound is created.
    EXPECT_EQ(voice->GetPosition(), 0);
    EXPECT_EQ(MusicPlayer::GetDevice()->GetSoundCount(), 1);
}

TEST_F(SoundManagerTest, KeepRunningRestartsTheSoundFromItsStartAgainAndAgain)
{
    WriteWave("a.wav", 0.5);
    // Sixth column 0 (loop) and seventh column 1 (keep): the voice plays once per start, but the
    // channel starts it again.
    WriteTable("1;a;a.wav;1.0;menu;0;1\r\n");
    sounds->Load(L"sound.csv");
    ASSERT_EQ(sounds->Play(0, 0, 1), 0);
    Frame();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Sonvex::Sound* voice = sounds->GetChannelVoice(0);
        ASSERT_NE(voice, nullptr);
        ASSERT_TRUE(PlayOut(voice, 600));
        // One Update sees the stopped voice and restarts it, so the channel never becomes
        // inactive.
        sounds->Update();
        ASSERT_TRUE(sounds->IsChannelActive(0));
        Sonvex::Sound* restarted = sounds->GetChannelVoice(0);
        ASSERT_NE(restarted, nullptr);
        EXPECT_TRUE(restarted->IsPlaying());
        EXPECT_EQ(restarted->GetPosition(), 0);
    }
}

TEST_F(SoundManagerTest, ALoopingSoundKeepsPlaying)
{
    WriteWave("a.wav", 0.5);
    // Sixth column 1: the voice itself loops.
    WriteTable("1;a;a.wav;1.0;menu;1;0\r\n");
    sounds->Load(L"sound.csv");
    ASSERT_EQ(sounds->Play(0, 0, 1), 0);
    Frame();
    Sonvex::Sound* voice = sounds->GetChannelVoice(0);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->GetLoop());
    // Three lengths and a quarter later the voice is a quarter into its sound again.
    m_clock->AdvanceMillis(1625);
    // 1625 ms is 3.25 lengths of 500 ms, and a quarter of 0.5 s is Frames(0.125).
    EXPECT_TRUE(Eventually([voice] { return voice->GetPosition() == Frames(0.125); }));
    // Two more seconds of frames neither end a looping channel nor swap its voice.
    Frame(100);
    EXPECT_TRUE(sounds->IsChannelActive(0));
    EXPECT_EQ(sounds->GetChannelVoice(0), voice);
    EXPECT_TRUE(voice->IsPlaying());
}

TEST_F(SoundManagerTest, PausedVoicesResumeWhereTheirChannelsHaveGot)
{
    WriteWave("a.wav", 2.0);
    WriteTable("1;a;a.wav;0.5;menu;0;0\r\n");
    sounds->Load(L"sound.csv");
    ASSERT_EQ(sounds->Play(0, 0, 1), 0);
    Frame(50);  // one second
    Sonvex::Sound* voice = sounds->GetChannelVoice(0);
    ASSERT_NE(voice, nullptr);

    // PauseVoices detaches each voice from its channel but keeps the channel and its elapsed time;
    // the voice is stopped and silenced.
    sounds->PauseVoices();
    EXPECT_TRUE(sounds->IsChannelActive(0));
    EXPECT_EQ(sounds->GetChannelVoice(0), nullptr);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_FLOAT_EQ(voice->GetVolume(), 0.0f);

    sounds->Update();  // no time passes for the device
    Sonvex::Sound* resumed = sounds->GetChannelVoice(0);
    ASSERT_NE(resumed, nullptr);
    EXPECT_TRUE(resumed->IsPlaying());
    // The resumed voice is set to the channel's one second, within two frames, and gets back the
    // table volume 0.5.
    EXPECT_NEAR(resumed->GetPosition(), Frames(1.0), 2);
    EXPECT_FLOAT_EQ(resumed->GetVolume(), 0.5f);
}

TEST_F(SoundManagerTest, MuteRefusesNewSoundsAndFreezesTheRunningOnes)
{
    // A file that cannot be read: its channel runs silently for one second.
    WriteTable("1;a;none.wav;1.0;menu;0;0\r\n");
    sounds->Load(L"sound.csv");
    ASSERT_EQ(sounds->Play(0, 0, 1), 0);
    // 800 ms of the one silent second pass before mute.
    Frame(40);
    GameConfig::Instance().mute = true;
    EXPECT_EQ(sounds->Play(0, 0, 1), -1);
    // Two seconds under mute do not count for the channel, so it is still active.
    Frame(100);
    EXPECT_TRUE(sounds->IsChannelActive(0));

    GameConfig::Instance().mute = false;
    // After unmute, 800 + 180 = 980 ms is not yet over; two more frames reach 1020 ms and end the
    // channel.
    Frame(9);
    EXPECT_TRUE(sounds->IsChannelActive(0));
    Frame(2);
    EXPECT_FALSE(sounds->IsChannelActive(0));
}

TEST_F(SoundManagerTest, ChannelsGatherFrameTimeUntilFiveMilliseconds)
{
    WriteTable("1;a;none.wav;1.0;menu;0;0\r\n");
    sounds->Load(L"sound.csv");
    // An average frame of 1 ms: the channel moves on only every fifth update or so, by all the time gathered.
    for (int i = 0; i < 60; ++i)
        m_clock->AdvanceMillis(1), FrameTimer::Instance().Update();
    // Sixty 1 ms frames make the timer's average exactly 1 ms; the clock is not advanced again
    // below.
    ASSERT_NEAR(FrameTimer::Instance().GetAverage(), 0.001, 1e-9);
    ASSERT_EQ(sounds->Play(0, 0, 1), 0);
    // 995 updates gather 995 ms in 199 steps of 5 ms, short of the one second.
    for (int i = 0; i < 995; ++i)
        sounds->Update();
    EXPECT_TRUE(sounds->IsChannelActive(0));
    // Twenty more bring it to 1015 ms, past the end.
    for (int i = 0; i < 20; ++i)
        sounds->Update();
    EXPECT_FALSE(sounds->IsChannelActive(0));
}

TEST_F(SoundManagerTest, MasterVolumeIsClampedAndReachesTheVoicesAtTheNextStep)
{
    WriteWave("a.wav", 1.0);
    WriteTable("1;a;a.wav;0.5;menu;0;0\r\n");
    sounds->Load(L"sound.csv");
    sounds->Play(0, 0, 1);
    Frame();
    Sonvex::Sound* voice = sounds->GetChannelVoice(0);
    ASSERT_NE(voice, nullptr);
    // The master volume applies only at the next step: the voice keeps 0.5 until Frame, then gets
    // 0.5 × 0.5 = 0.25.
    sounds->SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(voice->GetVolume(), 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(voice->GetVolume(), 0.25f);
    // Out-of-range values are clamped into 0 to 1.
    sounds->SetMasterVolume(2.0f);
    EXPECT_FLOAT_EQ(sounds->GetMasterVolume(), 1.0f);
    sounds->SetMasterVolume(-1.0f);
    EXPECT_FLOAT_EQ(sounds->GetMasterVolume(), 0.0f);
}

TEST_F(SoundManagerTest, PositionalChannelsFadeWithDistanceAndStayWithinPanLimits)
{
    WriteWave("a.wav", 1.0);
    WriteTable("1;a;a.wav;1.0;menu;0;0\r\n");
    sounds->Load(L"sound.csv");
    // In these cases the squared fade distance is 400 × width / 1024, that is 400, 500 and 625,
    // and the gain is one minus the squared distance from (0, 0) over it.
    struct Case {
        int width;
        float x, y;
        float gain;
    } cases[] = {
        {1024, 10, 0, 0.75f},   // 1 - 100 / 400
        {1280, 10, 0, 0.8f},    // 1 - 100 / 500
        {1600, 0, 15, 0.64f},   // 1 - 225 / 625
        {1024, -30, 0, 0.0f},   // beyond the fade distance: no voice
        {1024, 0.5f, 0.5f, 1},  // truncates to (0, 0): not positional
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
        GameConfig::Instance().SetResolution(c.width, 768);
        const int channel = sounds->Play(c.x, c.y, 1);
        Frame();
        Sonvex::Sound* voice = sounds->GetChannelVoice(channel);
        if (c.gain == 0.0f) {
            // Beyond the fade distance the channel gets no voice at all.
            EXPECT_EQ(voice, nullptr);
        } else {
            ASSERT_NE(voice, nullptr);
            EXPECT_NEAR(voice->GetVolume(), c.gain, 1e-5);
            EXPECT_GE(voice->GetPan(), -1.0f);
            EXPECT_LE(voice->GetPan(), 1.0f);
        }
        // StopAt ends the channel at that position, so each case starts with no channel left from
        // the one before.
        sounds->StopAt(c.x, c.y);
        EXPECT_FALSE(sounds->IsChannelActive(channel));
    }
    // Left of the listener pans left, right of it right.
    sounds->SetListener(100, 100);
    const int left = sounds->Play(90, 100, 1);
    const int right = sounds->Play(110, 100, 1);
    Frame();
    EXPECT_LT(sounds->GetChannelVoice(left)->GetPan(), 0.0f);
    EXPECT_GT(sounds->GetChannelVoice(right)->GetPan(), 0.0f);
    // The fractional coordinates still match the channel at (110, 100).
    EXPECT_TRUE(sounds->IsPlayingAt(110.7f, 100.2f));
    // The position is moved by the offset, not set: 110 - 20 = 90, so (110, 100) no longer has a
    // channel.
    sounds->SetChannelPosition(-20, 0, right);
    EXPECT_FLOAT_EQ(sounds->GetChannelX(right), 90.0f);
    EXPECT_FALSE(sounds->IsPlayingAt(110, 100));
}

TEST_F(SoundManagerTest, UnloadByCategoryFreesItsChannelsAndDefinitionsForReuse)
{
    WriteWave("a.wav", 1.0);
    WriteTable("1;menu;a.wav;1.0;menu;0;0\r\n"
               "2;char;a.wav;1.0;char;0;0\r\n"
               "3;combat;a.wav;1.0;combat;0;0\r\n");
    sounds->Load(L"sound.csv");
    sounds->Play(0, 0, 1);
    const int charChannel = sounds->Play(0, 0, 2);
    Frame();
    // One device sound each for ids 1 and 2; id 3 was never played.
    ASSERT_EQ(MusicPlayer::GetDevice()->GetSoundCount(), 2);

    sounds->Unload(1);  // "char" only
    EXPECT_FALSE(sounds->IsChannelActive(charChannel));
    EXPECT_EQ(Ids(sounds->ListDefinitions()), (std::vector<int> {1, 3}));
    // The unloaded id is unknown now, and its device sound is gone too.
    EXPECT_EQ(sounds->Play(0, 0, 2), -1);
    EXPECT_EQ(MusicPlayer::GetDevice()->GetSoundCount(), 1);

    // The next row loaded takes the freed slot.
    WriteTable("4;again;a.wav;1.0;ruf;0;0\r\n");
    // Load adds to what is already there; the new row fills the slot freed at index 1 instead of
    // going after id 3.
    sounds->Load(L"sound.csv");
    EXPECT_EQ(sounds->IdToIndex(4), 1);

    // Unload(0) leaves nothing behind, not only the menu row: definitions, channels and device
    // sounds all go.
    sounds->Unload(0);
    EXPECT_TRUE(sounds->ListDefinitions().empty());
    EXPECT_TRUE(sounds->ListChannels().empty());
    EXPECT_EQ(MusicPlayer::GetDevice()->GetSoundCount(), 0);
}

TEST_F(SoundManagerTest, ReleasedVoicesLeaveTheDeviceAndTheChannelsRunOnSilently)
{
    WriteWave("a.wav", 1.0);
    WriteTable("1;a;a.wav;1.0;menu;0;0\r\n");
    sounds->Load(L"sound.csv");
    sounds->Play(0, 0, 1);
    sounds->Play(0, 0, 1);
    Frame();
    ASSERT_EQ(MusicPlayer::GetDevice()->GetSoundCount(), 2);
    // Voices leave the device, but both channels stay in the list.
    sounds->ReleaseVoices();
    EXPECT_EQ(MusicPlayer::GetDevice()->GetSoundCount(), 0);
    EXPECT_EQ(sounds->ListChannels().size(), 2u);
}

TEST_F(SoundManagerTest, PlayWithValueAndVariantsByGroup)
{
    WriteWave("a.wav", 1.0);
    WriteTable("1;a;a.wav;1.0;menu;0;0;steps;soft\r\n"
               "2;b;a.wav;1.0;menu;0;0;steps;soft\r\n"
               "3;c;a.wav;1.0;menu;0;0;steps;hard\r\n");
    sounds->Load(L"sound.csv");
    // Two soft rows, ids 1 and 2: 0 and 2 both give id 2, 3 gives -1, and -1 picks one of the two
    // at random.
    EXPECT_EQ(sounds->FindVariant("steps", "soft", 0), 2);
    EXPECT_EQ(sounds->FindVariant("steps", "soft", 2), 2);
    EXPECT_EQ(sounds->FindVariant("steps", "soft", 3), -1);
    for (int i = 0; i < 20; ++i) {
        const int id = sounds->FindVariant("steps", "soft", -1);
        EXPECT_TRUE(id == 1 || id == 2) << id;
    }
    // Only id 3 is hard, so the variant play uses it.
    const int channel = sounds->PlayVariant(0, 0, "steps", "hard");
    ASSERT_GE(channel, 0);
    EXPECT_EQ(sounds->ListChannels()[0].id, 3);

    // The value and position are stored on the channel; ListChannels lists channels in order, the
    // hard play first.
    const int valued = sounds->PlayWithValue(5, 6, 1, 42);
    const auto channels = sounds->ListChannels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[1].index, valued);
    EXPECT_EQ(channels[1].value, 42);
    EXPECT_FLOAT_EQ(channels[1].x, 5.0f);
    EXPECT_FLOAT_EQ(channels[1].y, 6.0f);
}

// A device whose voices only record what they are asked to do, in order.
class RecordingVoice : public Sonvex::Sound {
public:
    // Writes into the vector it is given, which must outlive the voice; here that is g_voiceCalls.
    explicit RecordingVoice(std::vector<std::string>& calls)
        : m_calls(calls)
    {
    }
    // Comma operator: the call is recorded before the playing flag changes.
    void Play() override { Record("play"), m_playing = true; }
    void Stop() override { Record("stop"), m_playing = false; }
    bool IsPlaying() override { return m_playing; }
    void Rewind() override { Record("rewind"); }
    // Records the flag asked for, but GetLoop below always answers false.
    bool SetLoop(bool loop) override { return Record(loop ? "loop on" : "loop off"), true; }
    bool GetLoop() override { return false; }
    void SetVolume(float) override { Record("volume"); }
    float GetVolume() override { return 0.0f; }
    void SetPan(float) override { Record("pan"); }
    float GetPan() override { return 0.0f; }
    void SetPitch(float) override { }
    float GetPitch() override { return 1.0f; }
    bool IsSeekable() override { return true; }
    int GetLength() override { return 1000; }
    bool SetPosition(int) override { return Record("position"), true; }
    int GetPosition() override { return 0; }

private:
    void Record(const std::string& call) { m_calls.push_back(call); }
    std::vector<std::string>& m_calls;
    bool m_playing = false;
};

// Global because the factory and device build voices with no link to the test; the test clears it
// before the frames it checks.
std::vector<std::string> g_voiceCalls;

class RecordingDevice : public Sonvex::AudioDevice {
public:
    // Mixes nothing; each call only waits 5 ms.
    void Update() override { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }
    // Voices from raw buffers are refused; only voices made from an audio source record.
    Sonvex::Sound* CreateSound(const void*, int, int, int, const Sonvex::SampleFormat&) override { return nullptr; }
    Sonvex::Sound* CreateSound(Sonvex::AudioSource*) override { return new RecordingVoice(g_voiceCalls); }
    const wchar_t* GetName() override { return L"recorder"; }
    // Reports no sounds, so the recording test does not check device counts.
    int GetSoundCount() override { return 0; }
};

class RecordingDeviceFactory : public Sonvex::AudioDeviceFactory {
public:
    const wchar_t* GetVersion() override { return L"1"; }
    const wchar_t* GetDescription() override { return L"Recorder"; }
    const wchar_t* GetName() override { return L"recorder"; }
    // Opens a new recorder whatever name is asked for.
    Sonvex::AudioDevice* Open(const wchar_t*) override { return new RecordingDevice; }
};

TEST_F(SoundManagerTest, AVoiceGetsItsLoopFlagBeforeItsPosition)
{
    // A function-local static, so the factory is registered once per process even if the test runs
    // again.
    static const bool registered = svRegisterAudioDevice(new RecordingDeviceFactory);
    ASSERT_TRUE(registered);
    // Closes the fixture's device first, so opening by name picks the recorder.
    MusicPlayer::Release();
    ASSERT_TRUE(MusicPlayer::OpenDevice(L"recorder", nullptr));
    WriteWave("a.wav", 1.0);
    WriteTable("1;a;a.wav;1.0;menu;1;0\r\n");
    sounds->Load(L"sound.csv");
    sounds->Play(0, 0, 1);
    // Cleared after Play, which creates no voice, so all recorded calls come from the updates
    // below.
    g_voiceCalls.clear();
    Frame(25);  // half a second
    sounds->PauseVoices();
    sounds->Update();
    // Started, then paused, then resumed: the loop flag comes before the position each time.
    const std::vector<std::string> started {"loop on", "position", "volume", "pan", "play"};
    const std::vector<std::string> resumed {
        "volume", "stop", "rewind", "loop on", "position", "volume", "pan", "play", "volume", "pan"};
    // Calls between the first five and the last ten are not compared, so only a lower bound on the
    // count is required.
    ASSERT_GE(g_voiceCalls.size(), started.size() + resumed.size());
    EXPECT_EQ(std::vector<std::string>(g_voiceCalls.begin(), g_voiceCalls.begin() + 5), started);
    // The last ten: the pause silences and stops the voice, then the resume rewinds it, sets the
    // loop before the position, starts it, and sets volume and pan once more.
    EXPECT_EQ(std::vector<std::string>(g_voiceCalls.end() - 10, g_voiceCalls.end()), resumed);
}

}  // namespace
