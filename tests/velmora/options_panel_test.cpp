// The options panel, headless: the two sliders, the sound and screen switches and OK; the effect
// volume follows the sound slider at once.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/audio/sound_manager.h"
#include "app/ui/gui_vocabulary.h"
#include "scene/menu_manager.h"
#include "scene/menu_options.h"
#include "screen_harness.h"

namespace {

using testsupport::ScreenTest;

class OptionsPanelTest : public ScreenTest {
protected:
    OptionsPanelTest()
    {
        WriteAtlas("menu_options",
            {{L"menue_options.png", 500, 300}, {L"balken_over.png", 200, 30}, {L"options_sound_01_off.png", 60, 35},
                {L"options_sound_02_off.png", 60, 35}, {L"gericon.png", 30, 20}, {L"chiicon.png", 30, 20}});
        Data().MusicVolume = 0.5f;
        Data().SoundVolume = 0.5f;
        Data().SpeechVolume = 0.25f;
        GameConfig::Instance().mute = false;
        GameConfig::Instance().screenMode = 0;
        Data().ShowOptions = true;
        options.SetActive(true);
    }
    ~OptionsPanelTest() override
    {
        GameConfig::Instance().mute = false;
        SoundManager::Instance().SetMasterVolume(1.0f);
    }
    // The panel's origin: centred, 50 px above the middle.
    static constexpr int kX = 512 - 250;
    static constexpr int kY = 384 - 150 - 50;

    // The mouse at (x, y), the left button held or clicked when asked, as a frame begins.
    void Input(int x, int y, bool held, bool click)
    {
        MoveMouse(x, y);
        Data().LeftButtonDown = held;
        Data().MouseClicked = click;
        Step(11);
    }
    // One frame of the panel with that input.
    void Frame(int x, int y, bool held = false, bool click = false)
    {
        Input(x, y, held, click);
        options.Update();
        Data().ResetClickState();
    }

    Scene::MenuOptions options;
};

TEST_F(OptionsPanelTest, SlidersFollowTheHeldButton)
{
    Frame(kX + 74, kY + 40, true);  // the left edge of the music slider
    EXPECT_FLOAT_EQ(Data().MusicVolume, 1.0f / 200.0f);
    EXPECT_FLOAT_EQ(Data().SavedVolume, Data().MusicVolume);
    EXPECT_FLOAT_EQ(Data().SoundVolume, 0.5f);
    Frame(kX + 74 + 200, kY + 40, true);  // its right end
    EXPECT_FLOAT_EQ(Data().MusicVolume, 1.0f);
    Frame(kX + 74 + 150, kY + 40, false);  // no button: nothing changes
    EXPECT_FLOAT_EQ(Data().MusicVolume, 1.0f);

    // The sound slider changes the effects at once, never the music or the speech.
    Frame(kX + 74 + 99, kY + 90, true);
    EXPECT_FLOAT_EQ(Data().SoundVolume, 0.5f);
    EXPECT_FLOAT_EQ(Data().ChannelVolume, 0.5f);
    Frame(kX + 74 + 49, kY + 90, true);
    EXPECT_FLOAT_EQ(Data().SoundVolume, 0.25f);
    EXPECT_FLOAT_EQ(SoundManager::Instance().GetMasterVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Data().MusicVolume, 1.0f);
    EXPECT_FLOAT_EQ(Data().SpeechVolume, 0.25f);
}

TEST_F(OptionsPanelTest, ABarIsCutToItsValueAndLabelledInPercent)
{
    options.SoundValue = 0.5f;
    Frame(0, 0);
    const testsupport::DrawnSprite* bar = nullptr;
    for (const testsupport::DrawnSprite& sprite : drawn)
        if (sprite.name == L"balken_over.png" && sprite.y == kY + 85)
            bar = &sprite;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->width, 98);
    EXPECT_NE(LastText(L": 50"), nullptr);
}

// A slider's label and its percent read in the language's direction: right to left the number stands
// at the left of the label, which is stored in visual order.
TEST_F(OptionsPanelTest, ASliderLabelReadsInTheLanguagesDirection)
{
    struct Case {
        const wchar_t* language;
        const wchar_t* label;
        const wchar_t* line;
    };
    Data().SetVocabularySource(&GuiVocabulary::Instance());
    options.MusicValue = 0.8f;
    for (const Case& c : {Case {L"eng", L"Music", L"Music: 80"},
             Case {L"heb", L"\u05D4\u05E7\u05D9\u05D6\u05D5\u05DE", L"80 :\u05D4\u05E7\u05D9\u05D6\u05D5\u05DE"}}) {
        SCOPED_TRACE(plat::WideToUtf8(c.language));
        GameConfig::Instance().language = c.language;
        GuiVocabulary::Instance().Set(12, c.label);
        render.texts.clear();
        Frame(0, 0);
        EXPECT_NE(LastText(c.line), nullptr);
    }
    GameConfig::Instance().language = L"eng";
    GuiVocabulary::Instance().Clear();
    Data().SetVocabularySource(nullptr);
}

TEST_F(OptionsPanelTest, TheSwitchesMuteAndToggleTheScreenAndOkGoesBack)
{
    Frame(kX + 80, kY + 140, false, true);
    EXPECT_TRUE(GameConfig::Instance().mute);
    EXPECT_FLOAT_EQ(Data().SavedVolume, 0.0f);
    Frame(kX + 80, kY + 140, false, true);
    EXPECT_FALSE(GameConfig::Instance().mute);
    EXPECT_FLOAT_EQ(Data().SavedVolume, 0.5f);

    Frame(kX + 150, kY + 140, false, true);
    EXPECT_TRUE(Data().ScreenModeChanged);

    Frame(kX + 190, kY + 245, false, true);  // OK from the front end
    EXPECT_FALSE(Data().ShowOptions);
    EXPECT_TRUE(Data().ShowStartMenu);
    Data().ShowOptions = true;
    Data().ShowStartMenu = false;
    Data().OptionsFromGame = 1;
    Frame(kX + 190, kY + 245, false, true);  // OK from the in-game menu
    EXPECT_FALSE(Data().ShowStartMenu);
    EXPECT_EQ(Data().ActiveHudButton, -1);
}

