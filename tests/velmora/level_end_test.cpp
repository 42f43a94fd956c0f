// The level HUD, the in-game menu, the level end with its saves, the highscore panel and the effects
// layer, headless.
#include <algorithm>
#include <climits>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/settings/game_config.h"
#include "app/ui/gui_vocabulary.h"
#include "plat/format.h"
#include "scene/menu_effects.h"
#include "scene/menu_high.h"
#include "scene/menu_manager.h"
#include "scene/menu_start.h"
#include "scene/menu_submenu.h"
#include "screen_harness.h"

namespace {

using testsupport::AtlasImage;

constexpr int kButtonW = 150;
constexpr int kButtonH = 30;

class LevelEndTest : public testsupport::ScreenTest {
protected:
    LevelEndTest()
    {
        const AtlasImage button {L"menue_button_kurz_off.png", kButtonW, kButtonH};
        WriteAtlas("menu_submenu",
            {{L"menue_big.png", 1024, 158}, button, {L"menue_button_kurz_over.png", kButtonW, kButtonH},
                {L"menue_button_kurz_over2.png", kButtonW, kButtonH}, {L"menue_unten.png", 1024, 158},
                {L"menue_rand.png", 1024, 20}, {L"menue_top.png", 1024, 30}, {L"timerstripegreen.png", 1018, 6},
                {L"timerstripeyellow.png", 1018, 6}, {L"timerstripered.png", 1018, 6}, {L"money1.png", 20, 20},
                {L"clock1.png", 20, 20}, {L"bonus1.png", 20, 20}, {L"bonus2.png", 20, 20}, {L"gem.png", 20, 20},
                {L"status_01_left.png", 20, 20}, {L"status_01_middle.png", 20, 20}, {L"status_01_right.png", 20, 20},
                {L"menue_aufgabe.png", 400, 300}, {L"menue_textfeld_02.png", 300, 100}, {L"blau.png", 35, 35},
                {L"blau_over.png", 35, 35}, {L"gruen.png", 35, 35}, {L"gruen_over.png", 35, 35}, {L"rot.png", 35, 35},
                {L"rot_over.png", 35, 35}, {L"yellow.png", 35, 35}, {L"yellow_over.png", 35, 35}});
        WriteAtlas("menu_effects", {{L"snow.png", 8, 8}, {L"smoke00.png", 10, 10}, {L"star010000.png", 60, 60}});
        WriteAtlas("menu_highscore",
            {{L"menue_big1.png", 513, 430}, {L"menue_big2.png", 513, 440}, button,
                {L"menue_button_kurz_over.png", kButtonW, kButtonH}});
        Data().HomeFolder = plat::Utf8ToWide(folder.Path());
        Data().Workplace = 1;
        Data().ProfileName[1] = L"Ada";
        Data().Modus = 1;
        Data().Level = 1;
        Data().LevelEndPhase = 0;
        Data().ActiveHudButton = 1;
        Data().MouseAuto = -1;
        GameConfig::Instance().screenMode = 1;
        GuiVocabulary::Instance().Set(36, L"Bonus");
        manager.Effects = new Scene::MenuEffects();
        manager.High = new Scene::MenuHigh();
        manager.Effects->SetActive(true);
        hud.SetActive(true);
    }

    ~LevelEndTest() override { GuiVocabulary::Instance().Clear(); }

    // One game frame of the level screens that take part in the level end.
    void Frame()
    {
        Step(20);
        manager.High->SetActive(Data().ShowHigh);
        hud.Update();
        if (manager.High->IsVisible())
            manager.High->Update();
        Data().ResetClickState();
    }
    // A click on the button at (x, y) in the next frame.
    void ClickAt(int x, int y)
    {
        MoveMouse(x + 5, y + 5);
        Click();
        Frame();
    }
    int BarY() const { return GameConfig::Instance().GetHeight() - Scene::MenuSubmenu::kBottomOffset; }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(folder / relative); }

    Scene::MenuManager& manager = Scene::MenuManager::Instance();
    Scene::MenuSubmenu hud;
};

struct StripeCase {
    int currTime;
    int width;
    const wchar_t* sprite;
};

