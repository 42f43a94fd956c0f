// The level choice, headless: the buttons and grey worlds by the campaign's progress, choosing and
// blinking, Start handing the level start to the application, Back, Awards and the trophy page.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "app/settings/game_config.h"
#include "app/ui/gui_vocabulary.h"
#include "game/state_menu.h"
#include "game/zor_app.h"
#include "plat/text.h"
#include "scene/menu_floor.h"
#include "scene/menu_manager.h"
#include "scene/menu_overlux.h"
#include "scene/menu_task.h"
#include "screen_harness.h"

namespace {

using testsupport::ScreenTest;

// Fixture around a headless MenuOverlux: each test starts in campaign 1 at progress 1, with level
// 1 chosen and the screen active; Frame runs one update and ButtonSprite reads back what covered a
// button's square in it.
class LevelChoiceTest : public ScreenTest {
protected:
    LevelChoiceTest()
    {
        // The member choice is constructed before this body runs, so the screen can only find this
        // atlas after its construction, when it is activated or updated.
        WriteAtlas("menu_overlux",
            {{L"menue_button_kurz_off.png", 155, 35}, {L"menue_choise_button_blue.png", 50, 50},
                {L"menue_choise_button_green.png", 50, 50}, {L"menue_choise_button_orange.png", 50, 50},
                {L"menue_choise_button_orange2.png", 50, 50}, {L"desert_bw.png", 480, 280},
                {L"forest_bw.png", 480, 280}, {L"race_bw.png", 480, 280}, {L"pokal.png", 1024, 768}});
        Data().Modus = 1;
        Data().Level = 1;
        Data().CarrierProgress = 1;
        // Activated last, after the campaign mode, level and progress are set.
        choice.SetActive(true);
    }
    // An optional click at (x, y), then one 11 ms step and one update; the blink test's 40 frames
    // make 0.44 s. The default -1 leaves the mouse where it was and does not click.
    void Frame(int x = -1, int y = -1)
    {
        if (x >= 0) {
            MoveMouse(x, y);
            Click();
        }
        // Cleared first, so ButtonSprite and DrawCount see only this frame's draws.
        drawn.clear();
        Step(11);
        choice.Update();
        // Reset after the update so a click is handled in one frame only.
        Data().ResetClickState();
    }
    // The sprite drawn last on level button k's square.
    std::wstring ButtonSprite(int k) const
    {
        int x = 0;
        int y = 0;
        // Fills x and y by reference with the spot the screen draws button k at.
        Scene::MenuOverlux::ButtonPosition(k, x, y);
        std::wstring name;
        // Keeps the last sprite drawn on that spot, the one on top; the result stays empty if
        // nothing was drawn there.
        for (const testsupport::DrawnSprite& sprite : drawn)
            if (sprite.x == x && sprite.y == y)
                name = sprite.name;
        return name;
    }

