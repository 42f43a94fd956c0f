// The game state's keys from the application's key table, its mouse latches and its text entry.
#include <climits>
#include <set>

#include <gtest/gtest.h>

#include "app/loop/application.h"
#include "game/state_game.h"
#include "plat/virtual_keys.h"
#include "screen_harness.h"

namespace {

using testsupport::ScreenTest;

// A mouse whose buttons the test sets.
class ButtonMouse : public testsupport::SettableMouse {
public:
    bool down[2] = {false, false};
    bool released[2] = {false, false};
    int wheel = 0;
    int GetWheelDelta() override { return wheel; }
    bool IsButtonDown(MouseButton b) override { return b >= 0 && b < 2 && down[b]; }
    bool IsButtonReleased(MouseButton b) override { return b >= 0 && b < 2 && released[b]; }
};

class GameKeysTest : public ScreenTest {
protected:
    GameKeysTest()
    {
        g_mouse = &buttons;
        state.SetSystemKeys({[this](UINT key) { return held.count(key) != 0; }, [this] { return layout; }});
        GameConfig::Instance().localisation = false;
        Data().TextInputLength = 20;
    }
    ~GameKeysTest() override
    {
        GameConfig::Instance().localisation = false;
        GameConfig::Instance().debug = false;
    }

    // A key-down message, as the window procedure takes it into the key table.
    static void Press(WPARAM key) { cApplication::WndProc(nullptr, WM_KEYDOWN, key, 0); }
    void Frame() { state.HandleKeys(&app); }
    bool Down(int key) const { return app.IsKeyDown(key) != 0; }