TEST_F(LevelEndTest, TopBarShowsMoneyClockStripeBonusesAndTaskBars)
{
    Data().Money = 1234;
    Data().TimeLimit = 1;
    Data().TimeForLevel = 100;
    for (int i = 0; i < 12; ++i) {
        Data().MyBonuses.push_back(BonusRecord {1, "gem", 0, 0, 0});
        Data().MyBonuses.push_back(BonusRecord {2, "gem", 0, 0, 0});
    }
    Data().MessageCount = 1;
    Data().MessageStatus[0] = true;
    Data().MessageReal[0] = 3;
    Data().MessageTarget[0] = 7;
    Data().MessageParam[0] = -300;
    for (const StripeCase& c : {StripeCase {65, 356, L"timerstripeyellow.png"},
             StripeCase {64, 366, L"timerstripegreen.png"}, StripeCase {86, 142, L"timerstripered.png"}}) {
        Data().CurrTime = c.currTime;
        drawn.clear();
        Frame();
        const testsupport::DrawnSprite* stripe = LastDrawn(c.sprite);
        ASSERT_NE(stripe, nullptr) << c.currTime;
        EXPECT_EQ(stripe->width, c.width);
        EXPECT_EQ(stripe->y, 25);
    }
    ASSERT_NE(LastText(L"1234"), nullptr);
    EXPECT_NE(LastText(L"00:14"), nullptr);  // 100 - 86 seconds left
    // Twelve kind-1 items are all drawn; of twelve kind-2 items eight.
    EXPECT_EQ(DrawCount(L"gem.png"), 20);
    const int bonusX = 250 + 5 * kFont2Advance;  // "Bonus"
    EXPECT_EQ(Data().XBonus, bonusX + 23 * 12 - 23);
    EXPECT_EQ(Data().XSuperBonus, 580 + 23 * 12 - 23);
    // The task bar slides in 5 pixels a frame and shows real and target.
    EXPECT_EQ(Data().MessageParam[0], -285);
    EXPECT_NE(LastText(L" 3"), nullptr);
    EXPECT_NE(LastText(L" / 7"), nullptr);
}

// With the time limit on the clock shows the rest of the level's time, else the time played; a negative
// second shows as 0, and a level time anywhere in the int range gives its true minutes.
TEST_F(LevelEndTest, TheClockShowsTheRestOrTheTimePlayedAtEveryEdge)
{
    struct Case {
        const char* what;
        int timeLimit;
        int timeForLevel;
        int currTime;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {"rest 95", 1, 100, 5, L"01:35"},
        {"rest 0", 1, 100, 100, L"00:00"},
        {"rest -1", 1, 100, 101, L"00:00"},
        {"rest -61", 1, 100, 161, L"-1:00"},
        {"a very long level", 1, INT_MAX, 0, L"35791394:07"},
        {"a level time at the bottom of the range", 1, INT_MIN, 5, L"-35791394:00"},
        {"no limit: the time played", 0, 100, 95, L"01:35"},
        {"no limit, a very long level", 0, 0, INT_MAX, L"35791394:07"},
    };
    Data().Money = 0;
    const int clockX = 30 + kFont2Advance + 30 + 35;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data().TimeLimit = c.timeLimit;
        Data().TimeForLevel = c.timeForLevel;
        Data().CurrTime = c.currTime;
        render.Reset();
        hud.DrawMoneyAndClock();
        EXPECT_NE(TextAt(c.shown, clockX, 2), nullptr);
    }
}

// A level time a script sets above the range where rest x 1018 fits an int still draws its stripe.
TEST_F(LevelEndTest, TheTimeStripeOfAVeryLongLevelKeepsItsWidthAndColour)
{
    Data().TimeLimit = 1;
    const struct {
        int timeForLevel;
        StripeCase stripe;
    } cases[] = {{3'000'000, {0, 1018, L"timerstripegreen.png"}}, {3'000'000, {2'700'000, 101, L"timerstripered.png"}},
        {2'147'483'647, {1'000'000'000, 543, L"timerstripegreen.png"}}};
    for (const auto& c : cases) {
        Data().TimeForLevel = c.timeForLevel;
        Data().CurrTime = c.stripe.currTime;
        drawn.clear();
        Frame();
        const testsupport::DrawnSprite* stripe = LastDrawn(c.stripe.sprite);
        ASSERT_NE(stripe, nullptr) << c.timeForLevel << " " << c.stripe.currTime;
        EXPECT_EQ(stripe->width, c.stripe.width) << c.timeForLevel << " " << c.stripe.currTime;
    }
}

