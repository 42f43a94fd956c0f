/*
 * Saves the game's settings and profiles with GameData::SaveSettings and checks the result in four
 * ways: read back through the normal start-up, inspected key by key and byte by byte, kept whole
 * when writing fails, and not written at all without a per-user folder. SettingsWriterTest
 * prepares a program folder whose language points at an existing per-user folder "kaz". It fills a
 * GameConfig and a GameData with non-default values and aims HomeFolder at that folder.
 * FileSizeLimit imitates a full disk by lowering the process file size limit. FilesIn lists the
 * folder so a test can see that no stray file remains.
 */
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "app/files/file_manager.h"
#include "app/files/property_file.h"
#include "app/settings/game_config.h"
#include "log_capture.h"
#include "model/game_data.h"
#include "numbered_vocabulary.h"
#include "plat/text.h"
#include "settings_fixture.h"

namespace {

namespace fs = std::filesystem;

// Every written setting with a value other than its default.
void FillConfig(GameConfig& config)
{
    config.language = L"kaz";
    config.font = L"typewriter";
    config.width = 1600;
    config.height = 900;
    config.minute = 30;
    config.hour = 6;
    config.day = 2;
    config.month = 11;
    config.intro = true;
    config.complexity = 0;
    config.characterCode = 866;
    config.localisation = true;
    config.debug = true;
    config.screenMode = 1;
    config.fontSize1 = 7;
    config.fontSize2 = 12;
    config.fontSize3 = 15;
    config.fontType = 400;
    config.mute = true;
}

// The game's saved values, profile 3 without a name. Volumes and times are exact in five decimals.
void FillData(GameData& data)
{
    data.TimeNormal = 0.75f;
    data.TimeSpeed = 1.5f;
    data.MusicVolume = 0.25f;
    data.SoundVolume = 0.5f;
    data.SpeechVolume = 0.125f;
    data.Level = 19;
    data.Workplace = 4;
    for (int n = 1; n <= 5; ++n) {
        // Profile 3 gets an empty name so the empty-value path is written and read; the others
        // carry a non-ASCII letter.
        data.ProfileName[n] = n == 3 ? L"" : L"Žofie " + std::to_wstring(n);
        // Distinct per profile; with Workplace 4 these give the progress 4 * 3 = 12 and 4 * 2 = 8
        // checked after reading.
        data.ProfileCarrier[n] = n * 3;
        data.ProfileMission[n] = n * 2;
        data.ProfileDifficult[n] = n % 3;
        data.ProfileTime[n] = (n + 1) % 2;
        for (std::size_t j = 0; j < GameData::kAwardCount; ++j) {
            // Differs by profile and slot; for example, profile 2, slot 9 gives (2 + 9) % 10 = 1
            // for carrier awards and (2 * 9) % 10 = 8 for mission awards.
            data.CarrierAwards[n][j] = static_cast<int>((n + j) % 10);
            data.MissionAwards[n][j] = static_cast<int>((n * j) % 10);
        }
    }
}

bool LoadUserFile(PropertyFile& file, const std::string& path)
{
    return file.Load(cFileManager::OpenDiskFile(plat::Utf8ToWide(path)));
}

// Limits the size of any file this process writes, as a full disk would; writes beyond it fail.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the
        // process, which the failing-save test relies on.
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit changes and the hard limit stays, so the destructor can raise it
        // back.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    // Not copyable, so the saved limit and handler are restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved {};
    void (*m_savedHandler)(int) = nullptr;
};

// Only regular files, by name and sorted, so comparing with an expected set also catches leftover
// files.
std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    return names;
}

class SettingsWriterTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The program folder names the per-user folder "kaz", which exists already.
        WriteProgramFiles({{L"LANGUAGE", L"kaz"}}, {{L"name 1", L"x"}});
        fs::create_directories(Home("kaz"));
        FillConfig(config);
        FillData(*data);
        // SaveSettings writes into this folder; clearing it gives the no-folder case.
        data->HomeFolder = plat::Utf8ToWide(Home("kaz"));
    }

    GameConfig config;
    std::unique_ptr<GameData> data = std::make_unique<GameData>();
};

