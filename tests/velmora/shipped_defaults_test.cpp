/*
 * Checks a first start against the program folder this build ships. The base SetUp makes a
 * temporary program folder and points XDG_DATA_HOME at a temporary user folder; this fixture's
 * SetUp then moves to the real program folder. GameData therefore reads the shipped config.cfg and
 * us.txt, while the home folder, and every save, lies under the temporary folder. The test
 * compares each setting and profile with its default, saves, and requires both saved files to
 * match the shipped ones byte for byte.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "app/settings/game_config.h"
#include "model/game_data.h"
#include "plat/folders.h"
#include "plat/text.h"
#include "settings_fixture.h"

namespace {

// The program folder of this build, holding the shipped "config.cfg" and "us.txt".
class ShippedDefaultsTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // Runs after the base SetUp, so XDG_DATA_HOME still names the temporary user folder and
        // the base TearDown returns to the folder saved before either change.
        ASSERT_TRUE(plat::ChangeFolder(VELMORA_PROGRAM_FOLDER));
    }
};

TEST_F(ShippedDefaultsTest, AFreshStartReadsTheDocumentedDefaultsAndSavesThemUnchanged)
{
    GameConfig config;
    auto data = Start(config);
    ASSERT_FALSE(data->FatalError);
    EXPECT_EQ(data->HomeFolder, plat::Utf8ToWide(Home("eng")));

    EXPECT_EQ(config.language, L"eng");
    EXPECT_EQ(config.GetWidth(), 1024);
    EXPECT_EQ(config.GetHeight(), 768);
    EXPECT_EQ(config.screenMode, 0);
    EXPECT_TRUE(config.intro);
    EXPECT_EQ(config.complexity, 1);
    EXPECT_EQ(config.characterCode, 0);
    EXPECT_EQ(config.minute, 0);
    EXPECT_EQ(config.hour, 12);
    EXPECT_EQ(config.day, 1);
    EXPECT_EQ(config.month, 1);
    EXPECT_FALSE(config.debug);
    EXPECT_FALSE(config.localisation);
    EXPECT_FALSE(config.Mute());
    EXPECT_EQ(config.font, L"plain sans");
    EXPECT_EQ(config.fontSize1, 9);
    EXPECT_EQ(config.fontSize2, 11);
    EXPECT_EQ(config.fontSize3, 13);
    EXPECT_EQ(config.fontType, 1);
    EXPECT_EQ(data->Level, 1);
    EXPECT_FLOAT_EQ(data->MusicVolume, 0.8f);
    EXPECT_FLOAT_EQ(data->SoundVolume, 1.0f);
    EXPECT_FLOAT_EQ(data->SpeechVolume, 1.0f);
    EXPECT_FLOAT_EQ(data->TimeNormal, 1.1f);
    EXPECT_FLOAT_EQ(data->TimeSpeed, 1.0f);
    EXPECT_EQ(data->Workplace, 1);
    EXPECT_EQ(data->CarrierProgress, 1);
    EXPECT_EQ(data->MissionProgress, 1);
    // Profiles are read for indices 1 to 5; index 0 is not checked.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(data->ProfileName[n], L"Player " + std::to_wstring(n));
        EXPECT_EQ(data->ProfileCarrier[n], 1);
        EXPECT_EQ(data->ProfileMission[n], 1);
        EXPECT_EQ(data->ProfileDifficult[n], 1);
        EXPECT_EQ(data->ProfileTime[n], 1);
        EXPECT_EQ(data->CarrierAwards[n], (std::array<int, GameData::kAwardCount> {}));
        EXPECT_EQ(data->MissionAwards[n], (std::array<int, GameData::kAwardCount> {}));
    }

    // Saving right away writes back the very files the program shipped.
    ASSERT_TRUE(data->SaveSettings(config));
    for (const char* name : {"config.cfg", "us.txt"}) {
        SCOPED_TRACE(name);
        const auto shipped = plat::ReadWholeFile(std::string(VELMORA_PROGRAM_FOLDER) + "/" + name);
        // The saved copy is read from the temporary home of language eng, where the fixture's
        // XDG_DATA_HOME sends it.
        const auto saved = plat::ReadWholeFile(Home("eng") + "/" + name);
        ASSERT_TRUE(shipped && saved);
        EXPECT_EQ(*saved, *shipped);
    }
}

}  // namespace
