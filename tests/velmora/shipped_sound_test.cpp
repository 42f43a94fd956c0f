// The sound set the game ships (data/sound in the program folder): its table through the real sound
// manager on the null device, every effect and the menu music through the audio library's decoders.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/audio/sound_manager.h"
#include "app/files/csv_table.h"
#include "audio_fixture.h"
#include "log_capture.h"
#include "plat/folders.h"
#include "plat/text.h"
#include "sonvexu/functions.h"

namespace {

using Sonvex::Ptr;

// The ids the screens play, and the script sounds listed in tools/sound/SOUNDS.md.
const std::set<int> kGameIds {6, 7, 9, 13, 23};
const std::set<int> kScriptIds {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110};

struct Decoded {
    int channels = 0;
    int rate = 0;
    Sonvex::SampleFormat format = Sonvex::SampleFormat::Bits8;
    std::vector<std::int16_t> samples;  // interleaved; only for 16-bit sources
};

// The whole file through the library's decoder of that type; nullopt when it does not open.
std::optional<Decoded> Decode(const std::string& path, Sonvex::AudioType type)
{
    Ptr<Sonvex::AudioSource> source = svOpenAudioSource(plat::Utf8ToWide(path).c_str(), type);
    if (!source)
        return std::nullopt;
    Decoded decoded;
    source->GetFormat(decoded.channels, decoded.rate, decoded.format);
    if (decoded.format != Sonvex::SampleFormat::Bits16 || decoded.channels < 1)
        return decoded;
    std::vector<std::int16_t> block(static_cast<std::size_t>(4096 * decoded.channels));
    int frames = 0;
    while ((frames = source->Read(block.data(), 4096)) > 0)
        decoded.samples.insert(decoded.samples.end(), block.begin(), block.begin() + frames * decoded.channels);
    return decoded;
}

int Peak(const std::vector<std::int16_t>& samples)
{
    int peak = 0;
    for (std::int16_t sample : samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

class ShippedSoundTest : public AudioFixture {
protected:
    // The program folder of this build, where the build copies the data set.
    void SetUp() override { ASSERT_TRUE(plat::ChangeFolder(VELMORA_PROGRAM_FOLDER)); }

    // The file column of the table as the game reads it: the member of the sound package, header skipped.
    static std::vector<std::string> TableFiles()
    {
        CsvTable<char> table;
        table.SetSkipFirstRow(true);
        std::vector<std::string> files;
        if (!table.Open(L"data/sound/sound.pkg", L"sound.csv"))
            return files;
        do
            files.push_back(table.GetCell(2));
        while (table.NextRow());
        return files;
    }
};

TEST_F(ShippedSoundTest, TheTableLoadsWithoutAWarningAndEveryIdPlays)
{
    SoundManager sounds;
    {
        LogCapture log;
        sounds.Load(L"sound.csv");
        EXPECT_TRUE(log.lines.empty()) << plat::WideToUtf8(log.lines.front());
    }
    std::set<int> ids;
    std::set<std::string> names;
    for (const SoundManager::Entry& def : sounds.ListDefinitions()) {
        EXPECT_TRUE(ids.insert(def.id).second) << "id " << def.id << " twice";
        EXPECT_TRUE(names.insert(def.name).second) << def.name << " twice";
        EXPECT_EQ(def.category, 0) << def.id;  // menu
        EXPECT_TRUE(def.group.empty() && def.variant.empty()) << def.id;
    }
    std::set<int> expected = kGameIds;
    expected.insert(kScriptIds.begin(), kScriptIds.end());
    EXPECT_EQ(ids, expected);

    std::vector<int> channels;
    for (int id : ids)
        channels.push_back(sounds.Play(0, 0, id));
    m_clock->AdvanceMillis(20);
    sounds.Update();
    int n = 0;
    for (int id : ids) {
        SCOPED_TRACE(id);
        const int channel = channels[static_cast<std::size_t>(n++)];
        ASSERT_GE(channel, 0);
        Sonvex::Sound* voice = sounds.GetChannelVoice(channel);
        ASSERT_NE(voice, nullptr) << "no decoded sound";
        EXPECT_TRUE(voice->IsPlaying());
        EXPECT_FALSE(voice->GetLoop());
        EXPECT_GT(voice->GetVolume(), 0.0f);
        EXPECT_LE(voice->GetVolume(), 1.0f);
    }
}

TEST_F(ShippedSoundTest, EveryEffectIsAShortCleanMono16BitWave)
{
    const std::vector<std::string> files = TableFiles();
    ASSERT_EQ(files.size(), kGameIds.size() + kScriptIds.size());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        EXPECT_EQ(file, plat::ToLowerAscii(file));
        const auto wave = Decode("data/sound/" + file, Sonvex::AudioType::Wave);
        ASSERT_TRUE(wave) << "not a WAVE file the library opens";
        EXPECT_EQ(wave->channels, 1);
        EXPECT_TRUE(wave->rate == 22050 || wave->rate == 44100) << wave->rate;
        ASSERT_EQ(wave->format, Sonvex::SampleFormat::Bits16);
        const double seconds = static_cast<double>(wave->samples.size()) / wave->rate;
        ASSERT_GE(seconds, 0.03);
        EXPECT_LE(seconds, 2.0);
        // Loud enough to hear, never clipped; silent at both ends, so a voice starts and stops without a click.
        const int peak = Peak(wave->samples);
        EXPECT_GT(peak, 32767 / 10);
        EXPECT_LT(peak, 32767 * 95 / 100);
        EXPECT_LE(std::abs(wave->samples.front()), 64);
        EXPECT_LE(std::abs(wave->samples.back()), 64);
    }
}

TEST_F(ShippedSoundTest, TheMenuMusicIsAboutTwoMinutesOfOggVorbisThatTheMusicPlayerPlays)
{
    const char* path = "data/sound/music/comic1.ogg";
    const auto music = Decode(path, Sonvex::AudioType::Ogg);
    ASSERT_TRUE(music) << "not an Ogg Vorbis file the library opens";
    EXPECT_TRUE(music->channels == 1 || music->channels == 2) << music->channels;
    ASSERT_EQ(music->format, Sonvex::SampleFormat::Bits16);
    ASSERT_GT(music->rate, 0);
    const double seconds = static_cast<double>(music->samples.size()) / music->channels / music->rate;
    EXPECT_GE(seconds, 105.0);
    EXPECT_LE(seconds, 135.0);
    const int peak = Peak(music->samples);
    EXPECT_GT(peak, 32767 / 4);
    EXPECT_LT(peak, 32767);

    // The game's path: opened by name, decoded into memory, played once.
    ASSERT_TRUE(MusicPlayer::Play(plat::Utf8ToWide(path).c_str()));
    EXPECT_TRUE(MusicPlayer::IsPlaying());
    EXPECT_FALSE(MusicPlayer::GetMusic()->GetLoop());
    EXPECT_EQ(MusicPlayer::GetMusic()->GetLength(), static_cast<int>(music->samples.size()) / music->channels);
}

}  // namespace
