// A program folder in a temporary folder with "data" and "data/sound" as search paths, the null audio
// device opened through the music player, and a library clock that moves only when the test says so.
// The device's own thread applies clock steps to the voices within a service step or two.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/audio/music_player.h"
#include "app/files/file_manager.h"
#include "app/frame_timer.h"
#include "app/settings/game_config.h"
#include "plat/clock.h"
#include "plat/folders.h"
#include "temp_folder.h"
#include "wave_file.h"

class AudioFixture : public testing::Test {
protected:
    static constexpr int kRate = 8000;

    AudioFixture()
    {
        plat::ChangeFolder(m_dir.Path());
        cFileManager::Instance().AddSearchPath(L"data");
        cFileManager::Instance().AddSearchPath(L"data/sound");
        GameConfig::Instance().mute = false;
        GameConfig::Instance().SetResolution(1024, 768);
        // The frame timer's average starts at 0.02 s: every update step is 20 ms.
        FrameTimer::Instance().Init();
        MusicPlayer::OpenDevice(L"null", nullptr);
    }
    ~AudioFixture() override
    {
        MusicPlayer::Release();
        GameConfig::Instance().mute = false;
        cFileManager::Instance().RemoveSearchPath(L"data/sound");
        cFileManager::Instance().RemoveSearchPath(L"data");
        plat::ChangeFolder(m_oldFolder);
    }

    // A mono 16-bit WAVE file of the given length under "data/sound/"; returns its full path.
    std::string WriteWave(const std::string& name, double seconds) const
    {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate), 1000);
        return m_dir.Write("data/sound/" + name, testsupport::Pcm16Wave(samples, 1, kRate));
    }
    static int Frames(double seconds) { return static_cast<int>(seconds * kRate); }

    // Waits (real time, at most five seconds) until the condition holds, as the device's thread catches up.
    static bool Eventually(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    plat::ScopedManualClock m_clock;
    testsupport::TempFolder m_dir;

private:
    std::string m_oldFolder = plat::CurrentFolder();
};
