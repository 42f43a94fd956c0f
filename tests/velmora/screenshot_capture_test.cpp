// The screenshot keys' capture: file names by request and running number, the saving call, and a
// failed save that is logged, dropped and not counted.
#include <gtest/gtest.h>

#include "app/settings/game_config.h"
#include "log_capture.h"
#include "model/game_data.h"
#include "plat/folders.h"
#include "recording_graphics.h"
#include "temp_folder.h"

namespace {

class ScreenshotCapture : public ::testing::Test {
protected:
    ScreenshotCapture()
        : m_oldFolder(plat::CurrentFolder())
    {
        plat::ChangeFolder(m_dir.Path());
        m_config.language = L"eng";
        m_config.SetResolution(1280, 720);
    }
    ~ScreenshotCapture() override { plat::ChangeFolder(m_oldFolder); }

    // The file name of the last save call.
    std::string LastSave() const
    {
        if (m_graphics.calls.empty())
            return "";
        const std::string& call = m_graphics.calls.back();
        const std::size_t from = call.find("data/");
        return from == std::string::npos ? call : call.substr(from, call.find(' ', from) - from);
    }

    testsupport::TempFolder m_dir;
    std::string m_oldFolder;
    GameConfig m_config;
    GameData m_data;
    testsupport::RecordingGraphics m_graphics;
};

TEST_F(ScreenshotCapture, NamesFollowTheRequestAndOneRunningNumber)
{
    EXPECT_FALSE(m_data.CaptureScreenshot(&m_graphics, m_config));
    EXPECT_TRUE(m_graphics.calls.empty());

    m_data.ScreenshotRequested = true;
    EXPECT_TRUE(m_data.CaptureScreenshot(&m_graphics, m_config));
    ASSERT_EQ(m_graphics.calls.size(), 1u);
    EXPECT_EQ(m_graphics.calls[0],
        "SaveScreenshot 0,0,1280,720 0,0,1280,720 data/screenshots/eng_xxx_0.jpg format 20 type 5");
    EXPECT_TRUE(plat::IsFolder("data/screenshots"));
    m_data.ScreenshotRequested = true;
    m_data.CaptureScreenshot(&m_graphics, m_config);
    EXPECT_EQ(LastSave(), "data/screenshots/eng_xxx_1.jpg");

    m_data.Modus = 1;
    m_data.Level = 5;
    m_data.GameScreenshotRequested = true;
    m_data.ScreenshotDelay = 3;
    EXPECT_TRUE(m_data.CaptureScreenshot(&m_graphics, m_config));
    EXPECT_EQ(LastSave(), "data/screenshots/eng_carrier_level5_2.jpg");
    EXPECT_EQ(m_data.ScreenshotDelay, 0);

    // Both requests: one file under the level's name, both cleared.
    m_data.Modus = 2;
    m_data.GameScreenshotRequested = m_data.ScreenshotRequested = true;
    EXPECT_TRUE(m_data.CaptureScreenshot(&m_graphics, m_config));
    EXPECT_EQ(m_graphics.calls.size(), 4u);
    EXPECT_EQ(LastSave(), "data/screenshots/eng_mission_level5_3.jpg");
    EXPECT_FALSE(m_data.GameScreenshotRequested);
    EXPECT_FALSE(m_data.ScreenshotRequested);
    EXPECT_EQ(m_data.ScreenshotNumber, 4);
}

TEST_F(ScreenshotCapture, NumbersTakenByEarlierRunsArePassedOver)
{
    // Files an earlier run left (one in other letters), and a level picture under another name pattern.
    m_dir.Write("data/screenshots/eng_xxx_0.jpg", "earlier");
    m_dir.Write("data/screenshots/ENG_XXX_1.JPG", "earlier");
    m_dir.Write("data/screenshots/eng_xxx_3.jpg", "earlier");
    m_dir.Write("data/screenshots/eng_carrier_level5_2.jpg", "earlier");
    struct Case {
        bool level;
        const char* expected;
    };
    const Case cases[] = {
        {false, "data/screenshots/eng_xxx_2.jpg"},
        {false, "data/screenshots/eng_xxx_4.jpg"},
        {true, "data/screenshots/eng_carrier_level5_5.jpg"},
    };
    m_data.Modus = 1;
    m_data.Level = 5;
    for (const Case& c : cases) {
        (c.level ? m_data.GameScreenshotRequested : m_data.ScreenshotRequested) = true;
        EXPECT_TRUE(m_data.CaptureScreenshot(&m_graphics, m_config));
        EXPECT_EQ(LastSave(), c.expected);
        // The recording device writes nothing; the file stands for the saved picture.
        m_dir.Write(LastSave(), "saved");
    }
    // A fresh game over the same folder starts past all of them.
    GameData next;
    next.ScreenshotRequested = true;
    EXPECT_TRUE(next.CaptureScreenshot(&m_graphics, m_config));
    EXPECT_EQ(LastSave(), "data/screenshots/eng_xxx_5.jpg");
}

TEST_F(ScreenshotCapture, AFailedSaveIsLoggedDroppedAndNotCounted)
{
    LogCapture log;
    m_graphics.screenshotResult = E_FAIL;
    m_data.GameScreenshotRequested = true;
    m_data.ScreenshotDelay = 3;
    EXPECT_FALSE(m_data.CaptureScreenshot(&m_graphics, m_config));
    EXPECT_EQ(m_data.ScreenshotNumber, 0);
    EXPECT_EQ(m_data.ScreenshotDelay, 3);
    EXPECT_FALSE(m_data.GameScreenshotRequested);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.levels[0], cLog::Level::Warning);
    EXPECT_EQ(log.lines[0], L"CAPTURE ERROR hr = -2147467259");

    // Without a device nothing is saved either, and the game goes on.
    m_data.ScreenshotRequested = true;
    EXPECT_FALSE(m_data.CaptureScreenshot(nullptr, m_config));
    EXPECT_FALSE(m_data.ScreenshotRequested);
}

}  // namespace
