// The station view and the floor: hit outlines, the place under the mouse, highlights in build mode,
// clicks that open the build panel, barriers, the floor's background and tiles.
#include <algorithm>
#include <climits>

#include <gtest/gtest.h>

#include "app/ui/gui_vocabulary.h"
#include "model/story.h"
#include "scene/menu_build.h"
#include "station_fixture.h"

namespace {

using testsupport::DrawnSprite;
using testsupport::StationTest;

constexpr int kPetrol = 6;
constexpr int kDiesel = 8;

class StationViewTest : public StationTest {
protected:
    void SetUp() override
    {
        WriteStationAtlases();
        BuildSmallStation();
        StartStation();
        drawn.clear();
    }
    ~StationViewTest() override { GuiVocabulary::Instance().Clear(); }
};

TEST_F(StationViewTest, OutlinesFollowTheDirectionTable)
{
    struct Case {
        int direction;
        std::vector<int> xs;
        std::vector<int> ys;
    };
    // Sprite 200 x 160 at (600, 100) on a plot 100 high.
    const Case cases[] = {
        {9, {600, 790, 800, 700, 600}, {140, 110, 240, 200, 150}},
        {1, {600, 790, 820, 700, 600}, {140, 110, 240, 200, 150}},
        {3, {600, 800, 800, 700, 600}, {100, 160, 260, 200, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Data().AddPlaceType(20 + c.direction, "benzin_01", c.direction, 0, 0);
        Data().AddFundamentType(1, "plot_01", c.direction);
        Data().CreateFundament(1, 600, 100, c.direction, 20 + c.direction);
        Over().MeasureFundament(1);
        Data().CreatePlace(20 + c.direction, 600, 100, c.direction, 1);
        const PlaceRecord& place = Data().Places[static_cast<std::size_t>(PlaceIndex(20 + c.direction))];
        ASSERT_EQ(place.OutlineCount, 5);
        EXPECT_EQ(std::vector<int>(place.OutlineX.begin(), place.OutlineX.begin() + 5), c.xs);
        EXPECT_EQ(std::vector<int>(place.OutlineY.begin(), place.OutlineY.begin() + 5), c.ys);
        Data().Fundaments.clear();
    }

    // A script that puts a plot and its place at the end of the int range: they are kept at 2^24, where the
    // outline's sums still fit.
    Story& story = Story::Instance();
    story.AddPlace(31, "benzin_01", 9, 0, 0);
    story.AddFundament(2, "plot_01", 9);
    story.CreateFundament(2, INT_MAX - 50, INT_MIN, 9, 31);
    Over().MeasureFundament(2);
    story.CreatePlace(31, INT_MAX - 50, INT_MIN, 9, 1);
    const PlaceRecord& far = Data().Places[static_cast<std::size_t>(PlaceIndex(31))];
    constexpr int kEdge = 1 << 24;
    ASSERT_EQ(far.OutlineCount, 5);
    EXPECT_EQ(std::vector<int>(far.OutlineX.begin(), far.OutlineX.begin() + 5),
        (std::vector<int> {kEdge, kEdge + 190, kEdge + 200, kEdge + 100, kEdge}));
    EXPECT_EQ(std::vector<int>(far.OutlineY.begin(), far.OutlineY.begin() + 5),
        (std::vector<int> {-kEdge + 40, -kEdge + 10, -kEdge + 140, -kEdge + 100, -kEdge + 50}));
}

TEST_F(StationViewTest, PlaceUnderTheMouseStopsAtTheHudAndNeedsAPlot)
{
    // A pump whose outline reaches below y 560.
    Data().AddPlaceType(9, "diesel_01", 9, 0, 0);
    Data().AddFundamentType(1, "plot_01", 9);
    Data().CreateFundament(1, 100, 450, 9, 9);
    Over().MeasureFundament(1);
    Data().CreatePlace(9, 100, 450, 9, 1);
    MoveMouse(250, 560);
    EXPECT_EQ(Over().FindPlaceUnderMouse(), PlaceIndex(9));
    MoveMouse(250, 561);
    EXPECT_EQ(Over().FindPlaceUnderMouse(), -1);

    // A place without a plot at its position has no outline and is never found.
    Data().CreatePlace(kDiesel, 700, 300, 1, 1);
    const auto loose = std::find_if(
        Data().Places.begin(), Data().Places.end(), [](const PlaceRecord& place) { return place.X == 700; });
    ASSERT_NE(loose, Data().Places.end());
    EXPECT_EQ(loose->OutlineCount, 0);
    MoveMouse(780, 360);
    EXPECT_EQ(Over().FindPlaceUnderMouse(), -1);
}

TEST_F(StationViewTest, ClickOnAHoveredPlaceOpensItsPanel)
{
    MoveMouse(300, 310);
    Click();
    Frame(20);
    EXPECT_TRUE(Data().ShowBuild);
    EXPECT_TRUE(Data().PlacePanelOpen);
    EXPECT_EQ(Data().SelectedPlace, PlaceIndex(kPetrol));
    EXPECT_TRUE(Data().IsPaused());
    EXPECT_FALSE(Data().MouseClicked);

    // A place of value 0 lights up but takes no click.
    Data().ShowBuild = Data().PlacePanelOpen = false;
    Data().SetPause(false);
    Data().Places[static_cast<std::size_t>(PlaceIndex(kPetrol))].Value = 0;
    drawn.clear();
    Click();
    Frame(20);
    EXPECT_FALSE(Data().ShowBuild);
    EXPECT_TRUE(Data().MouseClicked);
    EXPECT_GE(DrawCount(L"benzin_01_over.png"), 1);
}

TEST_F(StationViewTest, BuildModeLightsEveryPlaceAndFreePlot)
{
    Data().CreateFundament(1, 650, 400, 1, -1);
    Data().BuildMode = true;
    MoveMouse(10, 10);
    Frame(20);
    EXPECT_EQ(DrawCount(L"benzin_01_over.png"), 1);
    EXPECT_EQ(DrawCount(L"diesel_01_over.png"), 1);
    EXPECT_EQ(DrawCount(L"plot_01_over.png"), 1);
    const DrawnSprite* marker = LastDrawn(L"bauplatz.png");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->x, 690);
    EXPECT_EQ(marker->y, 420);

    // A click on the free plot opens the build list for it.
    MoveMouse(700, 430);
    Click();
    Frame(20);
    EXPECT_TRUE(Data().ShowBuild);
    EXPECT_TRUE(Data().BuildListOpen);
    EXPECT_EQ(Data().BuildLot, 2);
}

// With a free plot's catalogue open, a click on a built place, on its sprite or on its plot, closes the
// catalogue and opens that place's own panel, even when another place's panel was open before: its rows
// are the clicked place's upgrades, and a click on the first row buys that place's upgrade.
TEST_F(StationViewTest, APlaceClickedWhileTheCatalogueIsOpenOpensOnlyItsOwnPanel)
{
    Scene::MenuBuild& build = *Scene::MenuManager::Instance().Build;
    const int petrol = PlaceIndex(kPetrol);
    const int rowY = 768 - 135 + 40;
    Data().Modus = 2;
    Data().CreateFundament(1, 650, 400, 1, -1);
    Data().AddUpgrade(kPetrol, 1, 7, 30, 0, 0);
    Data().AddUpgrade(kDiesel, 1, 18, 50, 0, 0);
    struct Way {
        const char* what;
        int x, y;
    };
    for (const Way way : {Way {"on its sprite", 300, 380}, Way {"on its plot", 300, 300}}) {
        SCOPED_TRACE(way.what);
        Data().Money = 1000;
        Data().Places[static_cast<std::size_t>(petrol)].Upgrades.clear();
        // The diesel place's panel, opened and closed.
        MoveMouse(550, 310);
        Click();
        Frame(20);
        ASSERT_EQ(build.RowCount, 1);
        ASSERT_EQ(build.RowUpgrade[0], 18);
        Data().ShowBuild = Data().PlacePanelOpen = false;
        // The free plot's catalogue, then a click on the petrol place.
        Data().BuildMode = true;
        MoveMouse(700, 430);
        Click();
        Frame(20);
        ASSERT_TRUE(Data().BuildListOpen);
        MoveMouse(way.x, way.y);
        Click();
        Frame(20);
        EXPECT_FALSE(Data().BuildListOpen);
        EXPECT_TRUE(Data().PlacePanelOpen);
        EXPECT_EQ(Data().SelectedPlace, petrol);
        ASSERT_EQ(build.RowCount, 1);
        EXPECT_EQ(build.RowUpgrade[0], 7);

        MoveMouse(410 + 10, rowY + 10);
        Click();
        Frame(20);
        EXPECT_TRUE(Data().PlaceHasUpgrade(petrol, 7));
        EXPECT_FALSE(Data().PlaceHasUpgrade(petrol, 18));
        EXPECT_EQ(Data().Money, 1000 - 30);
        EXPECT_FALSE(Data().ShowBuild);
        Data().BuildMode = false;
    }
}

// A click on a decoration (a passive kind) opens its place panel like any other place's, on each way a
// place panel opens: its name and description, and the rows its kind has (none, or the level's upgrade).
TEST_F(StationViewTest, ADecorationOpensItsPanelWithItsNameAndDescription)
{
    constexpr int kFlowers = 30;
    Scene::MenuBuild& build = *Scene::MenuManager::Instance().Build;
    GuiVocabulary::Instance().Set(48 + kFlowers, L"Flower bed");
    folder.WriteUtf16("data/language/eng/places_description.csv", L"kind;text\r\n30;Flowers brighten the station\r\n");
    Data().Modus = 2;
    Data().AddPlaceType(kFlowers, "flowers_01", 1, 0, 0);
    Data().CreateFundament(1, 650, 300, 1, kFlowers);
    Over().MeasureFundament(1);
    Data().CreatePlace(kFlowers, 650, 300, 1, 1);
    const int flowers = PlaceIndex(kFlowers);
    ASSERT_GE(flowers, 0);
    struct Way {
        const char* what;
        bool buildMode;
        bool petrolPanelOpen;  // the click switches from the petrol place's panel
    };
    for (const bool upgrade : {false, true}) {
        if (upgrade)
            Data().AddUpgrade(kFlowers, 1, 19, 10, 0, 0);
        for (const Way way : {Way {"on its sprite", false, false}, Way {"on its plot in build mode", true, false},
                 Way {"from another place's panel", false, true}}) {
            SCOPED_TRACE(testing::Message() << way.what << (upgrade ? ", with an upgrade" : ", without"));
            Data().ShowBuild = Data().PlacePanelOpen = false;
            Data().SelectedPlace = -1;
            Data().SetPause(false);
            if (way.petrolPanelOpen) {
                MoveMouse(300, 310);
                Click();
                Frame(20);
                ASSERT_EQ(Data().SelectedPlace, PlaceIndex(kPetrol));
            }
            Data().BuildMode = way.buildMode;
            MoveMouse(700, 330);
            Click();
            Frame(20);
            MoveMouse(10, 10);
            Frame(20);
            EXPECT_FALSE(Data().MouseClicked);
            EXPECT_TRUE(Data().PlacePanelOpen);
            EXPECT_TRUE(Data().ShowBuild);
            EXPECT_TRUE(Data().IsPaused());
            EXPECT_EQ(Data().SelectedPlace, flowers);
            EXPECT_NE(LastText(L"Flower bed"), nullptr);
            EXPECT_NE(LastText(L"Flowers brighten the station"), nullptr);
            ASSERT_EQ(build.RowCount, upgrade ? 1 : 0);
            if (upgrade) {
                EXPECT_EQ(build.RowUpgrade[0], 19);
            }
            Data().BuildMode = false;
        }
    }
}

TEST_F(StationViewTest, BarrierStandsBeforeAnEmptyStockedPlace)
{
    Data().Resource[kDiesel] = 0;
    MoveMouse(10, 10);
    Frame(20);
    const DrawnSprite* barrier = LastDrawn(L"barrier_01.png");
    ASSERT_NE(barrier, nullptr);
    EXPECT_EQ(barrier->x, 450 + 110);
    EXPECT_EQ(barrier->y, 250 + 30);
    EXPECT_EQ(DrawCount(L"barrier_01.png"), 1);
}

TEST_F(StationViewTest, FloorBackgroundAndTiles)
{
    Data().Boden.push_back({1, "snow_01", 40, 60});
    MoveMouse(10, 10);
    Frame(20);
    const DrawnSprite* background = LastDrawn(L"level.png");
    ASSERT_NE(background, nullptr);
    // Opaque from the first frames, while the tiles follow the fade.
    EXPECT_EQ(background->colour, 0xFFFFFFFFu);
    const DrawnSprite* tile = LastDrawn(L"snow_01.png");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->x, 40);
    EXPECT_LT(tile->colour >> 24, 0xFFu);

    // Variant 2 on a snow level takes the asphalt tiles.
    Data().BodenType = 2;
    drawn.clear();
    Frame(20);
    EXPECT_EQ(DrawCount(L"2snow_01.png"), 1);

    // Between levels: the tinted, translucent background alone.
    Data().NewGame = false;
    drawn.clear();
    Floor().Update();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].name, L"level.png");
    EXPECT_EQ(drawn[0].colour, 0xB9CDFFCDu);
}

