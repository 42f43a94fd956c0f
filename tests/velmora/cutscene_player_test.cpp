// The cutscene player in a window of its own (SDL_VIDEODRIVER=offscreen, SDL_AUDIODRIVER=dummy):
// a short clip plays to its end, a key skips it, and files it cannot play are failures; so is every
// file when the media module cannot be loaded.
#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/settings/game_config.h"
#include "app/video/cutscene_player.h"
#include "avi_writer.h"
#include "game/zor_app.h"
#include "log_capture.h"
#include "media/media_module.h"
#include "model/game_data.h"
#include "plat/folders.h"
#include "plat/virtual_keys.h"
#include "plat/window.h"
#include "temp_folder.h"
#include "wave_file.h"

namespace {

std::wstring Wide(const std::string& path) { return std::wstring(path.begin(), path.end()); }

class Cutscene : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::AviSpec spec;
        spec.frames = 5;
        spec.framesPerSecond = 20;  // a quarter of a second
        spec.pixel = [](int frame, int, int) { return 0x203040u + static_cast<std::uint32_t>(frame); };
        spec.audioRate = 22050;
        ASSERT_TRUE(testsupport::WriteAvi(m_folder / "intro.avi", spec));
    }
    testsupport::TempFolder m_folder;
};

TEST_F(Cutscene, PlaysToItsEndAndClosesItsWindow)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PlayCutscene(Wide(m_folder / "intro.avi").c_str(), nullptr, true), S_OK);
    // Not before its quarter of a second has been played.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(240));
    EXPECT_EQ(plat::GetActiveAppWindow(), nullptr);
}

TEST_F(Cutscene, EnterEscapeOrSpaceSkipsIt)
{
    for (UINT key : {VK_RETURN, VK_ESCAPE, VK_SPACE}) {
        CutscenePlayback playback(true);
        ASSERT_EQ(playback.Start(Wide(m_folder / "intro.avi").c_str()), S_OK);
        HWND window = playback.Window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(playback.Step());
        ASSERT_TRUE(plat::PostAppMessage(window, WM_KEYDOWN, key, 0));
        EXPECT_FALSE(playback.Step());
        EXPECT_TRUE(playback.Skipped());
        EXPECT_FALSE(plat::IsWindow(window));
    }
    // Another key does nothing.
    CutscenePlayback playback(true);
    ASSERT_EQ(playback.Start(Wide(m_folder / "intro.avi").c_str()), S_OK);
    ASSERT_TRUE(plat::PostAppMessage(playback.Window(), WM_KEYDOWN, 'A', 0));
    EXPECT_TRUE(playback.Step());
    EXPECT_FALSE(playback.Skipped());
}

TEST_F(Cutscene, FilesItCannotPlayAreFailures)
{
    EXPECT_EQ(PlayCutscene(Wide(m_folder / "missing.avi").c_str(), nullptr, true), E_FAIL);
    EXPECT_EQ(PlayCutscene(nullptr, nullptr, true), E_FAIL);
    EXPECT_EQ(PlayCutscene(Wide(m_folder.Write("junk.avi", std::string(1000, 'z'))).c_str(), nullptr, true), E_FAIL);
    // Sound without a picture.
    const std::string wave = m_folder.Write(
        "tone.wav", testsupport::WaveBuilder().Fmt(1, 22050, 16).Data(std::vector<std::uint8_t>(4410, 0x10)).Bytes());
    EXPECT_EQ(PlayCutscene(Wide(wave).c_str(), nullptr, true), E_FAIL);
    EXPECT_EQ(plat::GetActiveAppWindow(), nullptr);
}

TEST_F(Cutscene, TheApplicationsIntroPlaysTheIntroFileAndCarriesOnWithoutOne)
{
    GameData data;
    GameConfig config;
    cZorApp app {data, config};
    const std::string program = plat::CurrentFolder();
    ASSERT_TRUE(plat::ChangeFolder(m_folder.Path()));
    // No "data/avi/intro.avi": nothing plays.
    EXPECT_TRUE(app.PlayIntro());
    m_folder.Write("data/avi/intro.avi", m_folder.Read("intro.avi"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(app.PlayIntro());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(240));
    EXPECT_TRUE(plat::ChangeFolder(program));
}

TEST_F(Cutscene, WithoutTheMediaModuleTheIntroIsLeftOutAndTheGameCarriesOn)
{
    // A process of its own, which has opened no media file yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    m_folder.Write("data/avi/intro.avi", m_folder.Read("intro.avi"));
    const auto playWithoutModule = [this] {
        media::SetModulePath(m_folder / "missing_module.so");
        GameData data;
        GameConfig config;
        cZorApp app {data, config};
        plat::ChangeFolder(m_folder.Path());
        LogCapture log;
        const bool carriedOn = app.PlayIntro();
        std::_Exit(carriedOn && log.errors.size() == 1 && !media::ModuleLoaded() ? 0 : 1);
    };
    EXPECT_EXIT(playWithoutModule(), ::testing::ExitedWithCode(0), "media: cannot load .*missing_module.so");
}

}  // namespace