    cApplication app;
    cStateGame state;
    ButtonMouse buttons;
    std::set<UINT> held;  // modifier keys the system reports held
    std::wstring layout = L"00000409";
};

TEST_F(GameKeysTest, TestKeysActOnlyWithTheLocalisationSettingButAreConsumedAlways)
{
    struct Case {
        int key;
        bool localisation;
        int currTime;  // after the key, from 100 with a level of 200 minutes
        int editorMode;
        int round;
    };
    for (const Case& c : {Case {'T', false, 100, 0, 0}, Case {'T', true, 185, 0, 0}, Case {'Z', false, 100, 0, 0},
             Case {'Z', true, 150, 0, 0}, Case {VK_SPACE, false, 100, 0, 0}, Case {VK_SPACE, true, 100, 1, 0},
             Case {'O', false, 100, 0, 0}, Case {'O', true, 100, 0, 1}, Case {'C', true, 100, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " localisation " << c.localisation);
        GameConfig::Instance().localisation = c.localisation;
        Data().CurrTime = 100;
        Data().TimeForLevel = 200;
        Data().EditorMode = 0;
        Data().Round = 0;
        Press(c.key);
        Frame();
        EXPECT_FALSE(Down(c.key));
        EXPECT_EQ(Data().CurrTime, c.currTime);
        EXPECT_EQ(Data().EditorMode, c.editorMode);
        EXPECT_EQ(Data().Round, c.round);
    }
}

TEST_F(GameKeysTest, RacePositionKeysStopAtTheEndOfTheRange)
{
    // A position from a standings file or a script may stand at the bottom of the int range.
    struct Case {
        int key;
        int mesto;  // after the key
    };
    GameConfig::Instance().localisation = true;
    Data().Level = 19;
    for (const Case& c : {Case {'N', 1}, Case {'B', INT_MIN}}) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        Data().Mesto = INT_MIN;
        for (int i = 0; i < 4; ++i)
            Data().AddMyBonus(1, 1);
        Press(c.key);
        Frame();
        EXPECT_EQ(Data().Mesto, c.mesto);
    }
}

// Each race position key moves the player's team up past the team on the place before the shown one,
// and leaves the shown place on the one the team left: pressed again before a race-table update it finds
// the team's own place, where no other team stands, and nothing moves; the third press climbs again.
TEST_F(GameKeysTest, RacePositionKeysClimbAndShowTheFormerPlaceUntilTheNextUpdate)
{
    struct After {
        int team;   // the player's team's place after the press
        int shown;  // Mesto after it
    };
    const After presses[] = {{10, 11}, {10, 10}, {9, 10}};
    GameConfig::Instance().localisation = true;
    Data().Level = 19;
    Data().TimeForLevel = 100;
    for (const int key : {'A', 'B', 'N'}) {
        SCOPED_TRACE(testing::Message() << "key " << static_cast<char>(key));
        Data().Teams.clear();
        Data().InitTeams();
        Data().UpdateRaceTable();
        ASSERT_EQ(Data().Mesto, 11);
        for (const After& after : presses) {
            for (int i = 0; i < 4; ++i)
                Data().AddMyBonus(1, 1);  // B climbs with more than four
            Press(key);
            Frame();
            EXPECT_EQ(Data().Teams[static_cast<std::size_t>(Data().GetPlayerTeamIndex())].Position, after.team);
            EXPECT_EQ(Data().Mesto, after.shown);
        }
        Data().UpdateRaceTable();
        EXPECT_EQ(Data().Mesto, 9);
    }
}

TEST_F(GameKeysTest, OneKeyActsPerFrameInTheTableOrderAndHeldKeysRepeatOnlyByMessages)
{
    // A opens the awards page even without the test setting.
    Press('A');
    Press('J');
    Frame();
    EXPECT_TRUE(Data().ShowAwards);
    EXPECT_FALSE(Data().ScreenModeChanged);
    EXPECT_TRUE(Down('J'));
    Frame();
    EXPECT_TRUE(Data().ScreenModeChanged);
    // F1 toggles the help screen and the pause with it; Escape and Enter are latches of one frame.
    Data().SetPause(false);
    Press(VK_F1);
    Frame();
    EXPECT_TRUE(Data().ShowHelp);
    EXPECT_TRUE(Data().IsPaused());
    Press(VK_ESCAPE);
    Press(VK_RETURN);
    Frame();
    EXPECT_TRUE(Data().KeyEscape);
    EXPECT_TRUE(Data().KeyEnter);
    Frame();
    EXPECT_FALSE(Data().KeyEscape);
    EXPECT_FALSE(Data().KeyEnter);
    // Cursor keys are held, not consumed by the latches; Backspace sets the delete latch.
    Press(VK_LEFT);
    Frame();
    EXPECT_TRUE(Data().KeyLeft);
    Press(VK_BACK);
    Frame();
    EXPECT_TRUE(Data().KeyDelete);
    EXPECT_FALSE(Down(VK_BACK));
    // M asks for the window to be minimised.
    Press('M');
    Frame();
    EXPECT_TRUE(Data().MinimiseRequest);
}

TEST_F(GameKeysTest, GuardedKeysNeedControlAndShiftWithoutTheTestSetting)
{
    Data().Level = 4;
    Data().CurrTime = 33;
    Press('X');
    Press('B');
    Frame();
    EXPECT_FALSE(Down('B'));  // B comes first in the table and ends the frame's handling
    EXPECT_TRUE(Down('X'));
    Frame();
    EXPECT_FALSE(Down('X'));
    EXPECT_FALSE(Data().Brutal);
    EXPECT_TRUE(Data().MyBonuses.empty());

    held = {VK_LCONTROL, VK_LSHIFT};
    Data().Tutorial = true;
    SpeechRecord hint;
    hint.Key = L"tip";
    Data().QueueSpeech(hint);
    Press('X');
    Frame();
    EXPECT_TRUE(Data().Brutal);
    EXPECT_EQ(Data().FinishTime, 33);
    EXPECT_FALSE(Data().Tutorial);
    EXPECT_TRUE(Data().SpeechQueue.empty());
    EXPECT_FALSE(Data().KeyShift);
    EXPECT_FALSE(Data().KeyControl);

    // Nine bonus items of kind 1 on a station level turn five of them into one of kind 2.
    for (int i = 0; i < 9; ++i) {
        Press('B');
        Frame();
    }
    EXPECT_EQ(Data().MyBonusCount(1), 4);
    EXPECT_EQ(Data().MyBonusCount(2), 1);
}

TEST_F(GameKeysTest, PrintScreenAsksForAScreenshotOnlyWithTheTestSetting)
{
    Press(VK_SNAPSHOT);
    Frame();
    EXPECT_FALSE(Down(VK_SNAPSHOT));
    EXPECT_FALSE(Data().GameScreenshotRequested);
    GameConfig::Instance().localisation = true;
    Press(VK_SNAPSHOT);
    Frame();
    EXPECT_TRUE(Data().GameScreenshotRequested);
    EXPECT_EQ(Data().ScreenshotDelay, 1);
}

TEST_F(GameKeysTest, F9WithTheTestSettingSwitchesDebugAndClosesTheWindows)
{
    GameConfig::Instance().localisation = true;
    Data().ShowTask = Data().ShowHelp = Data().ShowBuild = true;
    Data().LeaveLevel = true;
    Data().MouseAuto = 5;
    // A palette choice of the station view left from an earlier editing session is let go; the floor's stays.
    Data().EditorPlaceChoice = 2;
    Data().EditorOverChoice = 3;
    Data().EditorFundamentChoice = 0;
    Data().EditorTileChoice = 4;
    Press(VK_F1 + 8);
    Frame();
    EXPECT_TRUE(GameConfig::Instance().debug);
    EXPECT_TRUE(Data().IsPaused());
    EXPECT_FALSE(Data().ShowTask || Data().ShowHelp || Data().ShowBuild || Data().LeaveLevel);
    EXPECT_EQ(Data().MouseAuto, -1);
    EXPECT_EQ(Data().EditorPlaceChoice, -1);
    EXPECT_EQ(Data().EditorOverChoice, -1);
    EXPECT_EQ(Data().EditorFundamentChoice, -1);
    EXPECT_EQ(Data().EditorTileChoice, 4);
    // Tab then moves the editor's palette.
    Press(VK_TAB);
    Frame();
    EXPECT_TRUE(Data().KeyTab);
    EXPECT_EQ(Data().EditorPaletteY, 80);
}

TEST_F(GameKeysTest, MouseButtonsBecomeTheFramesLatches)
{
    buttons.x = 120;
    buttons.y = 340;
    buttons.down[0] = true;
    Frame();
    EXPECT_TRUE(Data().LeftButtonDown);
    EXPECT_FALSE(Data().MouseClicked);
    EXPECT_TRUE(Data().DragStarted);
    EXPECT_EQ(Data().DragStartX, 120);
    EXPECT_EQ(Data().DragStartY, 340);
    // The drag start stays where the press began.
    buttons.x = 400;
    Frame();
    EXPECT_EQ(Data().DragStartX, 120);

    buttons.down[0] = false;
    buttons.released[0] = true;
    buttons.wheel = -120;
    Frame();
    EXPECT_TRUE(Data().MouseClicked);
    EXPECT_TRUE(Data().ClickCursor);
    EXPECT_FALSE(Data().LeftButtonDown);
    EXPECT_TRUE(Data().WheelUp);

    buttons.released[0] = false;
    buttons.released[1] = true;
    buttons.wheel = 0;
    Frame();
    EXPECT_FALSE(Data().MouseClicked);
    EXPECT_TRUE(Data().RightClicked);
    EXPECT_FALSE(Data().WheelUp);
}

TEST_F(GameKeysTest, TextEntryTypesLettersDigitsAndSymbolsUpToItsLength)
{
    Data().TextInputActive = true;
    struct Step {
        int key;
        std::set<UINT> modifiers;
    };
    for (const Step& step : {Step {'H', {VK_SHIFT}}, Step {'I', {}}, Step {VK_SPACE, {}}, Step {'7', {}},
             Step {'1', {VK_SHIFT}}, Step {'2', {VK_SHIFT}}, Step {VK_OEM_MINUS, {}}, Step {VK_OEM_MINUS, {VK_SHIFT}},
             Step {VK_OEM_PERIOD, {}}}) {
        held = step.modifiers;
        Press(step.key);
        Frame();
        EXPECT_FALSE(Down(step.key));
    }
    EXPECT_EQ(Data().TextInput, L"Hi 7!@-_.");
    // The game's hot keys do not act while typing.
    EXPECT_FALSE(Data().MinimiseRequest);

    // Backspace removes one character; on an empty text it only sets the latch.
    held.clear();
    Press(VK_BACK);
    Frame();
    EXPECT_EQ(Data().TextInput, L"Hi 7!@-_");
    EXPECT_TRUE(Data().KeyDelete);
    Data().TextInput.clear();
    Press(VK_BACK);
    Frame();
    EXPECT_TRUE(Data().KeyDelete);
    EXPECT_TRUE(Data().TextInput.empty());

    // The 21st character of a 20-character entry is consumed and not typed.
    Data().TextInput = std::wstring(20, L'a');
    Press('Q');
    Frame();
    EXPECT_FALSE(Down('Q'));
    EXPECT_EQ(Data().TextInput.size(), 20u);
}

TEST_F(GameKeysTest, RussianLayoutTypesCyrillicLowerCase)
{
    Data().TextInputActive = true;
    layout = L"00000419";
    held = {VK_SHIFT};  // Shift does not change the case
    for (int key : {int('A'), int('Q'), int(VK_OEM_3), int(VK_OEM_4), int('5')}) {
        Press(key);
        Frame();
    }
    EXPECT_EQ(
        Data().TextInput, std::wstring({wchar_t(0x0444), wchar_t(0x0439), wchar_t(0x0451), wchar_t(0x0445), L'5'}));
}

}  // namespace
