// The game's audio path to a real SDL audio device: the device opened as the game opens it (no name, no options)
// and a music file played through the music player end up, sample for sample, in the file SDL's disk driver
// writes.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/audio/music_player.h"
#include "app/files/file_manager.h"
#include "plat/folders.h"
#include "temp_folder.h"
#include "wave_file.h"

namespace {

constexpr int kToneFrames = 11025;

// A stereo tone that never repeats within its length.
std::vector<std::int16_t> Tone()
{
    std::vector<std::int16_t> samples;
    for (int i = 0; i < kToneFrames; ++i) {
        samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(i * 7 + 3)));
        samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(-(i * 5 + 1))));
    }
    return samples;
}

std::vector<std::int16_t> ReadSamples(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

std::size_t FirstSound(const std::vector<std::int16_t>& samples)
{
    std::size_t start = 0;
    while (start < samples.size() && samples[start] == 0)
        ++start;
    return start;
}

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
    for (int wait = 0; wait < 2000; ++wait) {
        const std::vector<std::int16_t> written = ReadSamples(output);
        const std::size_t start = FirstSound(written);
        if (start < written.size() && written.size() >= start + tone.size() + 16384)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    MusicPlayer::Release();
    cFileManager::Instance().RemoveSearchPath(L"data");
    plat::ChangeFolder(oldFolder);

    const std::vector<std::int16_t> written = ReadSamples(output);
    const std::size_t start = FirstSound(written);
    ASSERT_EQ(start % 2, 0u);
    ASSERT_GE(written.size(), start + tone.size());
    EXPECT_TRUE(std::equal(tone.begin(), tone.end(), written.begin() + static_cast<std::ptrdiff_t>(start)));
}

}  // namespace
