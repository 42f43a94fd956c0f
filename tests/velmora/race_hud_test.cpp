// The race HUD: its bottom bar and in-game menu, the ratings table, the pit upgrade panel bought with
// kind-1 bonus items, the race symbol and standing box, the time limit and the level end with its
// progress and saves.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/gui_vocabulary.h"
#include "scene/menu_submenu.h"
#include "screen_harness.h"

namespace {

using testsupport::ScreenTest;

constexpr int kButtonWidth = 155;
constexpr int kButtonHeight = 35;
constexpr int kHudY = 768 - 158;
constexpr int kBarY = kHudY - 12;
constexpr int kPanelW = 500;  // the failure panel, centred
constexpr int kPanelH = 300;
constexpr int kPanelX = 512 - kPanelW / 2;
constexpr int kPanelY = 384 - kPanelH / 2;

std::wstring V(int entry) { return L"v" + std::to_wstring(entry); }

class RaceHudTest : public ScreenTest {
protected:
    RaceHudTest()
    {
        WriteAtlas("menu_submenu",
            {{L"menue_big.png", 1024, 158}, {L"menue_button_kurz_off.png", kButtonWidth, kButtonHeight},
                {L"menue_button_kurz_over.png", kButtonWidth, kButtonHeight},
                {L"menue_button_kurz_over2.png", kButtonWidth, kButtonHeight}, {L"menue_unten.png", 1024, 158},
                {L"menue_rand2.png", 1024, 20}, {L"menue_top.png", 1024, 40}, {L"rating_over", 240, 25},
                {L"rating_off", 240, 25}, {L"menue_update_boden.png", 320, 120},
                {L"menue_auswahlfeld_over_x.png", 96, 95}, {L"menue_baufeld_x.png", 96, 95}, {L"0Pump.png", 90, 80},
                {L"0personal.png", 90, 80}, {L"bonus1.png", 20, 20}, {L"bonus1_need.png", 20, 20},
                {L"menue_aufgabe.png", kPanelW, kPanelH}, {L"menue_textfeld_02.png", 300, 80},
                {L"symbols_benzin.png", 40, 40}, {L"symbols_reifen.png", 40, 40}, {L"symbols_parts.png", 40, 40},
                {L"status_01_left.png", 20, 20}, {L"status_01_middle.png", 20, 20}, {L"status_01_right.png", 20, 20}});
        for (int n = 0; n < GuiVocabulary::kEntryCount; ++n)
            GuiVocabulary::Instance().Set(n, V(n));
        GameData& data = Data();
        data.Modus = 1;
        data.Level = 20;
        data.NewGame = true;
        data.RatingsOpen = true;
        data.TimeForLevel = 100;
        data.SetPause(false);
        hud.SetActive(true);
    }
    ~RaceHudTest() override { GuiVocabulary::Instance().Clear(); }

    // One HUD frame after the clock moved on, the mouse at (x, y), clicking when asked.
    void Frame(int milliseconds = 0, int x = 0, int y = 0, bool click = false)
    {
        Step(milliseconds);
        MoveMouse(x, y);
        if (click)
            Click();
        drawn.clear();
        render.texts.clear();
        hud.Update();
        Data().ConsumeClick();
    }
    void ClickAt(int x, int y) { Frame(0, x + 10, y + 10, true); }
    int EventCount(const std::string& name) const
    {
        int count = 0;
        for (const std::string& event : scriptEvents)
            count += event == name;
        return count;
    }
    // Price icons of the upgrade panel: images of the name on the line y.
    int PriceIcons(const std::wstring& name, int y) const
    {
        int count = 0;
        for (const auto& sprite : drawn)
            count += sprite.name == name && sprite.y == y;
        return count;
    }
    // A pit of the kind on the station.
    static void AddPit(int kind, int x)
    {
        Data().AddPlaceType(kind, "pit", 7, 0, 0);
        Data().CreatePlace(kind, x, 300, 7, 1);
    }
    static void GiveItems(int count)
    {
        Data().AddBonus(1, "bonus1", 0, 0);
        for (int i = 0; i < count; ++i)
            Data().AddMyBonus(1, 0);
    }

