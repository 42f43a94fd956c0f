// The exit state, headless: it ends at once unless a level is being left; otherwise the credits roll
// from the bottom edge up, two pixels per step, until the last line has left the screen, or Escape.
#include <string>

#include <gtest/gtest.h>

#include "game/state_exit.h"
#include "game/zor_app.h"
#include "plat/virtual_keys.h"
#include "screen_harness.h"

namespace {

using testsupport::ScreenTest;

class ExitStateTest : public ScreenTest {
protected:
    ExitStateTest()
    {
        GameConfig::Instance().SetResolution(1024, 768);
        Data().LeaveLevel = true;
    }
    // A credits file of the lines (each ended by CR LF), closed by '#'.
    void WriteCredits(const std::wstring& lines)
    {
        folder.WriteUtf16("data/language/eng/credits.txt", L"[CREDITS]\r\n" + lines + L"#\r\n");
    }
    // Frames of 67 ms (one scroll step each) until the state ends; the number of frames run.
    int RunToEnd(int limit = 5000)
    {
        int frames = 0;
        while (frames < limit) {
            clock->AdvanceMillis(67);
            ++frames;
            if (!exitState.Update(&app))
                break;
        }
        return frames;
    }

    GameConfig config;
    cZorApp app {Data(), config};
    cStateExit exitState;
};

TEST_F(ExitStateTest, WithoutALevelBeingLeftItEndsAtOnce)
{
    Data().LeaveLevel = false;
    ASSERT_TRUE(exitState.Init(&app));
    EXPECT_FALSE(exitState.Update(&app));
    EXPECT_FALSE(exitState.CreditsLoaded);
}

TEST_F(ExitStateTest, FortyLinesRollForTheirHeightAndTheScreens)
{
    std::wstring lines;
    for (int i = 0; i < 40; ++i)
        lines += L"Line " + std::to_wstring(i) + L"\r\n";
    WriteCredits(lines);
    ASSERT_TRUE(exitState.Init(&app));
    // The text starts with the empty rest of its key line: 41 lines. One step loads the roll at the
    // bottom edge, then 2 pixels per step until 768 + 41 x 35 pixels have passed.
    EXPECT_EQ(RunToEnd(), 1 + (768 + 41 * 35 + 1) / 2);
    EXPECT_EQ(exitState.CreditLines.size(), 41u);
    EXPECT_EQ(exitState.CreditLines[1], L"Line 0");
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(ExitStateTest, LinesSitLeftOfTheCentreAndAJoinedLineRightOfIt)
{
    WriteCredits(L"Music\r\n Anna\r\nArt\r\n");
    ASSERT_TRUE(exitState.Init(&app));
    clock->AdvanceMillis(67);
    ASSERT_TRUE(exitState.Update(&app));
    ASSERT_TRUE(exitState.CreditsLoaded);
    render.texts.clear();
    render.sprites.clear();
    clock->AdvanceMillis(67);
    ASSERT_TRUE(exitState.Update(&app));
    // Without the background and frame pictures nothing covers the lines.
    EXPECT_TRUE(render.sprites.empty());
    const auto* music = LastText(L"Music");
    const auto* anna = LastText(L" Anna");
    const auto* art = LastText(L"Art");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(anna, nullptr);
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(music->x, 512 - 5 * kFont3Advance - 10);
    EXPECT_EQ(anna->x, 512 + 10);
    EXPECT_EQ(anna->y, music->y);
    EXPECT_EQ(art->y, music->y + 2 * 35);
}

TEST_F(ExitStateTest, WithoutCreditsTheEmptyRollEndsAtTheTopAndEscapeEndsAnyRoll)
{
    ASSERT_TRUE(exitState.Init(&app));
    EXPECT_EQ(RunToEnd(), 1 + 384);
    EXPECT_FALSE(log.errors.empty());
    EXPECT_EQ(log.errors.front(), L"Not found credits.txt");

    cStateExit second;
    ASSERT_TRUE(second.Init(&app));
    clock->AdvanceMillis(67);
    EXPECT_TRUE(second.Update(&app));
    cApplication::WndProc(app.GetWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(second.Update(&app));
    EXPECT_EQ(app.IsKeyDown(VK_ESCAPE), 0);
}

}  // namespace
