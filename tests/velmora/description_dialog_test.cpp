// The description dialog, headless: the file read follows the configured language's folder, the
// variant and the icon's code; one click fires one control; a missing file is fatal.
#include <string>

#include <gtest/gtest.h>

#include "scene/menu_file_dialog.h"
#include "screen_harness.h"

namespace {

using testsupport::ScreenTest;

class DescriptionDialogTest : public ScreenTest {
protected:
    DescriptionDialogTest()
    {
        WriteAtlas("menu_filedialog", {{L"menue_filedialog.png", 600, 500}, {L"menue_button_kurz_off.png", 155, 35}});
        GameConfig::Instance().language = L"ger";
        for (const char* name : {"gerspeed.txt", "ger_.txt", "rus_.txt"})
            folder.WriteUtf16(
                std::string("data/language/ger/kelt/") + name, L"[description]\r\n" + plat::Utf8ToWide(name) + L"\r\n");
        Data().ShowFileDialog = true;
        dialog.SetActive(true);
    }
    // The dialog's origin: centred, 75 px from the top.
    static constexpr int kX = (1024 - 600) / 2;
    static constexpr int kY = 75;
    static constexpr int kButtonY = kY + 500 - 35 - 20;

    void ClickAt(int x, int y)
    {
        MoveMouse(x, y);
        Click();
        Step(11);
        dialog.Update();
        Data().ResetClickState();
    }

    Scene::MenuFileDialog dialog;
};

TEST_F(DescriptionDialogTest, TheFolderFollowsTheLanguageAndTheNameTheIconAndVariant)
{
    EXPECT_EQ(Data().DescriptionText, L"gerspeed.txt");
    ClickAt(kX + 155 + 60 + 10, kButtonY + 10);  // variant 2
    EXPECT_EQ(Data().DescriptionMode, 2);
    EXPECT_EQ(Data().DescriptionText, L"ger_.txt");
    ClickAt(kX + 40 + 35 * 4 + 5, kY + 25);  // the "rus" icon
    EXPECT_EQ(Data().DescriptionText, L"rus_.txt");
    EXPECT_FALSE(Data().FatalError);
    EXPECT_TRUE(Data().IsPaused());
}

TEST_F(DescriptionDialogTest, CloseEndsTheFrameAndAMissingTextIsFatal)
{
    ClickAt(kX + 600 - 180 + 10, kButtonY + 10);
    EXPECT_FALSE(Data().ShowFileDialog);
    EXPECT_TRUE(Data().ShowStartMenu);
    EXPECT_FALSE(Data().IsPaused());
    EXPECT_EQ(Data().DescriptionMode, 1);

    ClickAt(kX + 40 + 35 * 5 + 5, kY + 25);  // "bul": no file
    EXPECT_TRUE(Data().FatalError);
    EXPECT_EQ(Data().DescriptionText, L"gerspeed.txt");
    EXPECT_FALSE(log.messages.empty());
    EXPECT_EQ(log.messages.back(), L"NOT FOUND -------->data/language/ger/kelt/bulspeed.txt");
}

}  // namespace