// The top bar's labels read in the language's direction. Right to left (texts stored in visual order)
// the token label closes its row with the first item beside it, a task bar's label stands at its right
// end with the count at its left end, and a race level's round and place stand left of their labels, on
// the same spans; left to right the other way round.
TEST_F(LevelEndTest, TopBarLabelsLeadTheirRowsInTheLanguagesDirection)
{
    struct Case {
        const wchar_t* language;
        const wchar_t* tokens;
        const wchar_t* task;
        const wchar_t* taskLabel;  // as drawn
        const wchar_t* round;
        const wchar_t* place;
        bool rightToLeft;
    };
    Data().MyBonuses.push_back(BonusRecord {1, "gem", 0, 0, 0});
    Data().MessageCount = 1;
    Data().MessageStatus[0] = true;
    Data().MessageReal[0] = 3;
    Data().MessageTarget[0] = 7;
    Data().MessageParam[0] = 10;
    for (const Case& c :
        {Case {L"eng", L"Tokens:", L"Money", L"Money: ", L"Round", L"Pos.", false},
            Case {L"heb", L":\u05DD\u05D9\u05E0\u05D5\u05DE\u05D9\u05E1\u05D0", L"\u05EA\u05D5\u05E1\u05E0\u05DB\u05D4",
                L" :\u05EA\u05D5\u05E1\u05E0\u05DB\u05D4", L"\u05D4\u05E4\u05E7\u05D4", L"\u05F3\u05E7\u05DE", true}}) {
        SCOPED_TRACE(plat::WideToUtf8(c.language));
        GameConfig::Instance().language = c.language;
        GuiVocabulary::Instance().Set(36, c.tokens);
        GuiVocabulary::Instance().Set(84, c.task);
        drawn.clear();
        render.texts.clear();
        Frame();
        int firstSlot = 1024;
        int lastSlot = 0;
        for (const testsupport::DrawnSprite& sprite : drawn)
            if (sprite.name == L"bonus1.png") {
                firstSlot = std::min(firstSlot, sprite.x);
                lastSlot = std::max(lastSlot, sprite.x);
            }
        ASSERT_LT(firstSlot, lastSlot);
        const auto* tokens = LastText(c.tokens);
        const auto* gem = LastDrawn(L"gem.png");
        const auto* label = LastText(c.taskLabel);
        const auto* count = LastText(c.rightToLeft ? L"3" : L" 3");
        ASSERT_TRUE(tokens && gem && label && count);
        if (c.rightToLeft) {
            EXPECT_GT(tokens->x, lastSlot + 20);
            EXPECT_EQ(gem->x, lastSlot);
            EXPECT_GT(label->x, count->x);
        } else {
            EXPECT_LT(tokens->x, firstSlot);
            EXPECT_EQ(gem->x, firstSlot);
            EXPECT_LT(label->x, count->x);
        }

        // A race level: round 3 from x 680, 10 px apart; place 12 from x 900, 4 px apart.
        GuiVocabulary::Instance().Set(191, c.round);
        GuiVocabulary::Instance().Set(192, c.place);
        Data().Level = 19;
        Data().Round = 3;
        Data().Mesto = 12;
        render.texts.clear();
        hud.DrawBonusRows();
        Data().Level = 1;
        const int roundWidth = static_cast<int>(std::wcslen(c.round)) * kFont2Advance;
        const int placeWidth = static_cast<int>(std::wcslen(c.place)) * kFont2Advance;
        const int leftToRight[] = {680, 680 + roundWidth + 10, 900, 900 + placeWidth + 4};
        const int rightToLeft[] = {680 + kFont2Advance + 10, 680, 900 + 2 * kFont2Advance + 4, 900};
        const int* x = c.rightToLeft ? rightToLeft : leftToRight;
        EXPECT_NE(TextAt(c.round, x[0], 2), nullptr);
        EXPECT_NE(TextAt(L"3", x[1], 2), nullptr);
        EXPECT_NE(TextAt(c.place, x[2], 2), nullptr);
        EXPECT_NE(TextAt(L"12", x[3], 2), nullptr);
    }
    GameConfig::Instance().language = L"eng";
}

// A task bar shows while its target is not met (a target below 1 never is). The cars-lost bar counts up to
// the limit that loses the level: full, it stays beside the failure panel.
TEST_F(LevelEndTest, TaskBarsShowUntilTheirTargetIsMetAndTheCarsLostBarStaysFull)
{
    struct Case {
        const char* what;
        int slot;
        int real;
        int target;
        bool lost;  // the level is over, lost
        bool shown;
    };
    const Case cases[] = {
        {"a goal under way", 0, 3, 7, false, true},
        {"a goal met", 0, 7, 7, false, false},
        {"a count without a target", 0, 0, 0, false, true},
        {"cars lost below the limit", 26, 14, 15, false, true},
        {"cars lost at the limit, the level lost", 26, 15, 15, true, true},
    };
    GuiVocabulary::Instance().Set(84, L"Money");
    GuiVocabulary::Instance().Set(110, L"Cars lost");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto slot = static_cast<std::size_t>(c.slot);
        Data().MessageCount = 30;
        Data().MessageStatus.fill(false);
        Data().MessageStatus[slot] = true;
        Data().MessageReal[slot] = c.real;
        Data().MessageTarget[slot] = c.target;
        Data().MessageParam[slot] = 10;
        Data().LevelOver = c.lost;
        Data().LevelState = false;
        drawn.clear();
        render.texts.clear();
        Frame();
        EXPECT_EQ(c.lost, LastDrawn(L"menue_aufgabe.png") != nullptr);
        EXPECT_EQ(DrawCount(L"status_01_left.png"), c.shown ? 1 : 0);
        EXPECT_EQ(LastText(plat::WFormat(L" / %d", c.target)) != nullptr, c.shown);
    }
}

