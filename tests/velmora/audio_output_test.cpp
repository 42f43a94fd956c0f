// The game's audio path to a real SDL audio device: the device opened as the game opens it (no name, no options)
// and a music file played through the music player end up, sample for sample, in the file SDL's disk driver
// writes.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/audio/music_player.h"
#include "app/files/file_manager.h"
#include "disk_audio.h"
#include "plat/folders.h"
#include "temp_folder.h"
#include "wave_file.h"

namespace {

using testsupport::HoldsTone;
using testsupport::HoldsToneAndMore;
using testsupport::ReadSamples;
using testsupport::Tone;

TEST(GameAudioOutput, MusicReachesTheSoundCardSampleForSample)
{
    testsupport::TempFolder dir;
    const std::string output = dir / "sdlaudio.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    const std::vector<std::int16_t> tone = Tone();
    dir.Write("data/sound/music/tone.wav", testsupport::Pcm16Wave(tone, 2, 44100));
    const std::string oldFolder = plat::CurrentFolder();
    plat::ChangeFolder(dir.Path());
    cFileManager::Instance().AddSearchPath(L"data");

    ASSERT_TRUE(MusicPlayer::OpenDevice(nullptr, nullptr));
    EXPECT_STREQ(MusicPlayer::GetDevice()->GetName(), L"directsound");
    ASSERT_TRUE(MusicPlayer::Play(L"data/sound/music/tone.wav"));
    for (int wait = 0; wait < 2000 && MusicPlayer::IsPlaying(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(MusicPlayer::IsPlaying());
    // Wait for the file to hold the whole tone and a little more, which also clears its write buffer.
    for (int wait = 0; wait < 2000 && !HoldsToneAndMore(ReadSamples(output), tone.size()); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    MusicPlayer::Release();
    cFileManager::Instance().RemoveSearchPath(L"data");
    plat::ChangeFolder(oldFolder);

    EXPECT_TRUE(HoldsTone(ReadSamples(output), tone));
}

}  // namespace