TEST_F(SettingsWriterTest, EverySettingAndProfileReadsBackAsSaved)
{
    ASSERT_TRUE(data->SaveSettings(config));

    GameConfig readConfig;
    // Start runs the normal reading of the program and per-user files into a fresh GameData and
    // into readConfig.
    auto read = Start(readConfig);
    ASSERT_FALSE(read->FatalError);
    EXPECT_EQ(readConfig.language, L"kaz");
    EXPECT_EQ(readConfig.font, L"typewriter");
    EXPECT_EQ(readConfig.GetWidth(), 1600);
    EXPECT_EQ(readConfig.GetHeight(), 900);
    EXPECT_EQ(readConfig.minute, 30);
    EXPECT_EQ(readConfig.hour, 6);
    EXPECT_EQ(readConfig.day, 2);
    EXPECT_EQ(readConfig.month, 11);
    EXPECT_TRUE(readConfig.intro);
    EXPECT_EQ(readConfig.complexity, 0);
    EXPECT_EQ(readConfig.characterCode, 866);
    EXPECT_TRUE(readConfig.localisation);
    EXPECT_FALSE(readConfig.debug);  // written as run, switched off when read
    EXPECT_EQ(readConfig.screenMode, 1);
    EXPECT_EQ(readConfig.fontSize1, 7);
    EXPECT_EQ(readConfig.fontSize2, 12);
    EXPECT_EQ(readConfig.fontSize3, 15);
    EXPECT_EQ(readConfig.fontType, 400);
    EXPECT_TRUE(readConfig.Mute());

    EXPECT_FLOAT_EQ(read->TimeNormal, 0.75f);
    EXPECT_FLOAT_EQ(read->TimeSpeed, 1.5f);
    EXPECT_FLOAT_EQ(read->MusicVolume, 0.25f);
    EXPECT_FLOAT_EQ(read->SoundVolume, 0.5f);
    EXPECT_FLOAT_EQ(read->SpeechVolume, 0.125f);
    EXPECT_EQ(read->Level, 19);
    EXPECT_EQ(read->Workplace, 4);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        // An empty name is written as such and reads back empty, without swallowing the next key.
        EXPECT_EQ(read->ProfileName[n], data->ProfileName[n]);
        EXPECT_EQ(read->ProfileCarrier[n], data->ProfileCarrier[n]);
        EXPECT_EQ(read->ProfileMission[n], data->ProfileMission[n]);
        EXPECT_EQ(read->ProfileDifficult[n], data->ProfileDifficult[n]);
        EXPECT_EQ(read->ProfileTime[n], data->ProfileTime[n]);
        EXPECT_EQ(read->CarrierAwards[n], data->CarrierAwards[n]);
        EXPECT_EQ(read->MissionAwards[n], data->MissionAwards[n]);
    }
    // Progress comes from the current profile: Workplace 4 gives ProfileCarrier[4] = 12 and
    // ProfileMission[4] = 8.
    EXPECT_EQ(read->CarrierProgress, 12);
    EXPECT_EQ(read->MissionProgress, 8);
}