// A task bar's dark label is drawn with the bar's shadow, but in Chinese plain: hanzi at that size run
// together under it. The count keeps its shadow in every language.
TEST_F(LevelEndTest, ChineseTaskBarLabelsAreDrawnWithoutTheShadow)
{
    Data().MessageCount = 1;
    Data().MessageStatus[0] = true;
    Data().MessageReal[0] = 3;
    Data().MessageTarget[0] = 7;
    Data().MessageParam[0] = 10;
    GuiVocabulary::Instance().Set(84, L"Money");
    for (const auto& [language, shadowed] : {std::pair {L"eng", true}, std::pair {L"chi", false}}) {
        SCOPED_TRACE(plat::WideToUtf8(language));
        GameConfig::Instance().language = language;
        render.texts.clear();
        Frame();
        const auto* label = LastText(L"Money: ");
        const auto* target = LastText(L" / 7");
        const auto* count = LastText(L" 3");
        ASSERT_TRUE(label && target && count);
        EXPECT_EQ(label->shadow, shadowed);
        EXPECT_EQ(target->shadow, shadowed);
        EXPECT_TRUE(count->shadow);
    }
    GameConfig::Instance().language = L"eng";
}

TEST_F(LevelEndTest, AnItemFlyingToTheRowIsDrawnOnceItLands)
{
    for (int i = 0; i < 3; ++i)
        Data().MyBonuses.push_back(BonusRecord {1, "gem", 0, 0, 0});
    MyEffectRecord flight;
    flight.Kind = 9;
    Data().MyEffects.push_back(flight);
    Frame();
    EXPECT_EQ(DrawCount(L"gem.png"), 2);
    Data().MyEffects.clear();
    drawn.clear();
    Frame();
    EXPECT_EQ(DrawCount(L"gem.png"), 3);
}

TEST_F(LevelEndTest, TaskListShowsEveryActiveTaskWithReachedOnesFaint)
{
    GuiVocabulary::Instance().Set(223, L"Tasks");
    GuiVocabulary::Instance().Set(84, L"Cars");
    GuiVocabulary::Instance().Set(85, L"Money");
    Data().Level = 3;
    Data().MessageCount = 3;
    Data().MessageStatus[0] = true;
    Data().MessageReal[0] = 2;
    Data().MessageTarget[0] = 7;
    Data().MessageStatus[1] = true;
    Data().MessageReal[1] = 5;
    Data().MessageTarget[1] = 5;
    const int y = BarY() + 45;
    hud.DrawTaskList();
    const auto* title = TextAt(L"Tasks 3 ", 695, y);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font, &font2);
    const auto* open = TextAt(L"Cars: ", 695, y + 18);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->colour >> 24, 255u);
    ASSERT_NE(TextAt(L" 2 / 7", 695 + 6 * kFont2Advance, y + 18), nullptr);
    const auto* reached = TextAt(L"Money: ", 695, y + 36);
    ASSERT_NE(reached, nullptr);
    EXPECT_EQ(reached->colour >> 24, 75u);
    EXPECT_EQ(TextAt(L" 0 / 0", 695 + 6 * kFont2Advance, y + 54), nullptr);  // slot 2 is not active

    // A label wider than 280 pixels in the normal font switches the list to the small font and 13-pixel rows.
    GuiVocabulary::Instance().Set(85, std::wstring(40, L'M'));
    render.Reset();
    hud.DrawTaskList();
    const auto* small = TextAt(L"Cars: ", 695, y + 13);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->font, &fontSmall);
    EXPECT_NE(TextAt(std::wstring(40, L'M') + L": ", 695, y + 26), nullptr);
}

