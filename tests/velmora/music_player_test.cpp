// The music player on the null device, OpenSound, and the audio stream over game files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/audio/file_stream_wrapper.h"
#include "audio_fixture.h"
#include "log_capture.h"
#include "model/game_data.h"
#include "model/game_data_hooks.h"
#include "owned_memory_file.h"
#include "package_writer.h"
#include "plat/text.h"
#include "sonvexu/functions.h"

namespace {

using Sonvex::Ptr;

// Each test writes a fresh wave file through the audio fixture and drives the MusicPlayer's static
// interface, checking what it returns and what it logs.
class MusicPlayerTest : public AudioFixture {
protected:
    // Every test writes the same name, music/tune.wav; WriteWave's UTF-8 path is widened because
    // MusicPlayer::Play and OpenSound take wide strings.
    std::wstring WriteMusic(double seconds) const { return plat::Utf8ToWide(WriteWave("music/tune.wav", seconds)); }
};

TEST_F(MusicPlayerTest, AFileThatCannotBeOpenedLeavesNoMusic)
{
    const std::wstring tune = WriteMusic(1.0);
    // A first Play that succeeds lets the next check show that a failed Play also drops the music
    // already loaded.
    ASSERT_TRUE(MusicPlayer::Play(tune.c_str()));
    // The old music goes even though the new one fails.
    EXPECT_FALSE(MusicPlayer::Play(L"data/sound/music/none.ogg"));
    EXPECT_FALSE(MusicPlayer::GetMusic());
    // With no music left, an empty or null name has nothing to restart, every setter returns false
    // and the getters read 0.
    EXPECT_FALSE(MusicPlayer::Play(L""));
    EXPECT_FALSE(MusicPlayer::Play(nullptr));
    EXPECT_FALSE(MusicPlayer::Stop());
    EXPECT_FALSE(MusicPlayer::SetVolume(0.5f));
    EXPECT_FALSE(MusicPlayer::SetPan(0.5f));
    EXPECT_FALSE(MusicPlayer::IsPlaying());
    EXPECT_EQ(MusicPlayer::GetVolume(), 0.0f);
    EXPECT_EQ(MusicPlayer::GetPan(), 0.0f);

    // Without a device nothing opens.
    MusicPlayer::Release();
    // Release drops the device, so even the file that played above no longer opens, and OpenSound
    // with a null device gives null.
    EXPECT_FALSE(MusicPlayer::GetDevice());
    EXPECT_FALSE(MusicPlayer::Play(tune.c_str()));
    EXPECT_EQ(OpenSound(nullptr, tune.c_str(), false, Sonvex::AudioType::Detect), nullptr);
}

TEST_F(MusicPlayerTest, MusicThatIsThereButGivesNoSoundIsNamedInOneWarning)
{
    // Three files that exist but give no sound: bytes that begin with the Ogg signature "OggS"
    // followed by 4000 filler bytes, a wave cut to its 44 header bytes, and an empty file.
    std::vector<std::uint8_t> wave = testsupport::Pcm16Wave(std::vector<std::int16_t>(800, 1000), 1, kRate);
    std::vector<std::uint8_t> junkOgg = {'O', 'g', 'g', 'S'};
    for (int i = 0; i < 4000; ++i)
        junkOgg.push_back(static_cast<std::uint8_t>(i * 97 + 13));
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"music/junk.ogg", junkOgg},
        {"music/cut.wav", std::vector<std::uint8_t>(wave.begin(), wave.begin() + 44)},  // the header alone
        {"music/empty.ogg", {}},
    };
    for (const auto& c : cases) {
        // m_dir.Write puts the bytes under data/sound/ and returns the full path, which is widened
        // for the player.
        const std::wstring path = plat::Utf8ToWide(m_dir.Write(std::string("data/sound/") + c.name, c.bytes));
        // Played at once, and decoded aside as the title's music is.
        for (const bool aside : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (aside ? " aside" : " at once"));
            // A fresh capture on each pass, so the check that exactly one warning names the path
            // counts only that pass's lines.
            LogCapture log;
            if (aside) {
                MusicPlayer::PlayWhenDecoded(path.c_str());
                // Each poll runs a frame so the player takes up the decoder's outcome; polling
                // stops at the first logged line, and the further Update must not add a second
                // warning.
                ASSERT_TRUE(Eventually([&log] {
                    MusicPlayer::Update();
                    return !log.lines.empty();
                }));
                MusicPlayer::Update();
            } else {
                EXPECT_FALSE(MusicPlayer::Play(path.c_str()));
            }
            EXPECT_FALSE(MusicPlayer::GetMusic());
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.levels[0], cLog::Level::Warning);
            EXPECT_NE(log.lines[0].find(path), std::wstring::npos);
        }
    }
    // A missing file is not a damaged one, and without a device nothing could play.
    const std::wstring junk = plat::Utf8ToWide(m_dir.Path() + "/data/sound/music/junk.ogg");
    // The missing file fails without a log line; after Release the damaged file logs nothing
    // either, since nothing is opened without a device.
    LogCapture log;
    EXPECT_FALSE(MusicPlayer::Play(L"data/sound/music/none.ogg"));
    MusicPlayer::Release();
    EXPECT_FALSE(MusicPlayer::Play(junk.c_str()));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(MusicPlayerTest, StopThenPlayWithoutANameStartsTheSameMusicFromItsStart)
{
    const std::wstring tune = WriteMusic(2.0);
    ASSERT_TRUE(MusicPlayer::Play(tune.c_str()));
    // The raw pointer is kept only to check that replaying without a name reuses the same sound
    // object.
    Sonvex::Sound* music = MusicPlayer::GetMusic().Get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(MusicPlayer::IsPlaying());
    // The fixture's clock moves on 500 ms; the test then waits until the sound's position reaches
    // Frames(0.5).
    m_clock->AdvanceMillis(500);
    ASSERT_TRUE(Eventually([music] { return music->GetPosition() == Frames(0.5); }));

    // Stop rewinds the sound to 0, and Play with an empty name restarts that same sound, not a new
    // one.
    EXPECT_TRUE(MusicPlayer::Stop());
    EXPECT_FALSE(MusicPlayer::IsPlaying());
    EXPECT_EQ(music->GetPosition(), 0);
    EXPECT_TRUE(MusicPlayer::Play(L""));
    EXPECT_EQ(MusicPlayer::GetMusic().Get(), music);
    EXPECT_TRUE(MusicPlayer::IsPlaying());
    EXPECT_EQ(music->GetPosition(), 0);
}

