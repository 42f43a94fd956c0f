// The level editor's tools and palette strip on a headless station: picking the first object under the
// mouse, deleting and nudging it with every held index following, placing the palette's choice, and
// turning the palette's pages.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/game_data.h"
#include "scene/level_editor_palette.h"
#include "scene/level_editor_tools.h"

namespace {

using Scene::EditorMouse;

// Every sprite measures 100 x 80 unless listed; the names asked for are kept.
struct Sprites {
    // Image sizes by file name; any name not listed answers 100 x 80, which is where the 100-wide
    // boxes in the tests below come from.
    std::map<std::string, std::pair<int, int>> sizes;
    // Every name the tools ask about, in order. This shows which file name a tool built, such as
    // "tree.png" for objects or "2grass.png" for a tile under floor type 2.
    std::vector<std::string> asked;
    Scene::SpriteSize Query()
    {
        // The callback captures this, so the Sprites object must outlive the call that uses it;
        // the fixture members m_set3 and m_set5 do.
        return [this](const std::string& name, int* w, int* h) {
            asked.push_back(name);
            const auto found = sizes.find(name);
            *w = found == sizes.end() ? 100 : found->second.first;
            *h = found == sizes.end() ? 80 : found->second.second;
        };
    }
};

class LevelEditorTest : public ::testing::Test {
protected:
    LevelEditorTest()
    {
        // Two entries share type 1 and the name "pump" and differ only in direction (1 or 3) and
        // value (100 or 110). Palette choice 1 picks the second, as the placing test checks.
        m_data.AddPlaceType(1, "pump", 1, 100, 0);
        m_data.AddPlaceType(1, "pump", 3, 110, 0);
        m_data.AddPlaceType(5, "wash", 9, 300, 0);
        m_data.AddFundamentType(1, "plot", 1);
        m_data.AddBodyTexture(1, "grass");
        // Over textures 100 ("tree") and 101 ("bush"); EditorOverChoice 1 selects the bush.
        m_data.AddOverTexture(100, "tree");
        m_data.AddOverTexture(101, "bush");
    }
    // A car standing at the place of the type.
    void ParkCarAt(int type, int carType)
    {
        StationAutoRecord car;
        car.AutoType = carType;
        // Every place is scanned and the last one of the type wins. With no such place, car.Place
        // keeps its default.
        for (std::size_t i = 0; i < m_data.Places.size(); ++i)
            if (m_data.Places[i].Type == type)
                car.Place = static_cast<int>(i);
        m_data.AutosInStation.push_back(car);
    }
    // Indices that IsPlaceIndex rejects, such as a cleared -1, read as -1 instead of indexing past
    // the vector.
    int TypeAt(int index) const { return m_data.IsPlaceIndex(index) ? m_data.Places[index].Type : -1; }
    std::vector<int> Types() const
    {
        std::vector<int> types;
        for (const PlaceRecord& p : m_data.Places)
            types.push_back(p.Type);
        return types;
    }