TEST_F(LevelEndTest, NeedsListRisesOneRowPerNeedFlag)
{
    GuiVocabulary::Instance().Set(217, L"repair");
    GuiVocabulary::Instance().Set(218, L"fuel");
    GuiVocabulary::Instance().Set(219, L"food");
    GuiVocabulary::Instance().Set(221, L"parts");
    Story& story = Story::Instance();
    for (const char* flag : {"need teile", "need gaz", "need remont", "need benzin", "need eat"})
        story.SetFlag(flag);
    hud.DrawNeedsList();
    // Flag order, not the order they were set in: repair, petrol, gas, food, parts.
    const int y = BarY() - 40;
    const std::pair<const wchar_t*, int> rows[]
        = {{L"repair", y}, {L"fuel", y - 22}, {L"fuel", y - 44}, {L"food", y - 66}, {L"parts", y - 88}};
    for (const auto& [text, rowY] : rows) {
        const auto* line = TextAt(text, 10, rowY);
        ASSERT_NE(line, nullptr) << rowY;
        EXPECT_EQ(line->font, &font3);
        EXPECT_EQ(line->colour, 0xFFFFFFFFu);
    }
    EXPECT_EQ(render.texts.size(), 5u);
}

TEST_F(LevelEndTest, ColourChooserPicksTheClickedFuelKind)
{
    struct Case {
        int kind;
        const wchar_t* sprite;
    };
    const Case cases[] = {{6, L"blau"}, {7, L"gruen"}, {8, L"rot"}, {9, L"yellow"}, {10, L"gruen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        MoveMouse(0, 0);
        drawn.clear();
        hud.DrawColourChooser(c.kind, 100, 200);
        EXPECT_TRUE(DrawnAt(std::wstring(c.sprite) + L".png", 100, 200));
        // The hit box is 35 pixels square, borders included; a click there picks the kind.
        MoveMouse(135, 235);
        Click();
        drawn.clear();
        hud.DrawColourChooser(c.kind, 100, 200);
        EXPECT_TRUE(DrawnAt(std::wstring(c.sprite) + L"_over.png", 100, 200));
        EXPECT_EQ(Data().ColourKind, c.kind);
        EXPECT_FALSE(Data().MouseClicked);
    }
    // Off the box a click stays pending; a kind without a swatch draws nothing.
    Data().ColourKind = 0;
    MoveMouse(136, 200);
    Click();
    hud.DrawColourChooser(6, 100, 200);
    EXPECT_EQ(Data().ColourKind, 0);
    EXPECT_TRUE(Data().MouseClicked);
    drawn.clear();
    MoveMouse(110, 210);
    hud.DrawColourChooser(5, 100, 200);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(Data().ColourKind, 0);
}

TEST_F(LevelEndTest, ToolbarCaptionsChainAndSpareKindsStayEmpty)
{
    const int next = hud.DrawToolbarText(L"Cash", 40, 12, 0xFF102030u);
    EXPECT_EQ(next, 40 + 4 * kFont2Advance + 10);
    const auto* caption = TextAt(L"Cash", 45, 12);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->colour, 0xFF102030u);
    EXPECT_EQ(hud.DrawToolbarNumber(-35, next, 12, 0xFFFFFFFFu), next + 4 * kFont2Advance + 10);
    EXPECT_NE(TextAt(L" -35", next + 5, 12), nullptr);

    // The second list of kinds is empty unless filled; a count beyond the list reads the whole list.
    EXPECT_FALSE(hud.HasSpareResourceKind(0));
    hud.SpareResourceKinds = {6, 8, 0, 0, 0, 0, 0, 0, 0, 11};
    hud.SpareResourceKindCount = 2;
    EXPECT_TRUE(hud.HasSpareResourceKind(8));
    EXPECT_FALSE(hud.HasSpareResourceKind(11));
    hud.SpareResourceKindCount = 99;
    EXPECT_TRUE(hud.HasSpareResourceKind(11));
    hud.SpareResourceKindCount = -1;
    EXPECT_FALSE(hud.HasSpareResourceKind(6));
}

TEST_F(LevelEndTest, InGameMenuContinueOptionsRestartAndLeave)
{
    Data().SetPause(false);
    Data().KeyEscape = true;
    Frame();
    EXPECT_TRUE(Data().InGameMenuOpen);
    EXPECT_TRUE(Data().IsPaused());

    ClickAt(480, BarY() + 40);  // options
    EXPECT_TRUE(Data().ShowOptions);
    EXPECT_EQ(Data().OptionsFromGame, 1);
    ClickAt(840, BarY() + 40);  // continue
    EXPECT_FALSE(Data().InGameMenuOpen);
    EXPECT_FALSE(Data().ShowOptions);
    EXPECT_FALSE(Data().IsPaused());

    Data().KeyEscape = true;
    Frame();
    ClickAt(300, BarY() + 40);  // restart
    EXPECT_TRUE(Data().RestartRequested);
    EXPECT_TRUE(Data().LeaveLevel);
    EXPECT_FALSE(Data().NewGame);
    EXPECT_EQ(scriptEvents.back(), "on_leave");

    // Escape in the open menu leaves to the main menu and saves the settings.
    Data().LeaveLevel = false;
    Data().NewGame = true;
    Data().InGameMenuOpen = true;
    Data().KeyEscape = true;
    Frame();
    EXPECT_TRUE(Data().LeaveLevel);
    EXPECT_FALSE(Data().RestartRequested);
    EXPECT_EQ(Data().MenuStartMode, -1);
    EXPECT_TRUE(Exists("us.txt"));
}

