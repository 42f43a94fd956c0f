// The front-end state, headless: the logo sequence and the maker pair by the clock, Escape, the title's
// start button, the restart and command words, typed text, and a missing picture.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state_menu.h"
#include "game/zor_app.h"
#include "plat/virtual_keys.h"
#include "scene/menu_manager.h"
#include "screen_harness.h"

namespace {

using testsupport::ScreenTest;

// A process whose Init and Update always succeed and do nothing else. The three of them take the
// places of the menu, game and exit states, so a switch can be checked by comparing pointers.
struct IdleState : iProcess {
    IdleState()
        : iProcess(L"idle")
    {
    }
    bool Init(cApplication*) override { return true; }
    bool Update(cApplication*) override { return true; }
};

class FrontEndTest : public ScreenTest {
protected:
    FrontEndTest()
    {
        // Each picture file holds its own name as its content.
        const std::string images = "data/gui/menu/images_eng/";
        for (const char* name : {"truck.dds", "first_startbild_eng_button_01.png", "first_startbild_eng_button_02.png",
                 "orvane_01.png", "orvane_02.png"})
            folder.Write(images + name, name);
        // All state switches made by the front end now target the three idle processes, which is
        // what PendingState is compared against.
        app.ReplaceStates(&menuFake, &gameFake, &exitFake);
    }

    // A logo list of that many logos, each fading in and out one step per 0.01 s and held 0.5 s.
    void WriteLogos(int count)
    {
        // The list is written as UTF-16 with CRLF line ends; each row gives fade-in, hold and
        // fade-out times in seconds.
        std::wstring table = L"file;fadein;hold;fadeout\r\n";
        for (int i = 0; i < count; ++i) {
            const std::string name = "logo" + std::to_string(i) + ".png";
            folder.Write("data/logos/" + name, name);
            table += plat::Utf8ToWide(name) + L";0.01;0.5;0.01\r\n";
        }
        folder.WriteUtf16("data/logos/list.csv", table);
        ResetGameData();
    }
    // One front-end frame after ms milliseconds.
    bool Frame(int ms = 11)
    {
        // The default of 11 ms is just over one 0.01 s step, so each default frame gives exactly
        // one fade step.
        Step(ms);
        return menu.Update(&app);
    }
    void Key(UINT key, bool down = true)
    {
        // Keys go through the application's window procedure, the same way a real key message
        // would arrive.
        cApplication::WndProc(app.GetWindow(), down ? WM_KEYDOWN : WM_KEYUP, key, 0);
    }
    // The texture label of the last full-screen picture drawn.
    std::string LastPicture() const { return render.sprites.empty() ? "" : render.sprites.back().page.Text(); }