// However the panel was opened, once its OK has closed it the level's frames draw none of its captions, and
// where its switches and sliders stood clicks and a held button change nothing.
TEST_F(OptionsPanelTest, AClosedPanelDrawsNothingAndTakesNoClicksInTheLevel)
{
    Scene::MenuManager& menus = Scene::MenuManager::Instance();
    menus.CreateMenus();
    Scene::MenuOptions& panel = *menus.Options;
    Data().NewGame = true;
    Data().ShowTask = false;
    const auto levelFrame = [&](int x, int y, bool held, bool click) {
        Input(x, y, held, click);
        menus.Update();
        Data().ResetClickState();
    };
    struct Way {
        const char* what;
        bool fromGame;
    };
    for (const Way way : {Way {"the front end", false}, Way {"the in-game menu", true}}) {
        SCOPED_TRACE(way.what);
        GameConfig::Instance().mute = false;
        Data().ScreenModeChanged = false;
        Data().MusicVolume = Data().SoundVolume = 0.5f;
        Data().ShowOptions = true;
        Data().OptionsFromGame = way.fromGame;
        if (way.fromGame) {
            levelFrame(0, 0, false, false);               // the level's frame opens it
            levelFrame(kX + 190, kY + 245, false, true);  // OK
        } else {
            panel.SetActive(true);  // as the campaign page's Options does; the front end runs its frame
            Input(kX + 190, kY + 245, false, true);
            panel.Update();
            Data().ResetClickState();
        }
        ASSERT_FALSE(Data().ShowOptions);

        render.texts.clear();
        levelFrame(kX + 80, kY + 140, false, true);      // the sound switch
        levelFrame(kX + 150, kY + 140, false, true);     // the screen switch
        levelFrame(kX + 74 + 20, kY + 40, true, false);  // the music slider under a held button
        levelFrame(kX + 74 + 20, kY + 90, true, false);  // the sound slider
        EXPECT_FALSE(GameConfig::Instance().mute);
        EXPECT_FALSE(Data().ScreenModeChanged);
        EXPECT_FLOAT_EQ(Data().MusicVolume, 0.5f);
        EXPECT_FLOAT_EQ(Data().SoundVolume, 0.5f);
        for (const auto& text : render.texts)
            EXPECT_NE(text.x, kX + 190) << plat::WideToUtf8(text.text);
    }
}

// The panel's row of language icons, a member no screen calls, is the description dialog's row: icons
// scaled to 24 x 15 every 35 px from (X + 40, Y + 20); the hovered one outlined from one pixel before it to
// one after; a 30 x 15 hit area whose click gives the icon's code and is taken.
TEST_F(OptionsPanelTest, TheLanguageRowGivesTheClickedIconsCodeAndTakesTheClick)
{
    Frame(0, 0);  // places the panel
    struct Case {
        const char* what;
        int x, y;
        bool click;
        std::optional<std::wstring> code;
        int outlined;  // the slot outlined, -1 none
    };
    const int left = kX + 40;
    const int top = kY + 20;
    const Case cases[] = {
        {"the first icon", left + 5, top + 5, true, L"ger", 0},
        {"the slot without a code", left + 70 + 12, top + 14, true, L"", 2},
        {"the last icon's hit area, right edge", left + 280 + 30, top + 15, true, L"chi", 8},
        {"hovered without a click", left + 140, top, false, std::nullopt, 4},
        {"between two hit areas", left + 31, top + 5, true, std::nullopt, -1},
        {"below the row", left + 5, top + 16, true, std::nullopt, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input(c.x, c.y, false, c.click);
        render.Reset();
        drawn.clear();
        EXPECT_EQ(options.UpdateLanguageRow(), c.code);
        EXPECT_EQ(Data().MouseClicked, c.click && !c.code);
        // A click ends the row: the icons after the clicked one are not drawn in that frame.
        const testsupport::DrawnSprite* german = LastDrawn(L"gericon.png");
        ASSERT_NE(german, nullptr);
        EXPECT_EQ(std::vector<int>({german->x, german->y, german->width, german->height}),
            std::vector<int>({left, top, 24, 15}));
        const testsupport::DrawnSprite* chinese = LastDrawn(L"chiicon.png");
        if (c.code && *c.code != L"chi") {
            EXPECT_EQ(chinese, nullptr);
        } else {
            ASSERT_NE(chinese, nullptr);
            EXPECT_EQ(chinese->x, left + 8 * 35);
        }
        if (c.outlined < 0) {
            EXPECT_TRUE(render.lines.empty());
        } else {
            ASSERT_EQ(render.lines.size(), 4u);
            const float x1 = static_cast<float>(left + 35 * c.outlined - 1);
            const auto& [from, to] = render.lines[1];  // the bottom edge
            EXPECT_EQ(std::vector<float>({render.lines[0][0].x, render.lines[0][0].y, from.x, to.x, to.y}),
                std::vector<float>({x1, static_cast<float>(top - 1), x1, x1 + 26, static_cast<float>(top + 16)}));
            EXPECT_EQ(render.lineColours[0], 0xFFFF0000u);
        }
        Data().ResetClickState();
    }
}

}  // namespace
