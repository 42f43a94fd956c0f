// The shipped menu music through the game's music player to a real SDL audio device: SDL's disk driver
// writes what the device is fed to a file, where the tune must arrive as sound rather than silence.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/audio/music_player.h"
#include "disk_audio.h"
#include "plat/folders.h"
#include "temp_folder.h"

namespace {

using testsupport::ReadSamples;

// Samples above about -30 dB: the tune, not silence or noise.
std::size_t Audible(const std::vector<std::int16_t>& samples)
{
    return static_cast<std::size_t>(std::count_if(
        samples.begin(), samples.end(), [](std::int16_t sample) { return std::abs(static_cast<int>(sample)) > 1000; }));
}

TEST(ShippedMusicOutput, TheMenuMusicReachesTheSoundCard)
{
    testsupport::TempFolder folder;
    const std::string file = folder / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    const std::string oldFolder = plat::CurrentFolder();
    ASSERT_TRUE(plat::ChangeFolder(VELMORA_PROGRAM_FOLDER));

    // As the game starts: the first device that opens, then the music by its file name.
    ASSERT_TRUE(MusicPlayer::OpenDevice(nullptr, nullptr));
    EXPECT_STREQ(MusicPlayer::GetDevice()->GetName(), L"directsound");
    ASSERT_TRUE(MusicPlayer::Play(L"data/sound/music/comic1.ogg"));
    // A moment of it: a quarter of a second of stereo output at 44.1 kHz is about 22000 samples.
    constexpr std::size_t kWanted = 22050;
    for (int wait = 0; wait < 250 && Audible(ReadSamples(file)) < kWanted; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(MusicPlayer::IsPlaying());
    MusicPlayer::Release();
    plat::ChangeFolder(oldFolder);

    EXPECT_GE(Audible(ReadSamples(file)), kWanted);
}

}  // namespace