TEST_F(MusicPlayerTest, MusicDecodedAsideStartsAtTheFrameAfterItsDecodingWithWhatWasAskedMeanwhile)
{
    const std::wstring tune = WriteMusic(1.0);
    // Runs one frame and reports whether the decoded music has been installed yet.
    auto started = [] {
        MusicPlayer::Update();
        return static_cast<bool>(MusicPlayer::GetMusic());
    };
    struct Case {
        const char* what;
        bool stopped;  // stopped while it waits, as leaving the title does
    } cases[] = {{"plays", false}, {"stopped", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // PlayWhenDecoded returns true before any music exists; the 1.5 volume already reads back
        // as 1.0, and the later 0.25 volume, the -0.5 pan and a Stop are all applied once the
        // music arrives.
        ASSERT_TRUE(MusicPlayer::PlayWhenDecoded(tune.c_str()));
        EXPECT_TRUE(MusicPlayer::SetVolume(1.5f));
        EXPECT_FLOAT_EQ(MusicPlayer::GetVolume(), 1.0f);
        EXPECT_TRUE(MusicPlayer::SetVolume(0.25f));
        EXPECT_TRUE(MusicPlayer::SetPan(-0.5f));
        if (c.stopped) {
            EXPECT_TRUE(MusicPlayer::Stop());
        }
        ASSERT_TRUE(Eventually(started));
        Sonvex::Sound* music = MusicPlayer::GetMusic().Get();
        // The decoded music is the whole one-second file.
        EXPECT_EQ(music->GetLength(), Frames(1.0));
        EXPECT_FLOAT_EQ(music->GetVolume(), 0.25f);
        EXPECT_FLOAT_EQ(music->GetPan(), -0.5f);
        EXPECT_EQ(MusicPlayer::IsPlaying(), !c.stopped);
        // Nothing more waits: later frames leave the music as it is.
        MusicPlayer::Update();
        EXPECT_EQ(MusicPlayer::GetMusic().Get(), music);
    }
    // A file that cannot be opened leaves no music, and the old one goes.
    EXPECT_FALSE(MusicPlayer::PlayWhenDecoded(L"data/sound/music/none.ogg"));
    EXPECT_FALSE(MusicPlayer::GetMusic());
    // The failed PlayWhenDecoded left nothing for an empty name to restart.
    EXPECT_FALSE(MusicPlayer::Play(L""));
    // Music still waiting when it is replaced or released never starts.
    ASSERT_TRUE(MusicPlayer::PlayWhenDecoded(tune.c_str()));
    // Release comes before the decoding is taken up, so the following Update installs nothing.
    MusicPlayer::Release();
    MusicPlayer::Update();
    EXPECT_FALSE(MusicPlayer::GetMusic());
}

// Volume is clamped to 0..1 and pan to -1..1: -0.2 gives volume 0 but pan -0.2, and -3 gives
// volume 0 and pan -1.
TEST_F(MusicPlayerTest, VolumeAndPanAreClamped)
{
    const std::wstring tune = WriteMusic(1.0);
    ASSERT_TRUE(MusicPlayer::Play(tune.c_str()));
    const struct {
        float asked, volume, pan;
    } cases[] = {{1.5f, 1.0f, 1.0f}, {-0.2f, 0.0f, -0.2f}, {0.4f, 0.4f, 0.4f}, {-3.0f, 0.0f, -1.0f}};
    for (const auto& c : cases) {
        EXPECT_TRUE(MusicPlayer::SetVolume(c.asked));
        EXPECT_FLOAT_EQ(MusicPlayer::GetVolume(), c.volume) << c.asked;
        EXPECT_TRUE(MusicPlayer::SetPan(c.asked));
        EXPECT_FLOAT_EQ(MusicPlayer::GetPan(), c.pan) << c.asked;
    }
}

TEST_F(MusicPlayerTest, PausingTheGameStopsTheMusic)
{
    const std::wstring tune = WriteMusic(1.0);
    ASSERT_TRUE(MusicPlayer::Play(tune.c_str()));
    GameData data;
    // PauseAudio, reached through the hooks on a new GameData, stops the music player.
    GameDataHooks(data).PauseAudio();
    EXPECT_FALSE(MusicPlayer::IsPlaying());
}

TEST_F(MusicPlayerTest, OpenSoundDecodesOrStreams)
{
    const std::wstring tune = WriteMusic(0.5);
    // Decoded whole and streamed, the sound reports the same half-second length.
    for (bool stream : {false, true}) {
        Ptr<Sonvex::Sound> sound
            = OpenSound(MusicPlayer::GetDevice().Get(), tune.c_str(), stream, Sonvex::AudioType::Detect);
        ASSERT_TRUE(sound) << stream;
        EXPECT_EQ(sound->GetLength(), Frames(0.5));
    }
    // A name that does not open gives null and no sound.
    EXPECT_EQ(OpenSound(MusicPlayer::GetDevice().Get(), L"none.wav", false, Sonvex::AudioType::Detect), nullptr);
}

using FileStreamWrapperTest = AudioFixture;

TEST_F(FileStreamWrapperTest, ReadsSeeksAndTellsThroughTheFile)
{
    // Create gives null for a null file and for an empty one.
    EXPECT_EQ(Sonvex::cFileStreamWrapper::Create(nullptr, false), nullptr);
    EXPECT_EQ(Sonvex::cFileStreamWrapper::Create(new OwnedMemoryFile({}), true), nullptr);

    Ptr<Sonvex::InFileStream> stream
        = Sonvex::cFileStreamWrapper::Create(new OwnedMemoryFile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), true);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->GetSize(), 10);
    // Trace: reading 3 leaves position 3 with bytes[2] = 3, and a null buffer skips 2 to position
    // 5; Seek(-2, End) goes to 8, so asking for 8 bytes returns only 9 and 10, and both reads at
    // the end return 0.
    unsigned char bytes[8] = {};
    EXPECT_EQ(stream->Read(bytes, 3), 3);
    EXPECT_EQ(bytes[2], 3);
    EXPECT_EQ(stream->Read(nullptr, 2), 2);  // skipped
    EXPECT_EQ(stream->Tell(), 5);
    EXPECT_EQ(stream->Read(bytes, 0), 0);
    EXPECT_TRUE(stream->Seek(-2, Sonvex::SeekOrigin::End));
    EXPECT_EQ(stream->Read(bytes, 8), 2);
    EXPECT_EQ(bytes[1], 10);
    EXPECT_EQ(stream->Read(bytes, 8), 0);
    EXPECT_EQ(stream->Read(nullptr, 8), 0);
    EXPECT_TRUE(stream->Seek(1, Sonvex::SeekOrigin::Begin));
    EXPECT_TRUE(stream->Seek(2, Sonvex::SeekOrigin::Current));
    EXPECT_EQ(stream->Tell(), 3);
    // An origin outside the enumeration fails and leaves the position at 3, where Seek(1, Begin)
    // then Seek(2, Current) had put it.
    EXPECT_FALSE(stream->Seek(0, static_cast<Sonvex::SeekOrigin>(7)));
    EXPECT_EQ(stream->Tell(), 3);
}