    GameData m_data;
    // Declared after m_data, so the GameData it refers to is already built when the tools are
    // constructed.
    Scene::LevelEditorTools m_tools {m_data};
    Sprites m_set3, m_set5;
};

TEST_F(LevelEditorTest, DeletingAPlaceFreesItsPlotsAndEveryIndexFollows)
{
    // The plot at 300,200 and the one at 349,151 both lie within 50 of the place at 300,200 in x
    // and y, so both are freed; 350,200 is exactly 50 away and stays taken.
    m_data.CreateFundament(1, 300, 200, 1, 1);
    m_data.CreateFundament(1, 349, 151, 1, 1);  // within 50 in x and y
    m_data.CreateFundament(1, 350, 200, 1, 1);  // 50 away in x: another place's plot
    m_data.CreatePlace(1, 100, 100, 1, 100);
    m_data.CreatePlace(1, 300, 200, 1, 100);
    m_data.CreatePlace(5, 500, 300, 9, 300);
    m_data.CreatePlace(100, 0, 400, 0, 0);  // an object: not considered in mode 0
    ParkCarAt(1, 7);                        // at the place at 300,200
    ParkCarAt(5, 8);
    // The selection points at the wash (index 2) and the hover at the place being deleted (index
    // 1). After the delete the selection shifts to index 1 and the hover is cleared.
    m_data.SelectedPlace = 2;
    m_data.HoverPlace = 1;

    m_data.MouseClicked = true;
    // The mouse 320,230 lies in the 300..400 x 200..280 box of the second place only. The three
    // boxes are the three places; the object is left out.
    const Scene::EditorPick pick = m_tools.EditPlaces({320, 230, true}, m_set3.Query());
    ASSERT_EQ(pick.Boxes.size(), 3u);
    EXPECT_EQ(pick.Picked, 1);
    EXPECT_FALSE(m_data.MouseClicked);
    EXPECT_EQ(Types(), (std::vector<int> {1, 5, 100}));
    EXPECT_EQ(m_data.Fundaments[0].Value, -1);
    EXPECT_EQ(m_data.Fundaments[1].Value, -1);
    EXPECT_EQ(m_data.Fundaments[2].Value, 1);
    // The car at the deleted place went with it; the others follow their places.
    ASSERT_EQ(m_data.AutosInStation.size(), 1u);
    EXPECT_EQ(TypeAt(m_data.AutosInStation[0].Place), 5);
    EXPECT_EQ(TypeAt(m_data.SelectedPlace), 5);
    EXPECT_EQ(m_data.HoverPlace, -1);
}

// Pump box 100..200 x 100..180 and wash box 150..210 x 120..160 (its "wash_on.png" is 60 x 40)
// both hold 160,130; the earlier index wins.
TEST_F(LevelEditorTest, OnlyTheFirstOfOverlappingPlacesIsPickedAndArrowsMoveItsSprite)
{
    m_data.CreatePlace(1, 100, 100, 1, 100);
    m_data.CreatePlace(5, 150, 120, 9, 300);
    m_set3.sizes["wash_on.png"] = {60, 40};
    m_data.KeyUp = m_data.KeyRight = true;
    const Scene::EditorPick pick = m_tools.EditPlaces({160, 130, true}, m_set3.Query());
    EXPECT_EQ(pick.Picked, 0);
    EXPECT_EQ(pick.Boxes[1].Right, 210);
    EXPECT_EQ(m_data.Places[1].SpriteWidth, 60);
    EXPECT_EQ(m_data.Places[1].SpriteHeight, 40);
    const PlaceRecord& pump = m_data.Places[0];
    // Right arrow stores -1 in the x offset and up arrow +1 in the y offset; the box's left edge
    // is X minus the offset, 100 - (-1) = 101.
    EXPECT_EQ(pump.ObjectOffsetX, -1);
    EXPECT_EQ(pump.ObjectOffsetY, 1);
    EXPECT_TRUE(pump.EditorMark);
    EXPECT_FALSE(m_data.Places[1].EditorMark);
    // The arrow keys are cleared once used, so a held flag moves the sprite one pixel per call.
    EXPECT_FALSE(m_data.KeyUp);
    EXPECT_FALSE(m_data.KeyRight);
    // The sprite now starts one pixel right and one up: its box follows.
    EXPECT_EQ(m_tools.EditPlaces({0, 0, true}, m_set3.Query()).Boxes[0].Left, 101);
}

TEST_F(LevelEditorTest, NothingIsPickedOverTheStripOrWhileHitsAreOff)
{
    m_data.CreatePlace(1, 100, 100, 1, 100);
    m_data.CreateFundament(1, 100, 100, 1, -1);
    m_data.AddBodyTile(1, 100, 100);
    // Pass one has the mouse over the strip with hits on; pass two is off the strip with hits off.
    // Either way nothing is picked and the click stays pending.
    for (bool overStrip : {true, false}) {
        m_data.MouseOverEditorStrip = overStrip;
        m_data.MouseClicked = true;
        // Over the strip with hits on, and off the strip with hits off.
        const EditorMouse mouse {120, 120, overStrip};
        EXPECT_EQ(m_tools.EditPlaces(mouse, m_set3.Query()).Picked, -1);
        // The foundations and tiles still report their outlines.
        EXPECT_EQ(m_tools.EditFundaments(mouse, m_set3.Query()).Boxes.size(), 1u);
        EXPECT_EQ(m_tools.EditTiles(mouse, m_set3.Query()).Picked, -1);
        EXPECT_TRUE(m_data.MouseClicked);
    }
    EXPECT_EQ(m_data.Places.size(), 1u);
    EXPECT_EQ(m_data.Boden.size(), 1u);
}

// A tree object at y 100 comes first, then the pump, which has a parked car and is selected at
// index 1.
TEST_F(LevelEditorTest, MovingAnObjectKeepsThePlacesSortedAndTheirIndicesRight)
{
    m_data.CreatePlace(100, 0, 100, 0, 0);
    m_data.CreatePlace(1, 300, 100, 1, 100);
    ParkCarAt(1, 7);
    m_data.SelectedPlace = 1;
    // The tree moves down below the pump: it now comes after it.
    m_data.KeyDown = true;
    // Picked reports the tree's index from before the move; the down arrow then puts it at y 101,
    // and it sorts after the pump.
    EXPECT_EQ(m_tools.EditObjects({10, 110, true}, m_set5.Query()).Picked, 0);
    EXPECT_EQ(m_data.Places[1].Y, 101);
    EXPECT_EQ(Types(), (std::vector<int> {1, 100}));
    // The selection and the car both follow the pump from index 1 to 0.
    EXPECT_EQ(TypeAt(m_data.SelectedPlace), 1);
    EXPECT_EQ(TypeAt(m_data.AutosInStation[0].Place), 1);
    EXPECT_EQ(m_set5.asked.front(), "tree.png");

    // Objects move their own X and Y instead of an offset. Back at y 100, level with the pump, the
    // tree keeps its second place.
    m_data.KeyLeft = m_data.KeyUp = true;
    m_tools.EditObjects({10, 110, true}, m_set5.Query());
    EXPECT_EQ(m_data.Places[1].X, -1);
    EXPECT_EQ(m_data.Places[1].Y, 100);

    // The click deletes the tree at index 1; the pump's selection stays at 0.
    m_data.MouseClicked = true;
    m_tools.EditObjects({10, 110, true}, m_set5.Query());
    EXPECT_EQ(Types(), (std::vector<int> {1}));
    EXPECT_EQ(TypeAt(m_data.SelectedPlace), 1);
}

TEST_F(LevelEditorTest, OnlyFreeFoundationsAreEditedAndTheChosenLotFollows)
{
    m_data.CreateFundament(1, 0, 0, 1, 1);  // holds a place: never picked
    m_data.CreateFundament(1, 200, 0, 1, -1);
    m_data.CreateFundament(1, 400, 0, 1, -1);
    m_data.BuildLot = 2;
    m_set3.sizes["plot_on.png"] = {150, 75};

    // The mouse at 10,10 is over the plot that holds a place, which is never picked; only the two
    // free plots get boxes.
    EXPECT_EQ(m_tools.EditFundaments({10, 10, true}, m_set3.Query()).Picked, -1);
    m_data.KeyRight = true;
    const Scene::EditorPick pick = m_tools.EditFundaments({210, 10, true}, m_set3.Query());
    ASSERT_EQ(pick.Boxes.size(), 2u);
    // "plot_on.png" is 150 wide, so the box runs from 200 to 350.
    EXPECT_EQ(pick.Boxes[0].Right, 350);
    EXPECT_EQ(pick.Picked, 0);
    EXPECT_EQ(m_data.Fundaments[1].X, 201);

    m_data.MouseClicked = true;
    // The moved plot now spans 201..351, so 210 still hits it. Deleting index 1 shifts BuildLot
    // from 2 to 1, and deleting that plot sets BuildLot to -1.
    m_tools.EditFundaments({210, 10, true}, m_set3.Query());
    ASSERT_EQ(m_data.Fundaments.size(), 2u);
    EXPECT_EQ(m_data.Fundaments[1].X, 400);
    EXPECT_EQ(m_data.BuildLot, 1);
    m_data.MouseClicked = true;
    m_tools.EditFundaments({410, 10, true}, m_set3.Query());
    EXPECT_EQ(m_data.BuildLot, -1);
}

TEST_F(LevelEditorTest, OverlaysStaySortedAndTilesUseTheFloorCoverPrefix)
{
    m_data.AddSuperOverTile(100, 0, 10);
    m_data.AddSuperOverTile(101, 0, 11);
    // The tree at y 10 moves down twice: level with the bush it stays first, below it it comes second.
    for (int frame = 0; frame < 2; ++frame) {
        m_data.KeyDown = true;
        EXPECT_EQ(m_tools.EditOverlays({5, 15, true}, m_set5.Query()).Picked, 0);
    }
    ASSERT_EQ(m_data.SuperOvers.size(), 2u);
    EXPECT_EQ(m_data.SuperOvers[0].Id, 101);
    EXPECT_EQ(m_data.SuperOvers[0].Y, 11);
    EXPECT_EQ(m_data.SuperOvers[1].Id, 100);
    EXPECT_EQ(m_data.SuperOvers[1].Y, 12);
    m_data.MouseClicked = true;
    // The click at 5,15 now picks index 0, the bush, and deletes it.
    m_tools.EditOverlays({5, 15, true}, m_set5.Query());
    ASSERT_EQ(m_data.SuperOvers.size(), 1u);
    EXPECT_EQ(m_data.SuperOvers[0].Id, 100);

    m_data.BodenType = 2;
    m_data.AddBodyTile(1, 0, 0);
    m_data.AddBodyTile(1, 50, 0);
    m_data.MouseClicked = true;
    // Tiles at 0..100 and 50..150 both hold x 60; the first is deleted and the one at 50 is left.
    EXPECT_EQ(m_tools.EditTiles({60, 10, true}, m_set3.Query()).Picked, 0);
    EXPECT_EQ(m_set3.asked.back(), "2grass.png");
    ASSERT_EQ(m_data.Boden.size(), 1u);
    EXPECT_EQ(m_data.Boden[0].X, 50);
}

TEST_F(LevelEditorTest, TheChosenPlaceIsBuiltOnEveryPlotUnderTheMouse)
{
    // The plots at 100,100 and 150,120 both contain 160,150 in their default 100 x 80 boxes; the
    // plot at 600,100 does not.
    m_data.CreateFundament(1, 100, 100, 3, -1);
    m_data.CreateFundament(1, 150, 120, 3, -1);
    m_data.CreateFundament(1, 600, 100, 3, -1);
    m_data.EditorMode = 0;
    m_data.EditorPlaceChoice = 1;  // the pump facing 3
    m_data.KeyShift = true;

    Scene::EditorFollower follower = m_tools.PlaceChosenObject({160, 150, true}, m_set3.Query());
    EXPECT_TRUE(follower.Shown);
    EXPECT_EQ(follower.Image, "pump_on.png");
    // The follower is drawn 120 pixels up and left of the mouse: 160 - 120 = 40, 150 - 120 = 30.
    // Without a click nothing is built.
    EXPECT_EQ(follower.X, 40);
    EXPECT_EQ(follower.Y, 30);
    EXPECT_TRUE(m_data.Places.empty());

    m_data.MouseClicked = true;
    m_tools.PlaceChosenObject({160, 150, true}, m_set3.Query());
    ASSERT_EQ(m_data.Places.size(), 2u);
    for (const PlaceRecord& place : m_data.Places) {
        EXPECT_EQ(place.Type, 1);
        EXPECT_EQ(place.Direction, 3);
        EXPECT_EQ(place.Value, 110);
    }
    // Each place takes its plot's position, and each plot under the mouse is marked 1 while the
    // far one stays free. The shift flag is used up, but the choice remains.
    EXPECT_EQ(m_data.Places[1].X, 150);
    EXPECT_EQ(m_data.Fundaments[0].Value, 1);
    EXPECT_EQ(m_data.Fundaments[1].Value, 1);
    EXPECT_EQ(m_data.Fundaments[2].Value, -1);
    EXPECT_FALSE(m_data.KeyShift);
    EXPECT_EQ(m_data.EditorPlaceChoice, 1);  // further clicks place further copies
}

TEST_F(LevelEditorTest, ObjectsOverlaysPlotsAndTilesArePlacedAtTheMouse)
{
    struct Case {
        int mode;
        const char* image;
        int set;
    } cases[] = {{2, "bush.png", 5}, {4, "bush.png", 5}, {3, "plot_on.png", 3}};
    m_data.EditorOverChoice = 1;
    m_data.EditorFundamentChoice = 0;
    for (const Case& c : cases) {
        m_data.EditorMode = c.mode;
        m_data.MouseClicked = true;
        const Scene::EditorFollower follower = m_tools.PlaceChosenObject({300, 400, true}, m_set3.Query());
        EXPECT_EQ(follower.Image, c.image);
        EXPECT_EQ(follower.Set, c.set);
        EXPECT_EQ(follower.X, 180);
        EXPECT_EQ(follower.Y, 280);
    }
    ASSERT_EQ(m_data.Places.size(), 1u);
    EXPECT_EQ(m_data.Places[0].Type, 101);
    EXPECT_EQ(m_data.Places[0].Texture, "bush");
    ASSERT_EQ(m_data.SuperOvers.size(), 1u);
    EXPECT_EQ(m_data.SuperOvers[0].X, 180);
    ASSERT_EQ(m_data.Fundaments.size(), 1u);
    EXPECT_EQ(m_data.Fundaments[0].Value, -1);
    EXPECT_EQ(m_data.Fundaments[0].Direction, 1);

    m_data.EditorTileChoice = 0;
    m_set3.sizes["grass.png"] = {64, 32};
    m_data.MouseClicked = true;
    // The tile is centred on the mouse: grass is 64 x 32, so 300 - 32 = 268 and 400 - 16 = 384.
    m_tools.PlaceChosenTile({300, 400, true}, m_set3.Query());
    ASSERT_EQ(m_data.Boden.size(), 1u);
    EXPECT_EQ(m_data.Boden[0].X, 268);
    EXPECT_EQ(m_data.Boden[0].Y, 384);

    // A choice the palette source no longer holds shows and places nothing.
    m_data.EditorTileChoice = 5;
    m_data.EditorMode = 2;
    m_data.EditorOverChoice = 2;
    m_data.MouseClicked = true;
    EXPECT_FALSE(m_tools.PlaceChosenTile({300, 400, true}, m_set3.Query()).Shown);
    EXPECT_FALSE(m_tools.PlaceChosenObject({300, 400, true}, m_set3.Query()).Shown);
    EXPECT_TRUE(m_data.MouseClicked);
}

TEST_F(LevelEditorTest, ThePaletteShowsNinePerPageAndTurnsItsPages)
{
    struct Case {
        bool floor;
        int count, start;
        bool next, previous;
        int afterNext, afterPrevious;
    } cases[] = {
        {false, 9, 0, false, false, 0, 0},
        {false, 10, 0, true, false, 9, 0},
        {false, 30, 1, true, true, 10, 0},
        {false, 30, 8, true, true, 17, 7},
        {false, 30, 9, true, true, 18, 0},
        {false, 30, 20, true, true, 29, 11},
        {false, 30, 21, false, true, 21, 12},
        {true, 30, 5, true, true, 6, 4},
        {true, 30, 21, false, true, 21, 20},
    };
    // The first call at 0,0 is off the strip. A click on a hidden next arrow neither moves the
    // start nor flags the strip.
    m_data.EditorPaletteY = 580;
    for (const Case& c : cases) {
        Scene::LevelEditorPalette palette(m_data, c.floor);
        int start = c.start, choice = -1;
        const Scene::EditorPaletteFrame frame = palette.Update({0, 0, true}, c.count, &start, &choice);
        EXPECT_EQ(frame.ShowNext, c.next) << c.count << "/" << c.start;
        EXPECT_EQ(frame.ShowPrevious, c.previous) << c.count << "/" << c.start;
        EXPECT_EQ(frame.End - frame.First, std::min(9, c.count - c.start));
        EXPECT_FALSE(m_data.MouseOverEditorStrip);

        // A click on each arrow in turn.
        const Scene::EditorBox next = Scene::LevelEditorPalette::NextBox(580);
        const Scene::EditorBox previous = Scene::LevelEditorPalette::PreviousBox(580);
        m_data.MouseClicked = true;
        // The arrow boxes depend only on the strip's y. Their Left/Top and Right/Bottom corners
        // both count as hits.
        palette.Update({next.Left, next.Top, true}, c.count, &start, &choice);
        EXPECT_EQ(start, c.afterNext) << c.count << "/" << c.start;
        EXPECT_EQ(m_data.MouseOverEditorStrip, c.next);
        start = c.start;
        m_data.MouseClicked = true;
        palette.Update({previous.Right, previous.Bottom, true}, c.count, &start, &choice);
        EXPECT_EQ(start, c.afterPrevious) << c.count << "/" << c.start;
        // Cleared so each case's first check sees only what Update sets.
        m_data.MouseOverEditorStrip = false;
    }
}

TEST_F(LevelEditorTest, AClickOnACellChoosesItsEntry)
{
    Scene::LevelEditorPalette palette(m_data, false);
    int start = 9, choice = -1;
    // The third cell on a page that starts at 9 is entry 9 + 2 = 11. The box is computed from its
    // arguments, before EditorPaletteY is set to match.
    const Scene::EditorBox third = Scene::LevelEditorPalette::CellBox(2, 80);
    m_data.EditorPaletteY = 80;
    m_data.MouseClicked = true;
    const Scene::EditorPaletteFrame frame = palette.Update({third.Right, third.Top, true}, 20, &start, &choice);
    EXPECT_EQ(frame.Hovered, 11);
    EXPECT_EQ(choice, 11);
    EXPECT_FALSE(m_data.MouseClicked);
    EXPECT_TRUE(m_data.MouseOverEditorStrip);
    // Hits off: no hover, no choice.
    m_data.MouseOverEditorStrip = false;
    m_data.MouseClicked = true;
    choice = -1;
    // With hits off the same cell yields no choice, and the strip flag stays unset.
    palette.Update({third.Left, third.Top, false}, 20, &start, &choice);
    EXPECT_EQ(choice, -1);
    EXPECT_FALSE(m_data.MouseOverEditorStrip);
}

}  // namespace