TEST_F(LevelEndTest, WonLevelRunsTheEndOnceSavesAndUnlocksTheNextLevel)
{
    ASSERT_TRUE(RunLevelScript("function on_level_finish() if Story:GetMoney() >= 500 then Story:SetState(1) end end"));
    PlaceRecord pump;
    pump.Type = 6;
    pump.Texture = "zapf";
    pump.X = 300;
    pump.Y = 260;
    Data().InsertPlace(pump);
    Data().CurrTime = 95;
    Data().CarrierProgress = 1;
    Data().Parameters[3] = 9;
    Frame();
    EXPECT_FALSE(Data().LevelOver);
    Data().Money = 500;
    Frame();
    EXPECT_TRUE(Data().LevelOver);
    EXPECT_EQ(Data().FinishTime, 95);
    EXPECT_TRUE(Exists("save/carrier/parameters_1_01"));
    std::filesystem::remove(folder / "save/carrier/parameters_1_01");

    // The stars run until the last is gone; then the highscores open and the progress is saved once.
    for (int i = 0; i < 300 && !Data().ShowHigh; ++i)
        Frame();
    ASSERT_TRUE(Data().ShowHigh);
    EXPECT_GT(DrawCount(L"star010000.png"), 0);
    EXPECT_EQ(Data().LevelEndPhase, 2);
    EXPECT_EQ(Data().CarrierProgress, 2);
    EXPECT_EQ(Data().ProfileCarrier[1], 2);
    ASSERT_TRUE(Exists("save/carrier/1_02"));
    std::filesystem::remove(folder / "save/carrier/1_02");
    const int callsBefore = static_cast<int>(scriptEvents.size());
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_FALSE(Exists("save/carrier/1_02"));
    EXPECT_FALSE(Exists("save/carrier/parameters_1_01"));
    EXPECT_EQ(static_cast<int>(scriptEvents.size()), callsBefore);  // the script is asked no more

    // The highscore table took the result with the profile's name, ready to be renamed.
    Scene::MenuHigh& high = *manager.High;
    EXPECT_EQ(high.NewIndex, 0);
    EXPECT_TRUE(Data().TextInputActive);
    EXPECT_EQ(Data().TextInput, L"Ada");
    Data().TextInput = L"Bea";
    Frame();
    EXPECT_NE(LastText(L"01:35"), nullptr);
    ClickAt(high.PanelX + 281, high.PanelY + 379);  // OK
    EXPECT_FALSE(Data().ShowHigh);
    EXPECT_TRUE(Data().StartGameRequested);
    EXPECT_EQ(Data().Level, 2);
    HighscoreTable saved;
    saved.ReadFile(HighscoreTable::FilePath(Data().HomeFolder, 1, 0, 1));
    EXPECT_EQ(saved.Names[0], L"Bea");
    EXPECT_EQ(saved.Times[0], 95);
    EXPECT_EQ(saved.Moneys[0], 500);
}

TEST_F(LevelEndTest, StationOfCarrierLevelOneAppearsInLevelTwo)
{
    PlaceRecord pump;
    pump.Type = 6;
    pump.Texture = "zapf";
    pump.X = 300;
    pump.Y = 260;
    pump.Upgrades = {1};
    Data().InsertPlace(pump);
    Data().CarrierProgress = 1;
    Data().LevelState = true;
    Data().LevelOver = true;
    Data().LevelCompleteShown = true;
    Data().LevelEndPhase = 1;
    Frame();
    ASSERT_TRUE(Exists("save/carrier/1_02"));
    ResetGameData();
    Data().HomeFolder = plat::Utf8ToWide(folder.Path());
    Data().Workplace = 1;
    Data().Modus = 1;
    Data().LoadStation(2);
    ASSERT_EQ(Data().Places.size(), 1u);
    EXPECT_EQ(Data().Places[0].Texture, "zapf");
    EXPECT_EQ(Data().Places[0].Upgrades, std::vector<int> {1});
}