TEST_F(SettingsWriterTest, TheFilesHoldExactlyTheirKeysInTheirForms)
{
    // The unlisted slots stay zero, as the expected "c_awards 1" value shows.
    data->CarrierAwards[1] = {3, 0, 1};
    ASSERT_TRUE(data->SaveSettings(config));

    PropertyFile settings;
    ASSERT_TRUE(LoadUserFile(settings, Home("kaz") + "/config.cfg"));
    std::vector<std::wstring> keys;
    for (const auto& entry : settings.GetEntries())
        keys.push_back(entry.first);
    // GetEntries gives the keys in this alphabetical order; the comparison fails on any missing,
    // renamed or extra key.
    EXPECT_EQ(keys,
        (std::vector<std::wstring> {L"character_code", L"complexity", L"day", L"debug", L"font", L"fontsize1",
            L"fontsize2", L"fontsize3", L"fonttype", L"hour", L"intro", L"language", L"localisation", L"min", L"month",
            L"music volume", L"mute", L"screen mode", L"sound volume", L"speech volume", L"startlevel", L"time normal",
            L"time speed", L"workplace", L"x resolution", L"y resolution"}));
    // Volumes are written right-aligned in ten characters with five decimals.
    EXPECT_EQ(settings.GetString(L"music volume"), L"   0.25000");
    EXPECT_EQ(settings.GetString(L"debug"), L"1");
    EXPECT_EQ(settings.GetString(L"intro"), L"1");

    PropertyFile profiles;
    ASSERT_TRUE(LoadUserFile(profiles, Home("kaz") + "/us.txt"));
    // Five profiles times the seven per-profile arrays filled in FillData.
    EXPECT_EQ(profiles.GetEntries().size(), 35u);
    EXPECT_EQ(profiles.GetString(L"c_awards 1"), L"3;0;1;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;");
    EXPECT_EQ(profiles.GetString(L"name 3"), L"");
    // Written as the reader expects it: mark, then "[key]" and value lines ending CR LF.
    const auto bytes = temp.Read("xdg/game_quorvel_v2_kaz/us.txt");
    const auto head = plat::WideToUtf16Le(L"[c_awards 1]\r\n3;0;1;", true);
    // Keeps std::equal from reading past the end of a short file.
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
}

TEST_F(SettingsWriterTest, AFailedSaveLeavesThePreviousFilesWhole)
{
    ASSERT_TRUE(data->SaveSettings(config));
    const auto settingsBefore = temp.Read("xdg/game_quorvel_v2_kaz/config.cfg");
    const auto profilesBefore = temp.Read("xdg/game_quorvel_v2_kaz/us.txt");

    config.hour = 23;
    data->ProfileName[1] = L"Changed";
    NumberedVocabulary vocabulary;
    // Gives the spoken message a text source so that its queued text can be checked.
    data->SetVocabularySource(&vocabulary);
    {
        LogCapture log;
        // Both saves in this block must fail under this limit, as the two logged errors below
        // require.
        FileSizeLimit fullDisk(64);
        EXPECT_FALSE(data->SaveSettings(config));
        // Each file named with the reason; the player told, of a full disk.
        ASSERT_EQ(log.errors.size(), 2u);
        EXPECT_NE(log.errors[0].find(plat::Utf8ToWide(Home("kaz") + "/config.cfg")), std::wstring::npos);
        EXPECT_NE(log.errors[1].find(plat::Utf8ToWide(Home("kaz") + "/us.txt")), std::wstring::npos);
        // EFBIG is what a write reports once it crosses the limit while SIGXFSZ is ignored.
        EXPECT_NE(log.errors[1].find(plat::Utf8ToWide(std::strerror(EFBIG))), std::wstring::npos);
        ASSERT_EQ(data->SpeechQueue.size(), 1u);
        EXPECT_EQ(data->SpeechQueue[0].Text, L"entry282");
    }
    // The limit is gone here because fullDisk left scope, yet both files still match the first
    // save byte for byte.
    EXPECT_EQ(temp.Read("xdg/game_quorvel_v2_kaz/config.cfg"), settingsBefore);
    EXPECT_EQ(temp.Read("xdg/game_quorvel_v2_kaz/us.txt"), profilesBefore);
    // No partial or temporary file is left beside the two.
    EXPECT_EQ(FilesIn(Home("kaz")), (std::set<std::string> {"config.cfg", "us.txt"}));

    // Once writing can succeed again, the changed hour is saved.
    ASSERT_TRUE(data->SaveSettings(config));
    PropertyFile settings;
    ASSERT_TRUE(LoadUserFile(settings, Home("kaz") + "/config.cfg"));
    EXPECT_EQ(settings.GetInt(L"hour", 0), 23);
}

TEST_F(SettingsWriterTest, WithoutAPerUserFolderNothingIsWritten)
{
    const auto programSettings = temp.Read("program/config.cfg");
    data->HomeFolder.clear();
    EXPECT_FALSE(data->SaveSettings(config));
    EXPECT_EQ(temp.Read("program/config.cfg"), programSettings);
    // Nothing falls back to the program folder; its settings file and file list are unchanged.
    EXPECT_EQ(FilesIn(programFolder), (std::set<std::string> {"config.cfg", "us.txt"}));
}

}  // namespace
