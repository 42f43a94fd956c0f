// The briefing: comic pages from the level's comic table with their pictures, texts and paging buttons,
// and the task window that types the level's task.
#include <gtest/gtest.h>

#include "app/settings/game_config.h"
#include "app/ui/gui_vocabulary.h"
#include "plat/text.h"
#include "scene/menu_task.h"
#include "screen_harness.h"

namespace {

using testsupport::ScreenTest;

constexpr int kButtonY = 725;
constexpr int kButtonW = 120;
constexpr int kButtonH = 35;

class BriefingTest : public ScreenTest {
protected:
    BriefingTest()
    {
        WriteAtlas("menu_task",
            {{L"menue_aufgabe.png", 600, 400}, {L"menue_button_kurz_off.png", kButtonW, kButtonH},
                {L"menue_button_kurz_over2.png", kButtonW, kButtonH}, {L"comic_frame.png", 800, 500},
                {L"truck.png", 100, 60}});
        WriteAtlas("menu_mechanik", {{L"mechanik_wave.png", 150, 300}});
        GuiVocabulary::Instance().Set(8, L"Next");
        GuiVocabulary::Instance().Set(10, L"Back");
        GuiVocabulary::Instance().Set(33, L"Level");
        task.SetActive(true);
        task.RestartFade();
        task.ResetPage();
        Data().ShowTask = true;
        Data().BriefingModal = 1;
        Data().Modus = 1;
        Data().Level = 2;
        // The first frame comes once a step's time has passed since the atlases loaded.
        Step(11);
    }
    ~BriefingTest() override { GuiVocabulary::Instance().Clear(); }

    // The level's comic table, in the table's own format (header, then level;page;value;x;y;width;kind;content).
    void WriteComics(const std::wstring& rows) const
    {
        folder.WriteUtf16(
            "data/language/eng/carrier_comic_coordinaten.csv", L"level;page;value;x;y;width;kind;content\r\n" + rows);
        Data().LoadComics(Data().Level);
    }
    void Frame()
    {
        drawn.clear();
        render.texts.clear();
        task.Update();
        Step(11);
    }
    // Clicks the briefing's button at x.
    void ClickButton(int x)
    {
        MoveMouse(x + 10, kButtonY + 10);
        Click();
        Frame();
        MoveMouse(0, 0);
    }
    // The x of every briefing button drawn in the last frame.
    std::vector<int> ButtonsDrawn() const
    {
        std::vector<int> xs;
        for (const testsupport::DrawnSprite& sprite : drawn)
            if (sprite.name.rfind(L"menue_button_kurz", 0) == 0 && sprite.y == kButtonY)
                xs.push_back(sprite.x);
        return xs;
    }

    Scene::MenuTask task;
};

TEST_F(BriefingTest, PagesAdvanceBackAndForthAndTheLastNextClosesTheBriefing)
{
    Data().SetPause(true);
    // Page 3 listed before page 1, no page 2, a row of another level, an unknown kind and a missing picture.
    WriteComics(L"2;3;0;50;40;0;f;comic_frame.png\r\n"
                L"2;3;0;30;30;300;t;last page\r\n"
                L"2;1;0;100;50;0;f;comic_frame.png\r\n"
                L"2;1;0;10;20;0;zz;truck.png\r\n"
                L"2;1;0;400;100;0;p;mechanik_wave.png\r\n"
                L"2;1;0;5;5;0;p;no_such_picture.png\r\n"
                L"2;1;0;20;300;260;t;Welcome\r\n"
                L"5;2;0;0;0;0;f;comic_frame.png\r\n");
    ASSERT_EQ(Data().Comic.size(), 7u);

    Frame();
    EXPECT_EQ(task.PageCount, 3);
    EXPECT_EQ(ButtonsDrawn(), std::vector<int> {435});
    ASSERT_NE(LastDrawn(L"comic_frame.png"), nullptr);
    EXPECT_EQ(LastDrawn(L"comic_frame.png")->x, 100);
    // Pictures sit relative to the page's frame; "mechanik" pictures come from their own atlas.
    ASSERT_NE(LastDrawn(L"truck.png"), nullptr);
    EXPECT_EQ(LastDrawn(L"truck.png")->x, 110);
    EXPECT_EQ(LastDrawn(L"truck.png")->y, 70);
    ASSERT_NE(LastDrawn(L"mechanik_wave.png"), nullptr);
    EXPECT_EQ(LastDrawn(L"mechanik_wave.png")->x, 500);
    ASSERT_NE(LastText(L"WELCOME\n"), nullptr);

    ClickButton(435);
    EXPECT_EQ(task.Page, 2);
    Frame();
    // Page 2 has no records: the buttons alone.
    EXPECT_EQ(ButtonsDrawn(), (std::vector<int> {307, 562}));
    EXPECT_EQ(DrawCount(L"comic_frame.png"), 0);
    ClickButton(307);
    EXPECT_EQ(task.Page, 1);
    ClickButton(435);
    ClickButton(562);
    EXPECT_EQ(task.Page, 3);
    Frame();
    EXPECT_NE(LastText(L"LAST PAGE\n"), nullptr);
    EXPECT_TRUE(Data().ShowTask);
    ClickButton(562);
    EXPECT_FALSE(Data().ShowTask);
    EXPECT_FALSE(Data().IsPaused());
    EXPECT_EQ(Data().BriefingModal, 0);
    EXPECT_EQ(Data().ActiveHudButton, 3);
}

TEST_F(BriefingTest, WithoutComicRecordsOneNextButtonClosesIt)
{
    WriteComics(L"7;1;0;0;0;0;f;comic_frame.png\r\n");
    EXPECT_TRUE(Data().Comic.empty());
    Frame();
    EXPECT_EQ(task.PageCount, 1);
    EXPECT_EQ(ButtonsDrawn(), std::vector<int> {435});
    ClickButton(435);
    EXPECT_FALSE(Data().ShowTask);
    // A closed briefing draws nothing more.
    Frame();
    EXPECT_TRUE(ButtonsDrawn().empty());
}

TEST_F(BriefingTest, TextBoxesAreCapitalisedByCodeRanges)
{
    EXPECT_EQ(Scene::MenuTask::ComicCapitals(std::wstring {L'a', L'z', wchar_t(223), wchar_t(123), wchar_t(126),
                  wchar_t(1072), wchar_t(1105), L'A', wchar_t(1040)}),
        (std::wstring {
            L'A', L'Z', wchar_t(223), wchar_t(91), wchar_t(94), wchar_t(1040), wchar_t(1073), L'A', wchar_t(1040)}));

    // "TASK" shows the level's task text.
    Data().LevelText = L"Serve five cars";
    WriteComics(L"2;1;0;100;50;0;f;comic_frame.png\r\n2;1;0;20;30;300;t;TASK\r\n");
    Frame();
    const auto* text = LastText(L"SERVE FIVE CARS\n");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->font, &fontSmall);
    EXPECT_FALSE(text->shadow);
}