TEST_F(StationViewTest, CatalogueEntryTakesTheSizeOfItsIdleSprite)
{
    // Two entries of type 6 facing 1 (the first wins), one facing 3, one whose sprite is missing.
    Data().PlaceTypes.clear();
    Data().AddPlaceType(6, "benzin_01", 1, 0, 0);
    Data().AddPlaceType(6, "plot_01", 1, 0, 0);
    Data().AddPlaceType(6, "diesel_01", 3, 0, 0);
    Data().AddPlaceType(7, "gone_01", 1, 0, 0);
    Data().PlaceTypes[3].SpriteWidth = 9;
    Data().PlaceTypes[3].SpriteHeight = 9;
    struct Case {
        int type;
        int direction;
        std::size_t entry;
        int width;
        int height;
    };
    const Case cases[] = {{6, 1, 0, 200, 160}, {6, 3, 2, 200, 160}, {7, 1, 3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Over().MeasurePlaceType(c.type, c.direction);
        EXPECT_EQ(Data().PlaceTypes[c.entry].SpriteWidth, c.width);
        EXPECT_EQ(Data().PlaceTypes[c.entry].SpriteHeight, c.height);
    }
    EXPECT_EQ(Data().PlaceTypes[1].SpriteWidth, 0);

    // No entry of that type and direction: the catalogue is left alone.
    const std::vector<PlaceType> before = Data().PlaceTypes;
    Over().MeasurePlaceType(6, 9);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(Data().PlaceTypes[i].SpriteWidth, before[i].SpriteWidth);
}

TEST_F(StationViewTest, ScaledStationSpriteFollowsThePercentage)
{
    struct Case {
        int percent;
        int width;
        int height;
    };
    // benzin_01_on.png is 200 x 160.
    const Case cases[] = {{100, 200, 160}, {50, 100, 80}, {150, 300, 240}, {33, 66, 52}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        drawn.clear();
        Over().DrawStationScaled(L"benzin_01_on.png", 40, 30, c.percent);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].x, 40);
        EXPECT_EQ(drawn[0].y, 30);
        EXPECT_EQ(drawn[0].width, c.width);
        EXPECT_EQ(drawn[0].height, c.height);
    }
    for (int percent : {0, -20}) {
        drawn.clear();
        Over().DrawStationScaled(L"benzin_01_on.png", 40, 30, percent);
        EXPECT_TRUE(drawn.empty()) << percent;
    }
}

}  // namespace