TEST_F(LevelEndTest, ReplayingAnEarlierLevelKeepsTheProgress)
{
    Data().Level = 3;
    Data().CarrierProgress = 10;
    Data().ProfileCarrier[1] = 10;
    Data().LevelState = true;
    Data().LevelOver = true;
    Data().LevelCompleteShown = true;
    Data().LevelEndPhase = 1;
    Frame();
    EXPECT_EQ(Data().CarrierProgress, 10);
    EXPECT_EQ(Data().ProfileCarrier[1], 10);
    // The station is saved for the level that follows the one played.
    EXPECT_TRUE(Exists("save/carrier/1_04"));
    EXPECT_FALSE(Exists("save/carrier/1_10"));

    // Mission level 18 won: the progress moves on and no station is saved.
    Data().Modus = 2;
    Data().Level = 18;
    Data().MissionProgress = 18;
    Data().LevelEndPhase = 1;
    Frame();
    EXPECT_EQ(Data().MissionProgress, 19);
    EXPECT_EQ(Data().ProfileMission[1], 19);
    EXPECT_FALSE(Exists("save/mission/1_19"));
}

TEST_F(LevelEndTest, FailedLevelShowsItsPanelUntilItsButton)
{
    Data().TimeLimit = 1;
    Data().TimeForLevel = 300;
    Data().CurrTime = 300;
    Frame();
    EXPECT_TRUE(Data().LevelOver);
    EXPECT_EQ(Data().CurrTime, 301);
    EXPECT_FALSE(Data().LevelState);
    const testsupport::DrawnSprite* panel = LastDrawn(L"menue_aufgabe.png");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Data().ShowHigh);
    ClickAt(panel->x + (400 - kButtonW) / 2, panel->y + 300 - 44);
    EXPECT_TRUE(Data().LeaveLevel);
    EXPECT_FALSE(Data().LevelOver);

    // A goal reached under a "bad condition" counts as lost.
    Data().LeaveLevel = false;
    Story::Instance().SetFlag("bad condition");
    Data().LevelState = true;
    Data().LevelOver = true;
    Frame();
    EXPECT_FALSE(Data().LevelState);
    EXPECT_FALSE(Story::Instance().FlagPresent("bad condition"));
}

// The failure text is wrapped inside the panel's framed field, clear of both side frames, whatever
// its length.
TEST_F(LevelEndTest, FailureTextStaysInsideThePanelFrame)
{
    for (const wchar_t* text : {L"Lost.",
             L"The cars drove away and the level is lost, but every owner has a bad "
             L"day now and then, so try this level once more and keep going!"}) {
        GuiVocabulary::Instance().Set(34, text);
        render.texts.clear();
        Data().LevelOver = true;
        Data().LevelState = false;
        Frame();
        const testsupport::DrawnSprite* panel = LastDrawn(L"menue_aufgabe.png");
        ASSERT_NE(panel, nullptr);
        const testsupport::RecordingRender::Text* drawn = nullptr;
        for (const auto& t : render.texts)
            if (t.font == &font3 && t.text.substr(0, 4) == std::wstring(text).substr(0, 4))
                drawn = &t;
        ASSERT_NE(drawn, nullptr);
        int extent[2] = {0, 0};
        font3.GetTextExtent(drawn->text.c_str(), extent);
        EXPECT_GE(drawn->x, panel->x + 24) << plat::WideToUtf8(drawn->text);
        EXPECT_LE(drawn->x + extent[0], panel->x + 400 - 24) << plat::WideToUtf8(drawn->text);
        EXPECT_EQ(drawn->y, panel->y + 70);
    }
}

// A level the script ended for the cars that drove away says so on its failure panel; any other loss
// shows the general failure text.
TEST_F(LevelEndTest, FailurePanelNamesCarsDrivenAwayWhenTheScriptSaysSo)
{
    GuiVocabulary::Instance().Set(34, L"Not reached.");
    GuiVocabulary::Instance().Set(211, L"Too many cars drove away.");
    struct Case {
        bool carsLost;
        const wchar_t* shown;
        const wchar_t* notShown;
    };
    for (const Case& c : {Case {true, L"Too many cars drove away.", L"Not reached."},
             Case {false, L"Not reached.", L"Too many cars drove away."}}) {
        SCOPED_TRACE(c.carsLost);
        if (c.carsLost)
            Story::Instance().SetFlag("cars lost");
        else
            Story::Instance().RemoveFlag("cars lost");
        render.texts.clear();
        Data().LevelOver = true;
        Data().LevelState = false;
        Frame();
        const auto drawn = [this](const wchar_t* text) {
            return std::any_of(render.texts.begin(), render.texts.end(),
                [text](const auto& t) { return t.text.find(text) != std::wstring::npos; });
        };
        EXPECT_TRUE(drawn(c.shown));
        EXPECT_FALSE(drawn(c.notShown));
    }
}

