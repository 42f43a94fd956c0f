// The start menu, headless: a new profile from confirmation to its saved name, choosing a profile, Play,
// the campaign lock, Escape on both pages, the awards page, the road traffic and the loading bar.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/ui/gui_vocabulary.h"
#include "plat/text.h"
#include "scene/menu_start.h"
#include "screen_harness.h"

namespace {

using testsupport::ScreenTest;

class StartMenuTest : public ScreenTest {
protected:
    StartMenuTest()
    {
        WriteAtlas("menu_start",
            {{L"menue_button_kurz_off.png", 155, 35}, {L"menue_button_kurz_over2.png", 155, 35},
                {L"menue_big1.png", 513, 300}, {L"menue_big2.png", 513, 300}, {L"menue_dual.png", 400, 300},
                {L"menue_mis_car.png", 350, 290}, {L"menue_mis_car_off.png", 350, 290}, {L"balken_over.png", 390, 35},
                {L"balken_blue.png", 390, 35}, {L"award3.png", 150, 150}, {L"award4.png", 150, 150}});
        std::vector<testsupport::AtlasImage> backgrounds;
        for (const wchar_t* name : {L"level_snow.png", L"level_desert.png", L"level_village.png", L"level_race.png",
                 L"world_background_01.png", L"world_background_02.png", L"world_background_03.png"})
            backgrounds.push_back({name, 1024, 768});
        WriteAtlas("menu_start_fon", backgrounds);
        std::filesystem::create_directories(folder / "home");
        Data().HomeFolder = plat::Utf8ToWide(folder / "home");
        for (int n = 1; n <= 5; ++n) {
            Data().ProfileName[n] = L"Player " + std::to_wstring(n);
            Data().ProfileCarrier[n] = Data().ProfileMission[n] = 1;
            Data().ProfileTime[n] = 1;
        }
        Data().ProfileCarrier[3] = 7;
        Data().ProfileMission[3] = 2;
        Data().ProfileDifficult[3] = 2;
        Data().ProfileTime[3] = 0;
        Data().CarrierProgress = Data().MissionProgress = 1;
        Data().Workplace = 1;
        Data().Modus = 2;
        Data().ShowStartMenu = true;
        GameConfig::Instance().complexity = 1;
        start.SetActive(true);
    }

    // One start-menu frame, a click on (x, y) first when asked; the click latch ends with the frame.
    void Frame(int x = -1, int y = -1)
    {
        if (x >= 0) {
            MoveMouse(x, y);
            Click();
        }
        Step(11);
        start.Update();
        Data().ResetClickState();
    }
    std::string SavedProfiles() const
    {
        const std::vector<std::uint8_t> bytes = folder.Read("home/us.txt");
        return plat::WideToUtf8(plat::Utf16LeToWide(bytes.data(), bytes.size()));
    }