    GameConfig config;
    IdleState menuFake;
    IdleState gameFake;
    IdleState exitFake;
    // config is declared before app, so it already exists when app is built from it.
    cZorApp app {Data(), config};
    cStateMenu menu;
};

TEST_F(FrontEndTest, LogosFadeInHoldAndFadeOutOneAfterTheOther)
{
    WriteLogos(2);
    ASSERT_TRUE(menu.Init(&app));
    EXPECT_TRUE(Data().LogoSequence);
    int frames = 0;
    // The 1000-frame bound ends the loop if the phase never changes.
    while (Data().LogoPhase == 0 && frames < 1000) {
        ASSERT_TRUE(Frame());
        ++frames;
    }
    // 255 steps of one per frame, the last of them turning to the hold.
    EXPECT_EQ(frames, 255);
    EXPECT_EQ(Data().LogoAlpha, 255);
    EXPECT_EQ(LastPicture(), "logo0.png");
    EXPECT_EQ(render.sprites.back().colour, 0xFFFFFFFFu);
    // After 400 ms the 0.5 s hold is still running; 200 ms more passes it, and fading out begins.
    Frame(400);
    EXPECT_EQ(Data().LogoPhase, 1);
    Frame(200);
    EXPECT_EQ(Data().LogoPhase, 2);
    frames = 0;
    while (Data().LogoIndex == 0 && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 128);  // 255 down to 0 by 2
    EXPECT_EQ(Data().LogoPhase, 0);
    EXPECT_EQ(Data().LogoAlpha, 0);
    Frame();
    EXPECT_EQ(LastPicture(), "logo1.png");
    EXPECT_TRUE(Data().LogoSequence);
}

TEST_F(FrontEndTest, EscapeDuringTheLogosGoesStraightToTheTitle)
{
    WriteLogos(3);
    ASSERT_TRUE(menu.Init(&app));
    // Starts at the second logo, to show that Escape works in the middle of the sequence.
    Data().LogoIndex = 1;
    Frame();
    Key(VK_ESCAPE);
    Frame();  // the key becomes the latch at the end of this frame
    Frame();
    EXPECT_FALSE(Data().LogoSequence);
    EXPECT_TRUE(Data().MenuFadeDone);
    EXPECT_EQ(LastPicture(), "truck.dds");
}

TEST_F(FrontEndTest, WithoutLogosTheMakerPairFadesBeforeTheTitleAndEscapeDoesNothing)
{
    ASSERT_TRUE(menu.Init(&app));
    EXPECT_FALSE(Data().LogoSequence);
    // With no logo sequence running, this Escape must not shorten the maker pair's fade.
    Key(VK_ESCAPE);
    int frames = 0;
    while (!Data().MenuFadeDone && frames < 1000) {
        Frame();
        ++frames;
        // Once layer B has faded fully out in phase 2, layer A must still be fully opaque.
        if (Data().MenuFadePhase == 2 && Data().MenuLayerAlphaB == 0) {
            EXPECT_EQ(Data().MenuLayerAlphaA, 255);
        }
    }
    // Layer A in, layer B in, layer B out: 128 steps of 2 each, one per 0.01 s.
    EXPECT_EQ(frames, 3 * 128);
    EXPECT_EQ(Data().MenuFadePhase, 3);

    // The title fades in one step per 0.01 s; its button's hover picture shows only at full alpha.
    MoveMouse(500, 450);
    frames = 0;
    while (Data().MenuFadeAlpha < 255 && frames < 1000) {
        Frame();
        ++frames;
        if (Data().MenuFadeAlpha < 255) {
            EXPECT_EQ(LastPicture(), "truck.dds");
        }
    }
    EXPECT_EQ(frames, 255);
    EXPECT_EQ(LastPicture(), "first_startbild_eng_button_02.png");
    ASSERT_TRUE(render.sprites.back().destination);
    // 468 is the left edge of the title's start button, which the click test below relies on.
    EXPECT_EQ(render.sprites.back().destination->left, 468);
}

TEST_F(FrontEndTest, TheTitleButtonOpensTheStartMenuEvenWhileFading)
{
    Scene::MenuManager::Instance().CreateMenus();
    ASSERT_TRUE(menu.Init(&app));
    Data().MenuFadeDone = true;
    MoveMouse(582, 400);  // one pixel right of the button
    Click();
    Frame();
    EXPECT_FALSE(Data().ShowStartMenu);
    EXPECT_TRUE(Data().MenuFadeActive);

    // The button's own left edge is inside it; the click is taken although the title's alpha is
    // still below 255.
    MoveMouse(468, 400);
    Click();
    Frame();
    EXPECT_LT(Data().MenuFadeAlpha, 255);
    EXPECT_TRUE(Data().ShowStartMenu);
    EXPECT_FALSE(Data().MenuFadeActive);
    EXPECT_EQ(Data().Modus, 2);
    EXPECT_TRUE(Scene::MenuManager::Instance().Start->IsOpen());
    EXPECT_FALSE(Data().MenuTraffic.empty());
}

TEST_F(FrontEndTest, ARestartStartsTheLevelAgainWithItsBriefingInTheSameFrame)
{
    ASSERT_TRUE(menu.Init(&app));
    Data().RestartRequested = true;
    // Set so the test can check that a restart clears it.
    Data().ShowHigh = true;
    Frame();
    EXPECT_EQ(Data().MenuStartMode, 0);
    EXPECT_FALSE(Data().RestartRequested);
    EXPECT_TRUE(Data().ShowTask);
    EXPECT_FALSE(Data().ShowHigh);
    // The game state is requested in the same frame as the restart, not a frame later.
    EXPECT_EQ(app.PendingState(), &gameFake);
}

TEST_F(FrontEndTest, AFatalErrorLeavesThroughTheExitState)
{
    ASSERT_TRUE(menu.Init(&app));
    Data().FatalError = true;
    // Update reports failure, and the exit state becomes the pending state with start mode 3.
    EXPECT_FALSE(Frame());
    EXPECT_EQ(Data().MenuStartMode, 3);
    EXPECT_EQ(app.PendingState(), &exitFake);
}

TEST_F(FrontEndTest, AMissingLogoIsLeftOutButAMissingTitlePictureIsFatal)
{
    WriteLogos(3);
    // Removing the middle logo leaves two, and the list closes up so that index 1 now holds
    // logo2.png.
    std::filesystem::remove(folder / "data/logos/logo1.png");
    ASSERT_TRUE(menu.Init(&app));
    EXPECT_FALSE(Data().FatalError);
    EXPECT_EQ(Data().LogoCount, 2);
    EXPECT_EQ(Data().LogoFiles[1], L"logo2.png");
    EXPECT_NE(std::find(log.messages.begin(), log.messages.end(), L"file data/logos/logo1.png not found"),
        log.messages.end());
    // Closed before the second Init, so that Init starts again from the beginning.
    menu.Close(&app);

    std::filesystem::remove(folder / "data/gui/menu/images_eng/truck.dds");
    // The title picture cannot be left out: Init fails and marks the error as fatal.
    EXPECT_FALSE(menu.Init(&app));
    EXPECT_TRUE(Data().FatalError);
}

TEST_F(FrontEndTest, TypedKeysBecomeTextUpToTheEntrysLength)
{
    ASSERT_TRUE(menu.Init(&app));
    Data().TextInputActive = true;
    Data().TextInputLength = 15;
    // Types one frame of input: held keys go down first, then the typed keys, then the text is
    // read once and the held keys are let go.
    const auto type = [&](std::vector<UINT> keys, std::vector<UINT> held = {}) {
        for (UINT key : held)
            Key(key);
        for (UINT key : keys)
            Key(key);
        menu.HandleTextInput(app);
        for (UINT key : held)
            Key(key, false);
    };
    // One letter per frame (a letter ends the frame's keys), every digit down in the same frame, shifted signs.
    type({'B', 'A'});
    type({'3', '1'});
    type({'1'}, {VK_SHIFT});
    type({VK_OEM_MINUS}, {VK_SHIFT});
    type({VK_OEM_PERIOD, VK_SPACE});
    EXPECT_EQ(Data().TextInput, L"ab!_3. ");
    type({'A'});
    EXPECT_EQ(Data().TextInput, L"ab!_3. a");
    while (Data().TextInput.size() < 15)
        type({'Z'});
    type({'Q'});
    // The text is already at the entry's length of 15, so the extra letter is refused.
    EXPECT_EQ(Data().TextInput.size(), 15u);
    type({VK_BACK});
    EXPECT_EQ(Data().TextInput.size(), 14u);
    EXPECT_TRUE(Data().KeyDelete);
    // The refused Q is not left reported as held down.
    EXPECT_EQ(app.IsKeyDown('Q'), 0);

    Data().TextInput.clear();
    // The layout is given as a callable, so it is asked again each time letters are typed.
    menu.SetRussianLayout([] { return true; });
    type({VK_OEM_COMMA});
    type({VK_OEM_1});
    type({'F'}, {VK_SHIFT});
    EXPECT_EQ(Data().TextInput, L"бжа");
    // While the file dialog is shown, typed keys do not change the text.
    Data().ShowFileDialog = true;
    type({VK_OEM_2}, {VK_SHIFT});
    EXPECT_EQ(Data().TextInput, L"бжа");
}

// The layout is asked as the letters are typed, so a switch while the menu runs is followed either way.
TEST_F(FrontEndTest, TypedLettersFollowTheKeyboardLayoutAsItSwitches)
{
    bool russian = true;
    // Set before Init, and read again for every key typed in the loop.
    menu.SetRussianLayout([&russian] { return russian; });
    ASSERT_TRUE(menu.Init(&app));
    Data().TextInputActive = true;
    Data().TextInputLength = 15;
    for (const bool layout : {true, false, true}) {
        russian = layout;
        Key('F');
        menu.HandleTextInput(app);
    }
    EXPECT_EQ(Data().TextInput, L"аfа");
}

TEST_F(FrontEndTest, CaptionButtonLightsUnderTheMouseAndTakesTheClick)
{
    testsupport::RecordingTexture normal("normal", nullptr);
    testsupport::RecordingTexture hover("hover", nullptr);
    const auto button
        = [&] { return cStateMenu::CaptionButton(&normal, &hover, L"Go", 100, 50, 80, 30, 0xFF073C69u, 0xFF9C3525u); };
    MoveMouse(20, 20);
    Click();
    EXPECT_FALSE(button());
    EXPECT_EQ(render.sprites.back().page, "normal");
    ASSERT_TRUE(render.sprites.back().destination);
    EXPECT_EQ(render.sprites.back().destination->right, 180);
    EXPECT_EQ(render.sprites.back().destination->bottom, 80);
    // "Go" is 16 pixels wide: centred over 100..180, and centred in the button's height.
    ASSERT_FALSE(render.texts.empty());
    EXPECT_EQ(render.texts.back().text, L"Go");
    // Centred text: 100 + (80 - 16) / 2 = 132.
    EXPECT_EQ(render.texts.back().x, 132);
    EXPECT_EQ(render.texts.back().y, 50 + (30 - testsupport::FixedAdvanceFont::kLineHeight) / 2);
    EXPECT_EQ(render.texts.back().colour, 0xFF073C69u);
    // A click outside the button is left unused, so it stays available to other buttons.
    EXPECT_TRUE(Data().MouseClicked);

    // The bottom-right corner still counts as the button.
    MoveMouse(180, 80);
    EXPECT_TRUE(button());
    EXPECT_EQ(render.sprites.back().page, "hover");
    EXPECT_EQ(render.texts.back().colour, 0xFF9C3525u);
    EXPECT_FALSE(Data().MouseClicked);
    // The first call cleared MouseClicked, so the same click is not taken twice.
    EXPECT_FALSE(button());  // the click was taken
}

TEST_F(FrontEndTest, FramedBoxSitsLowerOnTheScreenAndRisesOnAWideOne)
{
    // The configuration is shared by everything in the program, so its resolution is saved here
    // and set back at the end.
    GameConfig& settings = GameConfig::Instance();
    const int savedWidth = settings.GetWidth();
    const int savedHeight = settings.GetHeight();
    struct Case {
        int width;
        int height;
        float left;
        float top;
    };
    // The box is 200 wide and centred across the screen: (1024 - 200) / 2 = 412, (1280 - 200) / 2
    // = 540, (1600 - 200) / 2 = 700.
    const Case cases[] = {{1024, 768, 412, 520}, {1280, 1024, 540, 703}, {1600, 1200, 700, 819}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        settings.SetResolution(c.width, c.height);
        render.Reset();
        cStateMenu::DrawFramedBox();
        // The box is filled with two triangles of three vertices each and framed with four lines.
        ASSERT_EQ(render.triangles.size(), 6u);
        EXPECT_EQ(render.triangles[0].x, c.left);
        EXPECT_EQ(render.triangles[0].y, c.top);
        EXPECT_EQ(render.triangles[2].x, c.left + 200);
        EXPECT_EQ(render.triangles[2].y, c.top + 200);
        EXPECT_EQ(render.triangles[0].colour, 0xAA0E116Bu);
        ASSERT_EQ(render.lines.size(), 4u);
        EXPECT_EQ(render.lineColours[0], 0xFF54BCF7u);
        EXPECT_EQ(render.lines[1][0].y, c.top + 200);
    }
    settings.SetResolution(savedWidth, savedHeight);
}

}  // namespace