TEST_F(FileStreamWrapperTest, TheDecodersReadAPackageMemberAndTheStreamGivesItBack)
{
    // The written wave becomes member a.wav of a package saved as sounds.pkg.
    const std::string wave = WriteWave("a.wav", 0.25);
    tools::PackageWriter package;
    ASSERT_TRUE(package.Add(L"a.wav", m_dir.Read("data/sound/a.wav")));
    ASSERT_TRUE(package.Save(m_dir / "sounds.pkg"));
    const std::wstring packageName = plat::Utf8ToWide(m_dir / "sounds.pkg");
    {
        // While the stream and the decoder's source exist the package's use count is 1; after the
        // block ends it is back to 0.
        Ptr<Sonvex::InFileStream> stream
            = Sonvex::cFileStreamWrapper::Create(cFileManager::Instance().Open(packageName, L"a.wav"), true);
        ASSERT_TRUE(stream);
        EXPECT_EQ(cFileManager::Instance().PackageUseCount(packageName), 1);
        // The format is detected from the member's bytes read through the stream, and the length
        // matches the 0.25 s file.
        Ptr<Sonvex::AudioSource> source = svOpenAudioSourceFrom(stream.Get(), Sonvex::AudioType::Detect);
        ASSERT_TRUE(source);
        EXPECT_EQ(source->GetLength(), Frames(0.25));
    }
    EXPECT_EQ(cFileManager::Instance().PackageUseCount(packageName), 0);
}

}  // namespace