    Scene::MenuStart start;
};

TEST_F(StartMenuTest, ANewProfileIsConfirmedNamedSetUpAndSaved)
{
    Data().CarrierAwards[1][5] = 1;
    Data().MissionAwards[1][7] = 1;
    Data().ProfileCarrier[1] = 9;
    Frame(336, 472);  // New profile
    EXPECT_TRUE(Data().ConfirmDialogOpen);
    Frame(509 + 10, 491 + 10);  // No: dx + w - 203 with the panel centred, 400 x 300
    EXPECT_FALSE(Data().ConfirmDialogOpen);
    EXPECT_FALSE(Data().TextInputActive);

    Frame(336, 472);
    Frame(360 + 10, 491 + 10);  // Yes
    EXPECT_FALSE(Data().ConfirmDialogOpen);
    EXPECT_TRUE(Data().TextInputActive);
    EXPECT_EQ(Data().TextInput, L"Player 1");
    EXPECT_EQ(Data().TextInputLength, 15);  // for the first frame only
    EXPECT_EQ(Data().ProfileCarrier[1], 1);
    EXPECT_EQ(Data().ProfileDifficult[1], 1);

    // While typing the list and the profile follow the text, and the settings are offered.
    Data().TextInput = L"anna";
    MoveMouse(600, 345);  // difficulty button at (539, 330)
    Click();
    Frame();
    EXPECT_EQ(Data().TextInputLength, 14);
    EXPECT_EQ(Data().ProfileName[1], L"anna");
    EXPECT_EQ(GameConfig::Instance().complexity, 2);
    EXPECT_EQ(Data().ProfileDifficult[1], 2);
    Frame(600, 420);  // time limit at (539, 410)
    EXPECT_EQ(Data().ProfileTime[1], 0);

    Frame(340, 480);  // Accept
    EXPECT_FALSE(Data().TextInputActive);
    EXPECT_EQ(Data().ProfileName[1], L"anna");
    // The new profile has no awards in either campaign but the welcome award of the current one (the
    // second, as after the title).
    std::array<int, GameData::kAwardCount> welcome {};
    welcome[1] = 1;
    EXPECT_EQ(Data().CarrierAwards[1], (std::array<int, GameData::kAwardCount> {}));
    EXPECT_EQ(Data().MissionAwards[1], welcome);
    EXPECT_NE(SavedProfiles().find("anna"), std::string::npos);
}

// The welcome award goes to the current campaign: the second after the title's start button, or the one
// last entered; to the first when none is chosen.
TEST_F(StartMenuTest, TheWelcomeAwardGoesToTheCurrentCampaignOrToTheFirstWhenNoneIsChosen)
{
    struct Case {
        int modus;
        int carrier, mission;  // award 1 of either campaign
    };
    for (const Case c : {Case {0, 1, 0}, Case {1, 1, 0}, Case {2, 0, 1}}) {
        SCOPED_TRACE(c.modus);
        Data().Modus = c.modus;
        Data().CarrierAwards[1].fill(0);
        Data().MissionAwards[1].fill(0);
        Frame(336, 472);            // New profile
        Frame(360 + 10, 491 + 10);  // Yes
        ASSERT_TRUE(Data().TextInputActive);
        Frame(340, 480);  // Accept
        ASSERT_FALSE(Data().TextInputActive);
        EXPECT_EQ(Data().CarrierAwards[1][1], c.carrier);
        EXPECT_EQ(Data().MissionAwards[1][1], c.mission);
    }
}

// However the new profile's name entry ends, the profile keeps none of the awards of the one it replaced, in
// either campaign, and has the welcome award of the current campaign (the second, as after the title).
TEST_F(StartMenuTest, ANewProfileStartsWithOnlyTheWelcomeAwardHoweverItsNameEntryEnds)
{
    struct Way {
        const char* what;
        int x, y;
    };
    for (const Way way : {Way {"Accept", 340, 480}, Way {"Play", 540, 480}, Way {"Exit", 830, 730}}) {
        SCOPED_TRACE(way.what);
        Data().CarrierAwards[1].fill(1);
        Data().MissionAwards[1].fill(1);
        Data().CampaignPageOpen = false;
        Frame(336, 472);            // New profile
        Frame(360 + 10, 491 + 10);  // Yes
        ASSERT_TRUE(Data().TextInputActive);
        Data().TextInput = L"bob";
        Frame();
        Frame(way.x, way.y);
        EXPECT_FALSE(Data().TextInputActive);
        std::array<int, GameData::kAwardCount> welcome {};
        welcome[1] = 1;
        EXPECT_EQ(Data().CarrierAwards[1], (std::array<int, GameData::kAwardCount> {}));
        EXPECT_EQ(Data().MissionAwards[1], welcome);
        EXPECT_NE(SavedProfiles().find("bob"), std::string::npos);
    }
}

TEST_F(StartMenuTest, AnEmptyTypedNameStaysEmptyAndThatProfileCannotPlay)
{
    Data().Workplace = 2;
    Data().TextInputActive = true;
    Data().TextInput.clear();
    Frame();
    EXPECT_EQ(Data().ProfileName[2], L"");
    Frame(340, 480);  // Accept
    EXPECT_FALSE(Data().TextInputActive);
    EXPECT_EQ(Data().ProfileName[2], L"");
    Frame(540, 480);  // Play
    EXPECT_FALSE(Data().CampaignPageOpen);
}

TEST_F(StartMenuTest, HoveringShowsAProfileAndClickingChoosesIt)
{
    MoveMouse(300, 345);  // row 3
    Frame();
    EXPECT_EQ(Data().Workplace, 1);
    EXPECT_NE(LastText(L"Player 3"), nullptr);
    EXPECT_NE(LastText(L"    7"), nullptr) << "carrier progress of the hovered profile";
    Frame(300, 345);
    EXPECT_EQ(Data().Workplace, 3);
    EXPECT_EQ(GameConfig::Instance().complexity, 2);

    Frame(540, 480);  // Play
    EXPECT_TRUE(Data().CampaignPageOpen);
    EXPECT_EQ(Data().CarrierProgress, 7);
    EXPECT_EQ(Data().MissionProgress, 2);
    EXPECT_EQ(Data().TimeLimit, 0);
    EXPECT_NE(SavedProfiles().find("Player 3"), std::string::npos);
}

TEST_F(StartMenuTest, AProfileWithoutANameCannotPlay)
{
    Data().ProfileName[1].clear();
    Frame(540, 480);
    EXPECT_FALSE(Data().CampaignPageOpen);
    // Drawn as a plain button, without its hover picture, although the mouse is on it.
    int plain = 0;
    for (const testsupport::DrawnSprite& sprite : drawn) {
        EXPECT_FALSE(sprite.name == L"menue_button_kurz_over2.png" && sprite.x == 538);
        plain += sprite.name == L"menue_button_kurz_off.png" && sprite.x == 538;
    }
    EXPECT_EQ(plain, 1);
}

TEST_F(StartMenuTest, TheSecondCampaignOpensAfterTheFirstLevelOfTheFirst)
{
    Data().CampaignPageOpen = true;
    start.ResetPanels();
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(start.PanelOffsetA, 0);
    EXPECT_EQ(start.PanelOffsetB, 0);
    ASSERT_NE(LastDrawn(L"menue_mis_car_off.png"), nullptr);
    EXPECT_EQ(LastDrawn(L"menue_mis_car_off.png")->x, 562);
    Frame(562 + 110, 200 + 250);  // where panel 2's Play would be
    EXPECT_TRUE(Data().ShowStartMenu);
    EXPECT_EQ(Data().Modus, 2);
    EXPECT_EQ(Data().Level, 0);

    Data().CarrierProgress = 2;
    Data().MissionProgress = 5;
    drawn.clear();
    Frame(562 + 110, 200 + 250);
    EXPECT_EQ(DrawCount(L"menue_mis_car_off.png"), 0);
    EXPECT_FALSE(Data().ShowStartMenu);
    EXPECT_EQ(Data().Modus, 2);
    EXPECT_EQ(Data().Level, 5);
    Frame(122 + 110, 200 + 250);  // panel 1
    EXPECT_EQ(Data().Modus, 1);
    EXPECT_EQ(Data().Level, 2);
}

TEST_F(StartMenuTest, EscapeLeavesTheCampaignPageThenTheGame)
{
    Data().CampaignPageOpen = true;
    Data().ShowStartMenu = true;
    Data().KeyEscape = true;
    Frame();
    EXPECT_FALSE(Data().CampaignPageOpen);
    EXPECT_EQ(Data().MenuStartMode, -1);
    Data().KeyEscape = true;
    Frame();
    EXPECT_EQ(Data().MenuStartMode, 3);
    EXPECT_FALSE(Data().ShowStartMenu);
    EXPECT_FALSE(Data().KeyEscape);
}

// The bottom-right button of the profile page leaves the program and says so; the campaign page's
// button in the same row goes back to the profile page. Each click does what its caption says.
TEST_F(StartMenuTest, ProfileAndCampaignPageButtonsSayWhatTheyDo)
{
    Data().SetVocabularySource(&GuiVocabulary::Instance());
    GuiVocabulary::Instance().Set(7, L"Quit game");
    GuiVocabulary::Instance().Set(29, L"Back");
    Data().CampaignPageOpen = true;
    Frame();
    EXPECT_NE(LastText(L"Back"), nullptr);
    EXPECT_EQ(LastText(L"Quit game"), nullptr);
    const testsupport::RecordingRender::Text* back = LastText(L"Back");
    ASSERT_NE(back, nullptr);
    Frame(back->x + 2, back->y + 2);
    EXPECT_FALSE(Data().CampaignPageOpen);
    EXPECT_EQ(Data().MenuStartMode, -1);

    render.texts.clear();
    Frame();
    EXPECT_EQ(LastText(L"Back"), nullptr);
    const testsupport::RecordingRender::Text* quit = LastText(L"Quit game");
    ASSERT_NE(quit, nullptr);
    Frame(quit->x + 2, quit->y + 2);
    EXPECT_EQ(Data().MenuStartMode, 3);
    EXPECT_FALSE(Data().ShowStartMenu);
    GuiVocabulary::Instance().Clear();
}

// Both campaign panels start their text inside the framed field, which begins 44 px down the panel,
// and not on its top border.
TEST_F(StartMenuTest, CampaignTextsStartBelowTheirFieldsTopBorder)
{
    Data().CarrierDescription = L"Carrier one\\carrier two";
    Data().MissionDescription = L"Mission one\\mission two";
    Data().CarrierProgress = 2;
    Data().CampaignPageOpen = true;
    start.ResetPanels();
    for (int i = 0; i < 60; ++i)
        Frame();
    for (const wchar_t* first : {L"Carrier one", L"Mission one"}) {
        const testsupport::RecordingRender::Text* text = nullptr;
        for (const auto& t : render.texts)
            if (t.text.rfind(first, 0) == 0)
                text = &t;
        ASSERT_NE(text, nullptr) << plat::WideToUtf8(first);
        EXPECT_GE(text->y, 200 + 44 + 4) << plat::WideToUtf8(first);
    }
}

TEST_F(StartMenuTest, TheAwardsPageShowsTheActiveProfilesAwardsOfTheCampaign)
{
    Data().CarrierAwards[1][3] = 1;
    Data().MissionAwards[1][4] = 1;
    Data().ShowAwards = true;
    start.DrawAwards(1);
    EXPECT_EQ(DrawCount(L"award3.png"), 1);
    EXPECT_EQ(DrawCount(L"award4.png"), 0);
    EXPECT_EQ(LastDrawn(L"award3.png")->x, 351);
    MoveMouse(440, 715);
    Click();
    start.DrawAwards(1);
    EXPECT_FALSE(Data().ShowAwards);
    EXPECT_EQ(Data().ActiveHudButton, 3);
}

TEST_F(StartMenuTest, RoadVehiclesDriveTheirLaneAndStartAgain)
{
    start.ResetTraffic();
    ASSERT_GE(Data().MenuTraffic.size(), 2u);
    TrafficRecord& car = Data().MenuTraffic[0];
    car.Waiting = false;
    car.X = static_cast<float>(car.X2 + 29);
    car.Y = static_cast<float>(car.Y2 - 29);
    Step(20);
    start.MoveTraffic();
    EXPECT_TRUE(car.Waiting);
    EXPECT_EQ(car.X, static_cast<float>(car.X1));

    // A vehicle of the same lane ahead blocks the start; once it has gone on the lane is free.
    TrafficRecord& other = Data().MenuTraffic[1];
    other.Waiting = false;
    other.X = car.X;
    other.Y = car.Y + 50;
    EXPECT_FALSE(start.IsTrafficLaneFree(0, car.Direction, car.X, car.Y));
    other.Y = car.Y + 200;
    EXPECT_TRUE(start.IsTrafficLaneFree(0, car.Direction, car.X, car.Y));

    // A moving vehicle keeps to its lane's line.
    car.Waiting = false;
    const float x0 = car.X;
    const float y0 = car.Y;
    Step(20);
    start.MoveTraffic();
    const float slope = static_cast<float>(car.Y2 - car.Y1) / static_cast<float>(car.X2 - car.X1);
    EXPECT_NEAR((car.Y - y0) / (car.X - x0), slope, 1e-3);
}

TEST_F(StartMenuTest, TheLoadingBarFillsToItsPercentage)
{
    start.DrawProgress(0, 50);
    const testsupport::DrawnSprite* bar = LastDrawn(L"balken_over.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->width, 195);
    EXPECT_NE(LastText(L"50%"), nullptr);
}

TEST_F(StartMenuTest, BackgroundsFollowTheLevelsWorld)
{
    struct Case {
        int level;
        World world;
        const wchar_t* picture;
    };
    // Before a level is chosen and past a finished campaign's last level, the nearest level's world.
    const Case cases[] = {{0, World::Snow, L"level_snow.png"}, {1, World::Snow, L"level_snow.png"},
        {6, World::Snow, L"level_snow.png"}, {7, World::Desert, L"level_desert.png"},
        {12, World::Desert, L"level_desert.png"}, {13, World::Village, L"level_village.png"},
        {18, World::Village, L"level_village.png"}, {19, World::Race1920, L"level_race.png"},
        {24, World::Race2324, L"level_race.png"}, {25, World::Race2324, L"level_race.png"},
        {111, World::Snow, L"level_snow.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Data().Level = c.level;
        EXPECT_EQ(start.BackgroundWorld(), c.world);
        drawn.clear();
        start.DrawLevelBackground();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].name, c.picture);
    }
    const ArgbColour tint = drawn[0].colour;

    // The three world pictures cover the screen in the same tint.
    drawn.clear();
    start.DrawWorldBackground1();
    start.DrawWorldBackground2();
    start.DrawWorldBackground3();
    ASSERT_EQ(drawn.size(), 3u);
    const wchar_t* worlds[] = {L"world_background_01.png", L"world_background_02.png", L"world_background_03.png"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[i].name, worlds[i]);
        EXPECT_EQ(drawn[i].x, 0);
        EXPECT_EQ(drawn[i].y, 0);
        EXPECT_EQ(drawn[i].colour, tint);
    }
}

}  // namespace
