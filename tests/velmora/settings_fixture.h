// The set-up of the settings tests: a program folder and a user data folder inside a temporary folder,
// with the current folder and XDG_DATA_HOME pointing at them while a test runs; property-file text built
// from key and value pairs.
#pragma once

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/settings/game_config.h"
#include "model/game_data.h"
#include "model/settings_reader.h"
#include "plat/folders.h"
#include "plat/window.h"
#include "temp_folder.h"

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

// "[key]\r\nvalue\r\n" for every pair, in the order given.
inline std::wstring PropertyText(const Pairs& pairs)
{
    std::wstring text;
    for (const auto& [key, value] : pairs)
        text += L"[" + key + L"]\r\n" + value + L"\r\n";
    return text;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedFolder = plat::CurrentFolder();
        if (const char* xdg = std::getenv("XDG_DATA_HOME"))
            m_savedXdg = xdg;
        std::filesystem::create_directories(programFolder);
        // The game state reads the logo list when it is built; an empty one keeps the error log clean.
        temp.WriteUtf16("program/data/logos/list.csv", L"file;fadein;hold;fadeout\r\n");
        ::setenv("XDG_DATA_HOME", userData.c_str(), 1);
        ASSERT_TRUE(plat::ChangeFolder(programFolder));
        plat::ClearMessageQueue();
    }

    void TearDown() override
    {
        plat::ChangeFolder(m_savedFolder);
        if (m_savedXdg)
            ::setenv("XDG_DATA_HOME", m_savedXdg->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        plat::ClearMessageQueue();
    }

    void WriteProgramFiles(const Pairs& settings, const Pairs& profiles) const
    {
        temp.WriteUtf16("program/config.cfg", PropertyText(settings));
        temp.WriteUtf16("program/us.txt", PropertyText(profiles));
    }

    // The per-user folder for a language code.
    std::string Home(const std::string& code = "eng") const { return userData + "/game_quorvel_v2_" + code; }

    // Builds a GameData that reads its settings through config, as the program does.
    std::unique_ptr<GameData> Start(GameConfig& config)
    {
        return std::make_unique<GameData>(&m_readers.emplace_back(config));
    }

    // Whether a quit request is waiting in the message queue (taking every message).
    static bool QuitPosted()
    {
        bool quit = false;
        MSG msg {};
        while (plat::PeekAppMessage(&msg, true))
            quit = quit || msg.message == WM_QUIT;
        return quit;
    }

    testsupport::TempFolder temp;
    const std::string programFolder = temp / "program";
    const std::string userData = temp / "xdg";

private:
    std::string m_savedFolder;
    std::optional<std::string> m_savedXdg;
    std::deque<SettingsReader> m_readers;  // outlive the game states that read through them
};