    Scene::MenuSubmenu hud;
};

TEST_F(RaceHudTest, BottomBarSwitchesBetweenRatingsUpgradesHelpAndMenu)
{
    struct Case {
        const char* what;
        int x;
        bool ratings, upgrades, help, menu, paused;
        int hudButton;
        bool topBar;  // the frame went on to the top bar
    };
    const Case cases[] = {
        {"upgrades", 228, false, true, false, false, true, -1, true},
        {"ratings", 23, true, false, false, false, false, 3, true},
        {"help", 433, false, false, true, false, true, 7, false},
        {"menu", 842, false, false, false, true, true, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData& data = Data();
        data.ShowHelp = data.InGameMenuOpen = data.UpgradePanelOpen = false;
        data.RatingsOpen = !c.ratings;
        data.ActiveHudButton = 7;
        data.SetPause(!c.paused);
        scriptEvents.clear();
        ClickAt(c.x, kBarY);
        EXPECT_EQ(data.RatingsOpen, c.ratings);
        EXPECT_EQ(data.UpgradePanelOpen, c.upgrades);
        EXPECT_EQ(data.ShowHelp, c.help);
        EXPECT_EQ(data.InGameMenuOpen, c.menu);
        EXPECT_EQ(data.IsPaused(), c.paused);
        EXPECT_EQ(data.ActiveHudButton, c.hudButton);
        EXPECT_EQ(DrawCount(L"menue_top.png"), c.topBar ? 1 : 0);
        EXPECT_EQ(EventCount("on_leave"), c.menu ? 1 : 0);
    }
    // With the help or the menu open the bar is gone.
    Frame();
    EXPECT_EQ(DrawCount(L"menue_rand2.png"), 0);
}

TEST_F(RaceHudTest, PauseButtonUnpausesIntoTheRatingsAndPausesAgain)
{
    Data().SetPause(true);
    Data().RatingsOpen = false;
    Data().UpgradePanelOpen = true;
    Frame();
    // Paused: the button looks pressed, its caption moved to 640.
    EXPECT_TRUE(DrawnAt(L"menue_button_kurz_over2.png", 638, kBarY));
    EXPECT_NE(TextAt(V(254), 640 + (kButtonWidth - 4 * 8) / 2, kHudY - 2), nullptr);
    ClickAt(638, kBarY);
    EXPECT_FALSE(Data().IsPaused());
    EXPECT_TRUE(Data().RatingsOpen);
    EXPECT_FALSE(Data().UpgradePanelOpen);
    ClickAt(638, kBarY);
    EXPECT_TRUE(Data().IsPaused());
    EXPECT_TRUE(Data().RatingsOpen);
}

TEST_F(RaceHudTest, ModalWindowDisablesAllButHelpAndMenu)
{
    Data().ModalOpen = true;
    for (int x : {23, 228, 638}) {
        SCOPED_TRACE(x);
        Data().RatingsOpen = false;
        Data().UpgradePanelOpen = false;
        Data().SetPause(false);
        ClickAt(x, kBarY);
        EXPECT_FALSE(Data().RatingsOpen);
        EXPECT_FALSE(Data().UpgradePanelOpen);
        EXPECT_FALSE(Data().IsPaused());
    }
    ClickAt(842, kBarY);
    EXPECT_TRUE(Data().InGameMenuOpen);
}

TEST_F(RaceHudTest, InGameMenuButtons)
{
    struct Case {
        const char* what;
        int x, y;
        bool menuOpen, ratings, paused, leave, restart, high;
        int leaveEvents;
    };
    const Case cases[] = {
        {"continue", 840, kHudY + 60, false, true, false, false, false, false, 0},
        {"restart", 300, kHudY + 60, true, false, true, true, true, false, 1},
        {"highscores", 660, kHudY + 60, true, false, true, false, false, true, 0},
        {"main menu", 840, kHudY + 110, true, false, true, true, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameData();
        GameData& data = Data();
        data.Modus = 2;
        data.Level = 22;
        data.NewGame = true;
        data.InGameMenuOpen = true;
        data.UpgradePanelOpen = true;
        data.MouseAuto = 4;
        data.SetPause(true);
        scriptEvents.clear();
        ClickAt(c.x, c.y);
        EXPECT_EQ(data.InGameMenuOpen, c.menuOpen);
        EXPECT_EQ(data.RatingsOpen, c.ratings);
        EXPECT_EQ(data.UpgradePanelOpen, c.restart);  // restarting leaves the panel as it is
        EXPECT_EQ(data.IsPaused(), c.paused);
        EXPECT_EQ(data.LeaveLevel, c.leave);
        EXPECT_EQ(data.NewGame, !c.leave);
        EXPECT_EQ(data.RestartRequested, c.restart);
        EXPECT_EQ(data.ShowHigh, c.high);
        EXPECT_EQ(EventCount("on_leave"), c.leaveEvents);
        // Only the way back to the main menu drops the held car.
        EXPECT_EQ(data.MouseAuto, std::string(c.what) == "main menu" ? -1 : 4);
    }
    // Options: the frame goes on, and closing them returns to the ratings.
    Data().InGameMenuOpen = true;
    Data().LeaveLevel = false;
    ClickAt(480, kHudY + 60);
    EXPECT_TRUE(Data().ShowOptions);
    EXPECT_TRUE(Data().IsPaused());
    ClickAt(480, kHudY + 60);
    EXPECT_FALSE(Data().ShowOptions);
    EXPECT_FALSE(Data().InGameMenuOpen);
    EXPECT_TRUE(Data().RatingsOpen);
    EXPECT_FALSE(Data().IsPaused());
}

TEST_F(RaceHudTest, RatingsShowTheTeamsByPositionWithThePlayersRowMarked)
{
    Data().SetVocabularySource(&GuiVocabulary::Instance());
    Data().InitTeams();
    Data().LevelText = L"race";
    Frame();
    EXPECT_EQ(DrawCount(L"rating_off"), 11);
    EXPECT_EQ(DrawCount(L"rating_over"), 1);
    // Position 11 is the third row of the third column.
    EXPECT_TRUE(DrawnAt(L"rating_over", 20 + 510, kHudY + 38 + 54));
    const auto* player = TextAt(L"11. v257", 40 + 510, kHudY + 38 + 54);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->colour, 0xFF153D5Bu);
    const auto* first = TextAt(L"1. v267", 40, kHudY + 38);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->colour, 0xFFBAEBEBu);
    EXPECT_EQ(first->shadowColour, 0xFF000000u);
    EXPECT_NE(TextAt(L"race\n", 800, kHudY + 38), nullptr);

    // A name longer than any row: the whole line is drawn, nothing past it.
    const std::wstring longName(500, L'n');
    Data().Teams[0].Name = longName;
    Frame();
    EXPECT_NE(TextAt(L"1. " + longName, 40, kHudY + 38), nullptr);

    // Fewer teams: the rows that exist.
    Data().Teams.resize(5);
    Frame();
    EXPECT_EQ(DrawCount(L"rating_off") + DrawCount(L"rating_over"), 5);
    Data().Teams.clear();
    Frame();
    EXPECT_EQ(DrawCount(L"rating_off") + DrawCount(L"rating_over"), 0);
}

TEST_F(RaceHudTest, UpgradePanelOffersTheFirstUpgradeNotInstalledAtItsOwnPrice)
{
    AddPit(25, 100);
    Data().AddUpgrade(25, 1, 0, 0, 2, 0);
    Data().AddUpgrade(25, 1, 1, 0, 3, 0);
    Data().AddUpgrade(25, 1, 12, 0, 4, 0);
    Data().AddPlaceUpgrade(0, 0);
    GiveItems(5);
    Data().RatingsOpen = false;
    Data().UpgradePanelOpen = true;
    Frame();
    // The first is installed: the second is shown with its own price of 3.
    EXPECT_EQ(hud.GetUpgradeBonusPrice(25), 2);
    EXPECT_EQ(hud.GetUpgradeBonusPrice(26), 0);
    EXPECT_TRUE(DrawnAt(L"0personal.png", 65, kHudY + 35));
    EXPECT_NE(TextAt(V(146) + L"\n", 167, kHudY + 35), nullptr);  // wrapped
    EXPECT_EQ(PriceIcons(L"bonus1.png", kHudY + 95), 3);          // the top bar shows the items too
    EXPECT_EQ(DrawCount(L"bonus1_need.png"), 0);
    // The columns of kinds 26 and 27 have nothing to offer.
    EXPECT_NE(TextAt(V(269), 335 + 110, kHudY + 35), nullptr);
    EXPECT_NE(TextAt(V(269), 670 + 110, kHudY + 35), nullptr);

    // Bought with a click on the field: installed, three items gone, the next offer shows.
    ClickAt(65, kHudY + 35);
    EXPECT_TRUE(Data().HasUpgrade(25, 1));
    EXPECT_EQ(Data().MyBonusCount(1), 2);
    Frame();
    EXPECT_NE(LastText(V(157) + L"\n"), nullptr);
    // Two items for a price of 4: two full icons and two lower, and a click buys nothing.
    EXPECT_TRUE(DrawnAt(L"bonus1.png", 270, kHudY + 95));
    EXPECT_TRUE(DrawnAt(L"bonus1_need.png", 290, kHudY + 105));
    EXPECT_EQ(DrawCount(L"bonus1_need.png"), 2);
    ClickAt(65, kHudY + 35);
    EXPECT_FALSE(Data().HasUpgrade(25, 12));
    EXPECT_EQ(Data().MyBonusCount(1), 2);
}

TEST_F(RaceHudTest, AffordableOfferBlinksAndWithoutAPitNothingIsBought)
{
    Data().AddUpgrade(26, 1, 11, 0, 1, 0);
    GiveItems(3);
    Data().UpgradePanelOpen = true;
    const int field = 335 + 65;
    // No tyre pit: the field never lights and a click keeps the items.
    ClickAt(field, kHudY + 35);
    EXPECT_EQ(Data().MyBonusCount(1), 3);
    for (int i = 0; i < 3; ++i) {
        Frame(450);
        EXPECT_FALSE(DrawnAt(L"menue_auswahlfeld_over_x.png", field, kHudY + 35));
    }
    AddPit(26, 300);
    std::vector<bool> lit;
    for (int i = 0; i < 4; ++i) {
        Frame(450);
        lit.push_back(DrawnAt(L"menue_auswahlfeld_over_x.png", field, kHudY + 35));
    }
    EXPECT_NE(lit[0], lit[1]);
    EXPECT_NE(lit[1], lit[2]);
    EXPECT_NE(lit[2], lit[3]);
    ClickAt(field, kHudY + 35);
    EXPECT_TRUE(Data().HasUpgrade(26, 11));
    EXPECT_EQ(Data().MyBonusCount(1), 2);
}

TEST_F(RaceHudTest, RaceSymbolFollowsTheChosenTaskAndStandingBoxShowsPositionAndRound)
{
    const std::pair<int, const wchar_t*> symbols[]
        = {{6, L"symbols_benzin.png"}, {11, L"symbols_reifen.png"}, {5, L"symbols_parts.png"}};
    MoveMouse(300, 200);
    for (const auto& [task, sprite] : symbols) {
        drawn.clear();
        Data().SelectedTask = task;
        hud.DrawRaceSymbols();
        EXPECT_EQ(drawn.size(), 1u);
        EXPECT_TRUE(DrawnAt(sprite, 300, 200));
    }
    drawn.clear();
    Data().SelectedTask = 8;
    hud.DrawRaceSymbols();
    EXPECT_TRUE(drawn.empty());

    Data().Mesto = 4;
    Data().Round = 7;
    hud.DrawRaceStandingBox();
    EXPECT_TRUE(DrawnAt(L"menue_textfeld_02.png", 10, kHudY + 30));
    EXPECT_NE(TextAt(V(192), 20, kHudY + 50), nullptr);
    const auto* position = TextAt(L"4", 240, kHudY + 50);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->colour, 0xFFFFFF00u);
    EXPECT_NE(TextAt(V(191), 20, kHudY + 80), nullptr);
    EXPECT_NE(TextAt(L"7", 240, kHudY + 80), nullptr);
}