TEST_F(LevelEndTest, HighscoreButtonsAfterAWonLevel)
{
    struct Case {
        const char* what;
        bool replay;
        int progress;
        int level;  // the level the next start plays
    };
    for (const Case& c : {Case {"OK with progress ahead", false, 5, 4},
             Case {"OK at the last unlocked level", false, 3, 3}, Case {"replay", true, 5, 3}}) {
        SCOPED_TRACE(c.what);
        Data().Level = 3;
        Data().CarrierProgress = c.progress;
        Data().LevelOver = Data().LevelState = true;
        Data().HighscoreDone = true;
        Data().ShowHigh = true;
        Data().StartGameRequested = false;
        Data().ShowTask = false;
        Frame();
        Scene::MenuHigh& high = *manager.High;
        ClickAt(c.replay ? high.PanelX + 82 : high.PanelX + 281, high.PanelY + 379);
        EXPECT_FALSE(Data().ShowHigh);
        EXPECT_TRUE(Data().StartGameRequested);
        EXPECT_FALSE(Data().LevelOver);
        EXPECT_TRUE(Data().ShowTask);
        EXPECT_EQ(Data().Level, c.level);
        EXPECT_TRUE(Exists("highscore/carrier/result_0_03.cfg"));
    }
}

TEST_F(LevelEndTest, RaceLevelHighscoresShowTheSixLeadingTeamsAndThePlayers)
{
    Data().Level = 20;
    for (int i = 1; i <= 8; ++i)
        Data().Teams.push_back(TeamRecord {i, i, false, L"", i * 10, L"team" + std::to_wstring(i)});
    Data().ShowHigh = true;
    Frame();
    ASSERT_EQ(Data().TeamRanking.size(), 6u);
    EXPECT_EQ(Data().TeamRanking[0].Name, L"team6");
    EXPECT_NE(LastText(L"team6"), nullptr);
    EXPECT_EQ(LastText(L"team7"), nullptr);
    EXPECT_TRUE(Exists("highscore/carrier/result_0_20.cfg"));

    // The player's team behind the six is listed below them with its own place.
    Data().Teams[7].IsPlayer = true;
    Data().HighscoreDone = false;
    Frame();
    ASSERT_EQ(Data().TeamRanking.size(), 7u);
    const auto* player = LastText(L"team8");
    ASSERT_NE(player, nullptr);
    const auto* place = LastText(L"8");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->y, player->y);
    EXPECT_EQ(LastText(L"team7"), nullptr);
}

TEST_F(LevelEndTest, EffectsStepFramesAndTheBurstEndsAfterItsHold)
{
    Scene::MenuEffects& effects = *manager.Effects;
    // No stars: finished at once.
    effects.DrawLevelStars();
    EXPECT_TRUE(Data().StarsFinished);

    MyEffectRecord smoke;
    smoke.Texture = "smoke";
    smoke.Frames = 5;
    smoke.Scale = 0.01;
    Data().MyEffects.push_back(smoke);
    Data().SetPause(false);
    int frames = 0;
    while (!Data().MyEffects.empty() && frames < 50) {
        Step(20);
        effects.Update();
        ++frames;
    }
    EXPECT_EQ(frames, 6);  // pictures 00 to 05, then removed
    EXPECT_EQ(DrawCount(L"smoke00.png"), 1);

    // The won award's picture fades in among the stars and stays, at the alpha it reached, through the hold.
    WriteAtlas("menu_start", {{L"award3.png", 150, 150}});
    manager.Start = new Scene::MenuStart();
    manager.Start->SetActive(true);
    Data().NewAward = 3;
    Data().AwardPending = true;
    effects.ResetAwardBurst();
    drawn.clear();
    Step(21);
    effects.UpdateAwardBurst();
    const testsupport::DrawnSprite* award = LastDrawn(L"award3.png");
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->x, 437);
    EXPECT_EQ(award->y, 225);
    EXPECT_EQ(award->colour >> 24, 2u);
    int steps = 1;
    while (effects.BurstPhase == 0 && steps < 500) {
        Step(21);
        effects.UpdateAwardBurst();
        ++steps;
    }
    EXPECT_EQ(effects.BurstSteps, 101);
    EXPECT_EQ(effects.AwardAlpha, 202);
    EXPECT_TRUE(Data().AwardPending);
    drawn.clear();
    Step(1500);
    effects.UpdateAwardBurst();
    award = LastDrawn(L"award3.png");
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->colour >> 24, 202u);
    Step(1600);
    effects.UpdateAwardBurst();
    EXPECT_FALSE(Data().AwardPending);
}

}  // namespace
