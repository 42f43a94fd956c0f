/*
 * Checks cZorApp's frame loop and its menu state using fake states that log their init, update and
 * close calls, a recording graphics device, and a renderer that records each font it creates. Each
 * MainLoopFrame acts on flags in GameData: pending state switches, restarts, returns to the menu,
 * fatal errors, screen mode and language changes, and pictures decoded ahead turning into
 * textures. ZorAppTest gives each test its own GameData and GameConfig and clears the engine
 * pointers afterwards. MenuStateTest works on the GameData singleton and resets the flags it
 * touches.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/engine_pointers.h"
#include "app/files/memory_file.h"
#include "app/frame_timer.h"
#include "app/settings/game_config.h"
#include "app/ui/cursor_manager.h"
#include "app/ui/game_fonts.h"
#include "app/ui/picture_decoder.h"
#include "app/ui/picture_file.h"
#include "fixed_advance_font.h"
#include "game/state_menu.h"
#include "game/zor_app.h"
#include "model/game_data.h"
#include "plat/folders.h"
#include "plat/text.h"
#include "plat/virtual_keys.h"
#include "recording_graphics.h"
#include "recording_render.h"
#include "temp_folder.h"

namespace {

using testsupport::FixedAdvanceFont;

// A state that records its calls; what it answers, and what it does to the game state, is set per test.
struct FakeState : iProcess {
    // The log is shared by the three fakes, so one vector records the order of calls across
    // states.
    explicit FakeState(const wchar_t* name, std::vector<std::wstring>* log)
        : iProcess(name)
        , log(log)
    {
    }
    bool Init(cApplication*) override
    {
        log->push_back(GetName() + L" init");
        return initResult;
    }
    bool Update(cApplication*) override
    {
        log->push_back(GetName() + L" update");
        // onUpdate runs inside the state's own update, so a test can raise a request at the point
        // the frame loop would see it.
        if (onUpdate)
            onUpdate();
        return updateResult;
    }
    void Close(cApplication*) override { log->push_back(GetName() + L" close"); }

    std::vector<std::wstring>* log;
    bool initResult = true;
    bool updateResult = true;
    std::function<void()> onUpdate;
};

// Records the fonts made: each is a fixed-advance font that counts its deletion.
struct FontRecordingRender : testsupport::RecordingRender {
    std::vector<FixedAdvanceFont*> fonts;
    int deletions = 0;
    iFont* CreateFontEx(const wchar_t* face, int size, int style, int codePage, int) override
    {
        // Each font counts its deletion in the shared counter, so a test can check that old fonts
        // are freed when fonts are made again.
        fonts.push_back(new FixedAdvanceFont(10, face, size, style, codePage, &deletions));
        return fonts.back();
    }
};

// An application over a game state and settings of its own, with fake states, a recording device and
// renderer, and the per-user folder in a temporary folder.
class ZorAppTest : public ::testing::Test {
protected:
    ZorAppTest()
    {
        // Both engine pointers must be set before any frame runs, and the destructor clears them
        // again.
        g_graphics = &graphics;
        g_render = &render;
        // The fakes take the place of the three states, so requests for the menu, game and exit
        // states land on them.
        app.ReplaceStates(&menu, &game, &exit);
        // The per-user folder points into the temporary folder, so saved settings such as
        // config.cfg go there.
        data.HomeFolder = plat::Utf8ToWide(temp.Path());
        config.language = L"eng";
        config.font = L"plain sans";
        config.fontSize1 = 9;
        config.fontSize2 = 11;
        config.fontSize3 = 13;
        config.fontType = 1;
        // These settings feed LoadFonts: the three sizes give F1 to F3, and 1250 is the code page
        // that languages without their own keep.
        config.characterCode = 1250;
    }
    ~ZorAppTest() override
    {
        // Fonts made during a test are deleted before the renderer that made them goes away.
        DeleteGameFonts();
        g_graphics = nullptr;
        g_render = nullptr;
    }

    std::vector<std::wstring> log;
    FakeState menu {L"menu", &log};
    FakeState game {L"game", &log};
    FakeState exit {L"exit", &log};
    testsupport::TempFolder temp;
    testsupport::RecordingGraphics graphics;
    FontRecordingRender render;
    GameData data;
    GameConfig config;
    // Declared last, so it is built after the data and config it takes.
    cZorApp app {data, config};
};

TEST_F(ZorAppTest, StartGamePopsTheMenuAndPushesTheGameOnTheNextFrame)
{
    app.GetStateManager().PushState(&menu, &app);
    data.LanguageChanged = false;
    data.MouseClicked = true;
    data.ShowOptions = true;
    // StartGame only queues the game state; it also drops the click and closes the options.
    EXPECT_TRUE(app.StartGame());
    EXPECT_FALSE(data.MouseClicked);
    EXPECT_FALSE(data.ShowOptions);
    EXPECT_EQ(app.PendingState(), &game);

    // A start request of the game state itself (restart): the top state goes in this frame, the frame
    // timer stands still, and the game state comes back in the next.
    FrameTimer::Instance().Init();
    // The restart flag's first frame updates and closes the top state and empties the stack. The
    // frame timer does not count this frame, and the game state is only pushed on the next one.
    data.StartGameRequested = true;
    log.clear();
    EXPECT_TRUE(app.MainLoopFrame());
    EXPECT_EQ(log, (std::vector<std::wstring> {L"menu update", L"menu close"}));
    EXPECT_FALSE(data.StartGameRequested);
    EXPECT_EQ(app.GetStateManager().Size(), 0u);
    EXPECT_EQ(FrameTimer::Instance().GetFrameCount(), 0);

    log.clear();
    EXPECT_TRUE(app.MainLoopFrame());
    EXPECT_EQ(log, (std::vector<std::wstring> {L"game init"}));
    EXPECT_EQ(app.GetStateManager().Top(), &game);
    EXPECT_EQ(app.PendingState(), nullptr);
    // The second frame inits the game from the pending state, clears it, and counts as the timer's
    // first frame.
    EXPECT_EQ(FrameTimer::Instance().GetFrameCount(), 1);
}

TEST_F(ZorAppTest, MenuFlagResetsCloseTheDialogsAndOneAlsoDropsTheClick)
{
    struct Case {
        bool (cZorApp::*reset)();
        bool clickKept;
    };
    // Both resets close the dialogs and set DaylightSwitchA on and DaylightSwitchB off. Only the
    // second also clears the click flags.
    for (const Case& c : {Case {&cZorApp::ResetMenuFlags, true}, Case {&cZorApp::ResetMenuFlagsAndClicks, false}}) {
        data.ShowFileDialog = data.ShowOptions = true;
        data.DaylightSwitchA = false;
        data.DaylightSwitchB = true;
        data.MouseClicked = data.ClickReleased = true;
        EXPECT_TRUE((app.*c.reset)());
        EXPECT_FALSE(data.ShowFileDialog || data.ShowOptions);
        EXPECT_TRUE(data.DaylightSwitchA);
        EXPECT_FALSE(data.DaylightSwitchB);
        EXPECT_EQ(data.MouseClicked, c.clickKept);
        EXPECT_EQ(data.ClickReleased, c.clickKept);
    }
}

TEST_F(ZorAppTest, FrameRequestsSwitchStatesOrEndTheLoop)
{
    data.LanguageChanged = false;
    struct Case {
        const char* what;
        std::function<void(cZorApp&)> request;  // run during the game state's update
        bool gameUpdate;
        bool menuInit;
        bool goesOn;
        iProcess* top;
        std::wstring failure;
    };
    // A case's request runs during the game's update. gameUpdate is what that update returns, and
    // menuInit is what the menu's Init answers. The last three fields are the expected result, top
    // state and failure text.
    const std::vector<Case> cases {
        {"return to menu", [&](cZorApp&) { data.ReturnToMenu = true; }, true, true, true, &menu, L""},
        {"return to menu as the last state ends", [&](cZorApp&) { data.ReturnToMenu = true; }, false, true, true, &menu,
            L""},
        {"a refused Init ends the loop", [&](cZorApp&) { data.ReturnToMenu = true; }, true, false, false, nullptr,
            L"The game could not start its next screen."},
        {"a fatal error ends the loop", [&](cZorApp&) { data.FatalError = true; }, true, true, false, &game,
            L"A file the game needs is missing."},
        {"the narrow-desktop warning's click ends the loop as a normal close",
            [&](cZorApp&) { data.DesktopTooSmall = data.FatalError = true; }, true, true, false, &game, L""},
        {"the exit state", [](cZorApp& a) { a.SetNextState(cZorApp::kStateExit); }, true, true, true, &exit, L""},
        {"the last state ends", [](cZorApp&) {}, false, true, false, nullptr, L""},
    };
    for (const Case& c : cases) {
        // Each case gets a new application, so a pending state or failure reason cannot carry over
        // from the case before.
        cZorApp caseApp(data, config);
        caseApp.ReplaceStates(&menu, &game, &exit);
        // The fakes and the data are shared, so the flags a case set are cleared again here.
        data.FatalError = data.DesktopTooSmall = false;
        ASSERT_TRUE(caseApp.GetStateManager().PushState(&game, &caseApp));
        game.onUpdate = [&] { c.request(caseApp); };
        game.updateResult = c.gameUpdate;
        menu.initResult = c.menuInit;
        EXPECT_EQ(caseApp.MainLoopFrame(), c.goesOn) << c.what;
        EXPECT_EQ(caseApp.GetStateManager().Top(), c.top) << c.what;
        EXPECT_FALSE(data.ReturnToMenu) << c.what;
        EXPECT_EQ(caseApp.PendingState(), nullptr) << c.what;
        EXPECT_EQ(caseApp.FailureReason(), c.failure) << c.what;
        // The stack is emptied through the application, so each state left on it is closed before
        // the next case.
        caseApp.GetStateManager().PopAll(&caseApp);
    }
}

TEST_F(ZorAppTest, SetNextStateTakesTheThreeStateNumbers)
{
    const std::vector<std::pair<int, iProcess*>> cases {
        {0, &menu}, {1, &game}, {2, &exit}, {3, nullptr}, {-1, nullptr}};
    for (const auto& [state, pending] : cases) {
        // Setting the game first shows that an invalid number (3 or -1) clears the pending state
        // as well as returning false.
        app.SetNextState(cZorApp::kStateGame);
        EXPECT_EQ(app.SetNextState(state), pending != nullptr) << state;
        EXPECT_EQ(app.PendingState(), pending) << state;
    }
}

TEST_F(ZorAppTest, ScreenModeToggleIsAppliedOnceAndSaved)
{
    app.GetStateManager().PushState(&menu, &app);
    data.LanguageChanged = false;
    const std::filesystem::path settings = temp / "config.cfg";

    // One toggle moves the window to full screen: the mode is set, the screen cleared and the
    // cursor centred, and the settings file is written.
    data.ScreenModeChanged = true;
    EXPECT_TRUE(app.MainLoopFrame());
    EXPECT_FALSE(data.ScreenModeChanged);
    EXPECT_EQ(config.screenMode, 1);
    EXPECT_TRUE(std::filesystem::exists(settings));
    EXPECT_EQ(graphics.calls, (std::vector<std::string> {"ChangeMode 1024x768 window", "ToggleFullscreen", "Clear 3"}));
    EXPECT_EQ(CursorManager::Instance().GetX(), 500);
    EXPECT_EQ(CursorManager::Instance().GetY(), 300);

    std::filesystem::remove(settings);
    graphics.calls.clear();
    // With the flag cleared, the next frame neither writes settings nor calls the device.
    EXPECT_TRUE(app.MainLoopFrame());
    EXPECT_FALSE(std::filesystem::exists(settings));
    EXPECT_TRUE(graphics.calls.empty());

    // Back to a window: no full-screen switch, and the window keeps the borderless style.
    data.ScreenModeChanged = true;
    // Toggling back sets screenMode to 0 and changes the mode once without a full-screen switch,
    // and the settings are written again.
    EXPECT_TRUE(app.MainLoopFrame());
    EXPECT_EQ(config.screenMode, 0);
    EXPECT_EQ(graphics.Count("ToggleFullscreen"), 0);
    EXPECT_EQ(graphics.Count("ChangeMode 1024x768 window"), 1);
    EXPECT_EQ(app.GetWindowStyle(), WS_POPUP | WS_VISIBLE | WS_SYSMENU);
    EXPECT_TRUE(std::filesystem::exists(settings));
}

TEST_F(ZorAppTest, PicturesDecodedAheadBecomeTexturesOneAFrameOnlyWhileNoLogoFades)
{
    app.GetStateManager().PushState(&menu, &app);
    data.LanguageChanged = false;
    std::vector<PictureTexture> pictures;
    {
        // Pictures loaded while Ahead is alive go to the decoder's worker and are not made into
        // textures at once.
        PictureDecoder::Ahead ahead;
        for (const std::string name : {"a", "b", "c"}) {
            cMemoryFile file(name.data(), static_cast<unsigned>(name.size()));
            pictures.push_back(LoadPicture(render, file, plat::Utf8ToWide(name)));
        }
    }
    // Waits for the worker's decoding, not for a time.
    while (PictureDecoder::Instance().Decoded() < 3)
        std::this_thread::yield();
    // Runs one frame with the given logo state and returns how many textures the renderer loaded
    // during it.
    const auto made = [&](int phase, bool sequence) {
        data.LogoSequence = sequence;
        data.LogoPhase = phase;
        const std::size_t before = render.loads.size();
        EXPECT_TRUE(app.MainLoopFrame());
        return render.loads.size() - before;
    };
    // During a logo sequence textures are made only in phase 1. In phases 0 and 2 nothing is made,
    // so fading stays smooth.
    EXPECT_EQ(made(0, true), 0u);  // fading in
    EXPECT_EQ(made(2, true), 0u);  // fading out
    ASSERT_EQ(made(1, true), 1u);  // held: one a frame, in the order asked
    EXPECT_EQ(render.loads.back().label, "a");
    ASSERT_EQ(made(1, true), 1u);
    EXPECT_EQ(render.loads.back().label, "b");
    // Without a logo sequence the phase does not matter, and the third picture follows. Once all
    // three are made, later frames make none.
    ASSERT_EQ(made(0, false), 1u);  // after the logos
    EXPECT_EQ(render.loads.back().label, "c");
    EXPECT_EQ(made(0, false), 0u);
}

TEST_F(ZorAppTest, LoadFontsTakesFacesAndSizesByLanguage)
{
    struct Case {
        const wchar_t* language;
        const wchar_t* face;
        std::vector<int> sizes;  // small, F1, F2, F3, large
        int weight;
        int codePage;
        const wchar_t* smallFace = L"casual sans";
    };
    // Cyrillic languages draw the briefing in one face with all their letters; hanzi at normal weight.
    const std::vector<Case> cases {
        {L"eng", L"plain sans", {9, 9, 11, 13, 18}, 1, 866},
        {L"pol", L"plain sans", {9, 9, 11, 13, 18}, 1, 852},
        {L"rus", L"plain sans", {9, 9, 11, 13, 18}, 1, 866, L"plain sans"},
        {L"bul", L"plain sans", {9, 9, 11, 13, 18}, 1, 866, L"plain sans"},
        {L"chi", L"hanzi sans", {9, 9, 11, 13, 18}, 0, 866},
        {L"kaz", L"typewriter", {9, 9, 10, 12, 18}, 1, 866, L"plain sans"},
        {L"heb", L"hebrew sans", {9, 9, 12, 12, 18}, 1, 862},
        {L"xx", L"plain sans", {9, 9, 11, 13, 18}, 1, 1250},
    };
    for (const Case& c : cases) {
        // Fonts from the previous case are deleted and the record is cleared, so each case sees
        // exactly the five fonts it made.
        DeleteGameFonts();
        render.fonts.clear();
        config.language = c.language;
        // Reset for each case, because "xx" keeps the configured 1250 while the other languages
        // pick their own code page.
        config.characterCode = 1250;
        app.LoadFonts();
        ASSERT_EQ(render.fonts.size(), 5u) << c.language;
        EXPECT_EQ(render.fonts[0], g_fontSmall);
        EXPECT_EQ(render.fonts[1], g_font1);
        EXPECT_EQ(render.fonts[2], g_font2);
        EXPECT_EQ(render.fonts[3], g_font3);
        EXPECT_EQ(render.fonts[4], g_fontLarge);
        EXPECT_EQ(render.fonts[0]->face, c.smallFace) << c.language;
        std::vector<int> sizes;
        for (std::size_t i = 0; i < 5; ++i) {
            sizes.push_back(render.fonts[i]->size);
            EXPECT_EQ(render.fonts[i]->codePage, c.codePage) << c.language;
            if (i > 0) {
                EXPECT_EQ(render.fonts[i]->face, c.face) << c.language;
            }
        }
        EXPECT_EQ(sizes, c.sizes) << c.language;
        // F1 uses the case's weight, 0 for "chi" and 1 otherwise, while the large font is always
        // made with style 0.
        EXPECT_EQ(render.fonts[1]->style, c.weight) << c.language;
        EXPECT_EQ(render.fonts[4]->style, 0) << c.language;
        EXPECT_EQ(config.fontFace[3], c.face) << c.language;
    }
}

TEST_F(ZorAppTest, ALanguageChangeRemakesTheFiveFontsBeforeTheStatesDraw)
{
    app.GetStateManager().PushState(&menu, &app);
    data.CssColour[10] = {1, 2, 3};
    data.LanguageChanged = true;
    std::size_t fontsWhenDrawn = 0;
    // The count is taken inside the menu's update, so 5 means the fonts were remade before the
    // state ran.
    menu.onUpdate = [&] { fontsWhenDrawn = render.fonts.size(); };
    EXPECT_TRUE(app.MainLoopFrame());
    EXPECT_EQ(fontsWhenDrawn, 5u);
    EXPECT_FALSE(data.LanguageChanged);
    // After the fonts are remade the shadow colour is taken from table entry 10, {1, 2, 3}.
    EXPECT_EQ(render.shadowColour, 0xFF010203u);

    data.LanguageChanged = true;
    EXPECT_TRUE(app.MainLoopFrame());
    // A second change deletes the first five fonts and makes five more; g_font1 is now the second
    // font of that batch, index 6.
    EXPECT_EQ(render.deletions, 5);
    EXPECT_EQ(render.fonts.size(), 10u);
    EXPECT_EQ(g_font1, render.fonts[6]);
}

// The front end over the program's game state, with its flags put back afterwards.
class MenuStateTest : public ::testing::Test {
protected:
    MenuStateTest() { app.ReplaceStates(&menuFake, &gameFake, &exitFake); }
    // The GameData singleton outlives the test, so the flags the tests set are put back here.
    ~MenuStateTest() override
    {
        data.MenuStartMode = -1;
        data.DesktopTooSmall = false;
        data.FatalError = false;
        data.MouseClicked = false;
        data.ScreenModeChanged = false;
        data.KeyEnter = false;
    }

    GameData& data = GameData::Instance();
    GameConfig config;
    std::vector<std::wstring> log;
    FakeState menuFake {L"menu", &log};
    FakeState gameFake {L"game", &log};
    FakeState exitFake {L"exit", &log};
    cZorApp app {data, config};
    cStateMenu menu;
};

TEST_F(MenuStateTest, CommandWordStartsALevelOrLeavesTheGame)
{
    data.MenuStartMode = -1;
    // A start mode of -1 asks for nothing, and the state keeps running.
    EXPECT_TRUE(menu.Update(&app));
    EXPECT_EQ(app.PendingState(), nullptr);

    data.MenuStartMode = 0;
    data.ShowFileDialog = true;
    // Mode 0 queues the game and closes the file dialog. Mode 3 queues the exit and makes Update
    // return false.
    EXPECT_TRUE(menu.Update(&app));
    EXPECT_EQ(app.PendingState(), &gameFake);
    EXPECT_FALSE(data.ShowFileDialog);

    data.MenuStartMode = 3;
    EXPECT_FALSE(menu.Update(&app));
    EXPECT_EQ(app.PendingState(), &exitFake);
}

TEST_F(MenuStateTest, OnANarrowDesktopOnlyAClickHappensAndItEndsTheGame)
{
    data.DesktopTooSmall = true;
    data.MenuStartMode = 3;
    // On a narrow desktop the start mode is ignored until a click, and the click raises
    // FatalError.
    EXPECT_TRUE(menu.Update(&app));
    EXPECT_FALSE(data.FatalError);
    EXPECT_EQ(app.PendingState(), nullptr);
    data.MouseClicked = true;
    EXPECT_TRUE(menu.Update(&app));
    EXPECT_TRUE(data.FatalError);
}

TEST_F(MenuStateTest, KeysAreTakenOnce)
{
    // Key presses go through the window procedure, as they would from the system.
    cApplication::WndProc(app.GetWindow(), WM_KEYDOWN, 'J', 0);
    cApplication::WndProc(app.GetWindow(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(menu.Update(&app));
    EXPECT_TRUE(data.ScreenModeChanged);
    EXPECT_TRUE(data.KeyEnter);
    // The menu takes a key once: 'J' toggles the screen mode and is then no longer held down, and
    // the Enter flag it set is cleared by the next update.
    EXPECT_EQ(app.IsKeyDown('J'), 0);
    EXPECT_TRUE(menu.Update(&app));
    EXPECT_FALSE(data.KeyEnter);
}

TEST_F(MenuStateTest, TheScreenshotKeySavesTheFrameAfterItIsPresented)
{
    testsupport::TempFolder dir;
    const std::string oldFolder = plat::CurrentFolder();
    // The current folder is moved into a temporary one while the test runs, so the screenshot file
    // lands there.
    plat::ChangeFolder(dir.Path());
    testsupport::RecordingGraphics graphics;
    g_graphics = &graphics;
    const int number = data.ScreenshotNumber;
    cApplication::WndProc(app.GetWindow(), WM_KEYDOWN, 'S', 0);
    EXPECT_TRUE(menu.Update(&app));
    g_graphics = nullptr;
    plat::ChangeFolder(oldFolder);

    ASSERT_GE(graphics.calls.size(), 2u);
    // The frame has to be presented before it is saved, so the last two device calls must be
    // Present and then SaveScreenshot.
    EXPECT_EQ(graphics.calls[graphics.calls.size() - 2], "Present");
    EXPECT_EQ(graphics.calls.back().rfind("SaveScreenshot ", 0), 0u);
    // The saved name carries the current screenshot number, and that number then goes up by one.
    EXPECT_NE(graphics.calls.back().find("_xxx_" + std::to_string(number) + ".jpg"), std::string::npos);
    EXPECT_EQ(data.ScreenshotNumber, number + 1);
    EXPECT_FALSE(data.ScreenshotRequested);
}

TEST(ZorAppErrors, EngineResultsHaveTheirTexts)
{
    EXPECT_STREQ(cZorApp::GetEngineErrorText(EngineError::NoDirect3D), L"No DirectX 8.x installed.");
    EXPECT_STREQ(cZorApp::GetEngineErrorText(EngineError::NoWindow), L"Invalid window handle.");
    EXPECT_STREQ(cZorApp::GetEngineErrorText(EngineError::NoHalThisMode), L"No available HAL for requested mode mode.");
    // Results without their own text, including a success value of 0, all give "Unknown error".
    for (HRESULT other : {EngineError::NoDesktopHal, E_FAIL, HRESULT(0)})
        EXPECT_STREQ(cZorApp::GetEngineErrorText(other), L"Unknown error");
}

}  // namespace