// The race frame draws the information box while neither the ratings nor the upgrade panel fills the
// bottom box: after the help screen closes (button 3) the standing box shows position and round, and
// with button 1 the level text stands beside it.
TEST_F(RaceHudTest, InformationBoxShowsTheStandingWhenTheBottomBoxIsFree)
{
    struct Case {
        const char* what;
        int hudButton;
        bool ratings, upgrades, help, build;
        bool standing, levelText;
    };
    const Case cases[] = {
        {"after the help screen", 3, false, false, false, false, true, false},
        {"level text", 1, false, false, false, false, true, true},
        {"ratings open", 3, true, false, false, false, false, false},
        {"upgrade panel open", 3, false, true, false, false, false, false},
        {"help open", 3, false, false, true, false, false, false},
        {"build panel open", 1, false, false, false, true, false, false},
        {"no box chosen", -1, false, false, false, false, false, false},
    };
    GameData& data = Data();
    data.Mesto = 4;
    data.Round = 7;
    data.LevelText = L"race text";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.ActiveHudButton = c.hudButton;
        data.RatingsOpen = c.ratings;
        data.UpgradePanelOpen = c.upgrades;
        data.ShowHelp = c.help;
        data.ShowBuild = c.build;
        Frame();
        EXPECT_EQ(DrawnAt(L"menue_textfeld_02.png", 10, kHudY + 30), c.standing);
        EXPECT_EQ(TextAt(L"4", 240, kHudY + 50) != nullptr, c.standing);
        EXPECT_EQ(TextAt(L"7", 240, kHudY + 80) != nullptr, c.standing);
        EXPECT_EQ(DrawnAt(L"menue_textfeld_02.png", 680, kHudY + 30), c.levelText);
        EXPECT_EQ(TextAt(L"race text\n", 800, kHudY + 38) != nullptr, c.ratings);  // the ratings' level text
    }
}