    Scene::MenuOverlux choice;
};

TEST_F(LevelChoiceTest, ButtonsAndGreyWorldsFollowTheProgress)
{
    struct Case {
        int progress;
        int open;
        bool desertGrey;
        bool forestGrey;
    };
    // Worked cases: progress 1 opens 1 button and greys both worlds, 9 opens 9 and frees the
    // desert, and 25 opens all 24 buttons and frees both worlds.
    for (const Case c : {Case {1, 1, true, true}, Case {9, 9, false, true}, Case {25, 24, false, false}}) {
        SCOPED_TRACE(c.progress);
        Data().CarrierProgress = c.progress;
        // With no level chosen, every one of the 24 buttons must be green (open) or blue (locked).
        Data().Level = 0;  // no level chosen on the map
        MoveMouse(0, 0);
        Frame();
        int green = 0;
        int blue = 0;
        for (int k = 0; k < 24; ++k) {
            green += ButtonSprite(k) == L"menue_choise_button_green.png";
            blue += ButtonSprite(k) == L"menue_choise_button_blue.png";
        }
        EXPECT_EQ(green, c.open);
        EXPECT_EQ(blue, 24 - c.open);
        EXPECT_EQ(DrawCount(L"desert_bw.png"), c.desertGrey ? 1 : 0);
        EXPECT_EQ(DrawCount(L"forest_bw.png"), c.forestGrey ? 1 : 0);
    }
    // The second campaign goes by its own progress.
    Data().Modus = 2;
    Data().MissionProgress = 13;
    Data().Level = 1;
    Frame();
    EXPECT_EQ(DrawCount(L"forest_bw.png"), 0);
    EXPECT_EQ(DrawCount(L"race_bw.png"), 1);
}

// The campaign's name and the difficulty stand in the middle of their plate (x 0 to 252 on the bottom
// bar), not in its corner, whatever their length.
TEST_F(LevelChoiceTest, CampaignAndDifficultyAreCentredOnTheirPlate)
{
    // The test expects vocabulary entries 24 and 44 to be drawn as the campaign name and as
    // difficulty 1.
    Data().SetVocabularySource(&GuiVocabulary::Instance());
    GuiVocabulary::Instance().Set(24, L"My Own Station");
    GuiVocabulary::Instance().Set(44, L"Normal");
    GameConfig::Instance().complexity = 1;
    Frame();
    // Each centre, x plus half the text's width, must lie within 1 of 126, half the 252-wide
    // plate.
    for (const auto& [text, y] : {std::pair {L"My Own Station", 622}, std::pair {L"Normal", 637}}) {
        const testsupport::RecordingRender::Text* drawn = LastText(text);
        ASSERT_NE(drawn, nullptr) << plat::WideToUtf8(text);
        int extent[2] = {0, 0};
        drawn->font->GetTextExtent(drawn->text.c_str(), extent);
        EXPECT_NEAR(drawn->x + extent[0] / 2, 126, 1) << plat::WideToUtf8(text);
        EXPECT_EQ(drawn->y, y);
    }
    // The vocabulary is a singleton, so its entries are cleared to keep them out of later tests.
    GuiVocabulary::Instance().Clear();
}

// The chosen level's text is wrapped in the font it is drawn in and keeps the field's inset from both
// side frames, also with a face much wider than the HUD's (the Kazakh monospace one).
TEST_F(LevelChoiceTest, LevelTextStaysInsideItsFieldsInset)
{
    using Scene::MenuOverlux;
    testsupport::FixedAdvanceFont wide(13);
    Data().TextLevel = 1;
    Data().CampaignText = L"The skiers are coming. Serve 12 cars and earn 600. Build a diesel pump for the cars "
                          L"that run on diesel. If 15 cars drive away, the level is lost.";
    // The same check runs with the HUD font and with the wide font, swapped in through the global
    // g_font3.
    for (iFont* font : {static_cast<iFont*>(&font3), static_cast<iFont*>(&wide)}) {
        g_font3 = font;
        render.texts.clear();
        Frame();
        const testsupport::RecordingRender::Text* text = nullptr;
        // The info text is found by its top row, choice.Y + kInfoTextTop; the last match is kept.
        for (const auto& t : render.texts)
            if (t.y == choice.Y + MenuOverlux::kInfoTextTop)
                text = &t;
        ASSERT_NE(text, nullptr);
        std::wstring lines = text->text;
        int count = 0;
        // Walks the '\n'-separated lines; start moves one past each break, so after the last line
        // it passes the end and the loop stops.
        for (std::size_t start = 0; start < lines.size(); ++count) {
            std::size_t end = lines.find(L'\n', start);
            if (end == std::wstring::npos)
                end = lines.size();
            const std::wstring line = lines.substr(start, end - start);
            // Number of leading spaces; min turns npos from an all-blank line into the line's
            // length.
            const std::size_t lead = std::min(line.find_first_not_of(L' '), line.size());
            int leadExtent[2] = {0, 0};
            int lineExtent[2] = {0, 0};
            font->GetTextExtent(line.substr(0, lead).c_str(), leadExtent);
            font->GetTextExtent(line.c_str(), lineExtent);
            // Blank lines are skipped; otherwise the visible text must start after the left inset
            // and end before the right one.
            if (lead < line.size()) {
                EXPECT_GE(text->x + leadExtent[0], MenuOverlux::kInfoX + MenuOverlux::kInfoTextInset)
                    << plat::WideToUtf8(line);
                EXPECT_LE(text->x + lineExtent[0],
                    MenuOverlux::kInfoX + MenuOverlux::kInfoWidth - MenuOverlux::kInfoTextInset)
                    << plat::WideToUtf8(line);
            }
            start = end + 1;
        }
        // At least three lines shows that the long text was wrapped.
        EXPECT_GE(count, 3);
    }
    // Restored so later tests draw with the HUD font.
    g_font3 = &font3;
}

TEST_F(LevelChoiceTest, OnlyOpenLevelsCanBeChosenAndTheChosenOneBlinks)
{
    // Progress 3 opens levels 1 to 3 only.
    Data().CarrierProgress = 3;
    Frame(600, 260);  // level 8, locked
    EXPECT_EQ(Data().Level, 1);
    Frame(145, 260);  // level 2
    EXPECT_EQ(Data().Level, 2);
    MoveMouse(0, 0);
    std::wstring last;
    int changes = 0;
    // 40 frames of 11 ms: changes at 0.2 s and 0.4 s; the first frame counts none, since last is
    // still empty.
    for (int i = 0; i < 40; ++i) {  // 0.44 s
        Frame();
        const std::wstring now = ButtonSprite(1);
        changes += !last.empty() && now != last;
        last = now;
    }
    EXPECT_EQ(changes, 2);  // orange, orange2, orange: a change every 0.2 s
}

TEST_F(LevelChoiceTest, StartHandsTheLevelToTheApplication)
{
    // The front end drives the screen manager's level choice and acts on its command in the same frame.
    Scene::MenuManager& menus = Scene::MenuManager::Instance();
    // The manager builds its own screens; page 3 makes the reset to page 1 visible.
    menus.CreateMenus();
    menus.Floor->SetActive(true);
    menus.Task->Page = 3;
    GameConfig config;
    cStateMenu menuState;
    cZorApp app {Data(), config};
    // Logo and fade off so the menu state acts on the click.
    Data().LogoSequence = Data().MenuFadeActive = false;
    Data().ShowStartMenu = false;
    MoveMouse(860, 640);  // Start
    Click();
    Step(11);
    menuState.Update(&app);
    EXPECT_EQ(Data().MenuStartMode, 0);
    EXPECT_TRUE(Data().ShowTask);
    EXPECT_FALSE(Data().ShowHigh);
    EXPECT_EQ(Data().BriefingModal, 1);
    EXPECT_FALSE(menus.Floor->IsOpen());
    EXPECT_EQ(menus.Task->Page, 1);
    EXPECT_TRUE(menus.Task->ComicFading);
    ASSERT_NE(app.PendingState(), nullptr);
    EXPECT_EQ(app.PendingState()->GetName(), L"cStateGame");
}

// Back at (860, 725), Escape, then Awards at (860, 680); Escape is consumed as well.
TEST_F(LevelChoiceTest, BackAndEscapeReturnToTheStartMenuAndAwardsOpensItsPage)
{
    Frame(860, 725);
    EXPECT_TRUE(Data().ShowStartMenu);
    EXPECT_EQ(Data().MenuStartMode, -1);
    Data().ShowStartMenu = false;
    Data().KeyEscape = true;
    Frame();
    EXPECT_TRUE(Data().ShowStartMenu);
    EXPECT_FALSE(Data().KeyEscape);
    Frame(860, 680);
    EXPECT_TRUE(Data().ShowAwards);
}

TEST_F(LevelChoiceTest, TheTrophyPageListsTheTeamsUntilAClick)
{
    Data().InitTeams();
    Data().ShowTrophy = true;
    // Mode 0 must be reset to -1 while the trophy page is shown.
    Data().MenuStartMode = 0;
    Frame();
    EXPECT_EQ(DrawCount(L"pokal.png"), 1);
    EXPECT_EQ(Data().MenuStartMode, -1);
    ASSERT_FALSE(Data().Teams.empty());
    const int player = Data().GetPlayerTeamIndex();
    const auto* first = LastText(L"1. " + Data().Teams[0].Name);
    ASSERT_NE(first, nullptr);
    // The first row stands at 280 when the player's team leads, 250 otherwise.
    EXPECT_EQ(first->y, player == 0 ? 280 : 250);
    // A click anywhere closes the page.
    Frame(10, 10);
    EXPECT_FALSE(Data().ShowTrophy);
}

}  // namespace
