// The harness itself: the game state starts fresh in every test, atlases are logged by image name, and
// the script events are recorded whether or not a level script runs them.
#include <gtest/gtest.h>

#include "screen_harness.h"

namespace {

using testsupport::ScreenTest;

TEST_F(ScreenTest, GameStateStartsFreshAndScriptEventsAreRecorded)
{
    Data().Money = 500;
    Data().Places.emplace_back();
    ResetGameData();
    EXPECT_EQ(Data().Money, 0);
    EXPECT_TRUE(Data().Places.empty());
    EXPECT_TRUE(Data().IsPaused());

    // Without a level script the call fails and is still recorded.
    EXPECT_FALSE(Story::Instance().CallScriptFunction("on_skip_auto"));
    // A real script: its on_init runs at the start and its events change the game state.
    ASSERT_TRUE(RunLevelScript("function on_init() Story:SetMoney(40) end\n"
                               "function ok_work() Story:SetMoney(Story:GetMoney() + 2) end\n",
        1, 3));
    EXPECT_EQ(Data().Level, 3);
    EXPECT_EQ(Data().Money, 40);
    EXPECT_TRUE(Story::Instance().CallScriptFunction("ok_work"));
    EXPECT_EQ(Data().Money, 42);
    EXPECT_EQ(scriptEvents, (std::vector<std::string> {"on_skip_auto", "on_init", "ok_work"}));
}

TEST_F(ScreenTest, AtlasesAreOnlyDescriptorsAndDrawByName)
{
    WriteAtlas("menu_probe", {{L"panel.png", 300, 120}});
    CPageManager atlas;
    ASSERT_TRUE(atlas.Load(L"data/gui/interface/menu/menu_probe"));
    int width = 0;
    int height = 0;
    atlas.GetImageSize(L"PANEL.png", width, height);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 120);
    atlas.Draw(L"panel.png", 10, 20, 0, 0, 255, 255, 255, 128);
    atlas.Draw(L"missing.png", 10, 20, 0, 0, 255, 255, 255, 128);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].name, L"panel.png");
    EXPECT_EQ(drawn[0].x, 10);
    EXPECT_EQ(drawn[0].colour, 0x80FFFFFFu);
    EXPECT_TRUE(log.errors.empty()) << (log.errors.empty() ? "" : plat::WideToUtf8(log.errors[0]));
}

}  // namespace