// The level's goals show as task bars at the top left, as on the station levels, until they are met.
TEST_F(RaceHudTest, RaceGoalsShowAsTaskBarsUntilMet)
{
    GameData& data = Data();
    data.MessageCount = 30;
    data.MessageStatus[28] = true;
    data.MessageTarget[28] = 120;
    data.MessageReal[28] = 35;
    Frame();
    EXPECT_EQ(DrawCount(L"status_01_left.png"), 1);
    EXPECT_NE(LastText(L" 35"), nullptr);
    EXPECT_NE(LastText(L" / 120"), nullptr);
    data.MessageReal[28] = 120;
    Frame();
    EXPECT_EQ(DrawCount(L"status_01_left.png"), 0);
}

TEST_F(RaceHudTest, TimeOutLosesTheLevelAndTheFailurePanelLeavesIt)
{
    Data().TimeForLevel = 10;
    Data().CurrTime = 12;
    Frame();
    EXPECT_TRUE(Data().LevelOver);
    EXPECT_EQ(Data().CurrTime, 11);  // kept at the level's time, then one over
    EXPECT_TRUE(Data().IsPaused());
    EXPECT_TRUE(DrawnAt(L"menue_aufgabe.png", kPanelX, kPanelY));
    EXPECT_NE(LastText(V(34) + L"\n"), nullptr);
    EXPECT_EQ(EventCount("on_level_finish"), 1);
    Frame();
    EXPECT_EQ(EventCount("on_level_finish"), 1);
    ClickAt(kPanelX + (kPanelW - kButtonWidth) / 2, kPanelY + kPanelH - 45);
    EXPECT_FALSE(Data().LevelOver);
    EXPECT_TRUE(Data().LeaveLevel);
    EXPECT_TRUE(Data().ShowTask);
    EXPECT_FALSE(Data().NewGame);
}