TEST_F(BriefingTest, PageFadesInOverFiftyTwoStepsOfAtLeastAHundredthOfASecond)
{
    WriteComics(L"2;1;0;100;50;0;f;comic_frame.png\r\n");
    for (int i = 0; i < 51; ++i)
        Frame();
    EXPECT_EQ(task.ComicAlpha, 255);
    EXPECT_TRUE(task.ComicFading);
    Frame();
    EXPECT_FALSE(task.ComicFading);
    EXPECT_EQ(LastDrawn(L"comic_frame.png")->colour >> 24, 255u);

    // Slow frames still take one step each; frames closer than a hundredth of a second take none.
    task.RestartFade();
    task.Update();
    EXPECT_EQ(task.ComicAlpha, 5);
    Step(500);
    task.Update();
    EXPECT_EQ(task.ComicAlpha, 10);
    Step(5);
    task.Update();
    EXPECT_EQ(task.ComicAlpha, 10);
}

TEST_F(BriefingTest, TaskWindowTypesTheTaskAndRetypesItWhenOpenedAgain)
{
    Data().BriefingModal = 2;
    Data().LevelText = L"Fill up cars";
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(task.RevealCount, 4);
    EXPECT_NE(LastText(L"Fill"), nullptr);
    EXPECT_NE(LastText(L"Level 2"), nullptr);
    for (int i = 0; i < 20; ++i)
        Frame();
    // The wrapped text with its line end, and no further.
    EXPECT_EQ(task.RevealCount, 13);
    EXPECT_NE(LastText(L"Fill up cars\n"), nullptr);

    // Its one button, centred at the bottom of the window, closes it.
    const int x = task.X + (600 - kButtonW) / 2;
    const int y = task.Y + 400 - 43;
    MoveMouse(x + 5, y + 5);
    Click();
    Frame();
    EXPECT_FALSE(Data().ShowTask);
    EXPECT_EQ(Data().BriefingModal, 0);

    // The HUD opens it again: the text is typed from its first letter.
    Data().ShowTask = true;
    Data().BriefingModal = 2;
    task.ResetPage();
    MoveMouse(0, 0);
    Frame();
    EXPECT_EQ(task.RevealCount, 1);
    EXPECT_NE(LastText(L"F"), nullptr);
}

// The task window's framed field starts 56 px down the window: the title stands wholly above it and the
// task's first line a clear step below its top border.
TEST_F(BriefingTest, TaskWindowTitleAndTextKeepClearOfTheFieldsBorder)
{
    constexpr int kFieldTop = 56;
    Data().BriefingModal = 2;
    Data().LevelText = L"Fill up cars";
    for (int i = 0; i < 20; ++i)
        Frame();
    const testsupport::RecordingRender::Text* title = LastText(L"Level 2");
    const testsupport::RecordingRender::Text* text = LastText(L"Fill up cars\n");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_LE(title->y + testsupport::FixedAdvanceFont::kLineHeight, task.Y + kFieldTop - 8);
    EXPECT_GE(text->y, task.Y + kFieldTop + 12);
}

// Hebrew is stored in visual order: the task window types each line from its right end, and what is
// typed already stands where the whole line will stand.
TEST_F(BriefingTest, TaskWindowTypesHebrewFromTheRightEndOfTheLine)
{
    const std::wstring language = GameConfig::Instance().language;
    GameConfig::Instance().language = L"heb";
    Data().BriefingModal = 2;
    Data().LevelText = L"abcdef";
    for (int i = 0; i < 4; ++i)
        Frame();
    ASSERT_EQ(task.RevealCount, 4);
    const std::wstring full = Data().WrappedText;
    const std::wstring line = full.substr(0, full.find(L'\n'));
    ASSERT_GE(line.size(), 4u);
    int wholeExtent[2] = {0, 0};
    int lineExtent[2] = {0, 0};
    font3.GetTextExtent(full.c_str(), wholeExtent);
    font3.GetTextExtent(line.c_str(), lineExtent);
    const std::wstring typed = line.substr(line.size() - 4);
    const testsupport::RecordingRender::Text* shown = LastText(typed);
    ASSERT_NE(shown, nullptr) << plat::WideToUtf8(typed);
    EXPECT_EQ(shown->x + static_cast<int>(typed.size()) * kFont3Advance,
        task.X + 600 / 2 - wholeExtent[0] / 2 + lineExtent[0]);
    GameConfig::Instance().language = language;
}

}  // namespace