// A long failure text is wrapped inside the panel's framed field, clear of both side frames.
TEST_F(RaceHudTest, FailureTextStaysInsideThePanelFrame)
{
    const std::wstring text = L"The race is over and your team did not reach its goal this time, but the next "
                              L"season starts soon, so tune the pit lane and try once more!";
    GuiVocabulary::Instance().Set(34, text);
    Data().TimeForLevel = 10;
    Data().CurrTime = 12;
    Frame();
    ASSERT_TRUE(DrawnAt(L"menue_aufgabe.png", kPanelX, kPanelY));
    const testsupport::RecordingRender::Text* drawn = nullptr;
    for (const auto& t : render.texts)
        if (t.text.substr(0, 8) == text.substr(0, 8))
            drawn = &t;
    ASSERT_NE(drawn, nullptr);
    int extent[2] = {0, 0};
    drawn->font->GetTextExtent(drawn->text.c_str(), extent);
    EXPECT_GE(drawn->x, kPanelX + 24);
    EXPECT_LE(drawn->x + extent[0], kPanelX + kPanelW - 24);
}

TEST_F(RaceHudTest, LastLevelWonOpensTheHighscoresAtOnceStoresTheProgressAndLeaves)
{
    struct Case {
        int modus;
        bool trophy;
    };
    for (const Case c : {Case {1, true}, Case {2, false}}) {
        SCOPED_TRACE(c.modus);
        ResetGameData();
        GameData& data = Data();
        data.Modus = c.modus;
        data.Level = 24;
        data.Workplace = 2;
        data.NewGame = true;
        data.TimeForLevel = 100;
        data.LevelState = true;  // the script declared the race won
        Frame();
        EXPECT_FALSE(data.LevelCompleteShown);  // no stars
        EXPECT_TRUE(data.Stars.empty());
        EXPECT_EQ(data.LevelEndPhase, 2);
        EXPECT_EQ(c.modus == 1 ? data.CarrierProgress : data.MissionProgress, 24);
        EXPECT_EQ((c.modus == 1 ? data.ProfileCarrier : data.ProfileMission)[2], 24);
        EXPECT_EQ(data.ShowTrophy, c.trophy);
        EXPECT_TRUE(data.LeaveLevel);
        EXPECT_FALSE(data.LevelOver);
        EXPECT_EQ(data.ActiveHudButton, 1);
    }
}

TEST_F(RaceHudTest, ReplayedRaceSavesTheNextLevelsStandingsWithoutLoweringTheProgress)
{
    GameData& data = Data();
    data.SetVocabularySource(&GuiVocabulary::Instance());
    data.InitTeams();
    data.CarrierProgress = 23;
    data.ProfileCarrier[1] = 23;
    data.LevelState = true;
    data.LevelCompleteShown = true;  // the stars are over
    data.LevelEndPhase = 1;
    Frame();
    EXPECT_EQ(data.LevelEndPhase, 2);
    EXPECT_TRUE(data.ShowHigh);
    EXPECT_EQ(data.CarrierProgress, 23);
    EXPECT_EQ(data.ProfileCarrier[1], 23);
    EXPECT_FALSE(data.LeaveLevel);
    data.Teams.clear();
    data.LoadTeams(21);
    EXPECT_EQ(data.Teams.size(), 12u);
    data.Teams.clear();
    data.LoadTeams(23);
    EXPECT_TRUE(data.Teams.empty());
}

TEST_F(RaceHudTest, NoTimeLimitOrATimeOfZeroNeverEndsTheLevel)
{
    for (const auto& [limit, time] : {std::pair {1, 0}, std::pair {0, 10}}) {
        Data().TimeLimit = limit;
        Data().TimeForLevel = time;
        Data().CurrTime = 50;
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_FALSE(Data().LevelOver);
        EXPECT_EQ(Data().CurrTime, 50);
    }
}

}  // namespace
