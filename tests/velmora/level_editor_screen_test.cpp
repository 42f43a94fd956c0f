// The level editor on the station view and the floor screen, headless: the palette strip drawn from the
// screens' atlases, its cells choosing entries, the chosen entry following the mouse and placed by a
// click, the outlines of the pick-and-edit tools, and nothing of it outside debug mode.
#include <algorithm>

#include "scene/level_editor_palette.h"
#include "scene/menu_floor.h"
#include "scene/menu_over.h"
#include "screen_harness.h"

namespace {

using Scene::LevelEditorPalette;

constexpr int kStripY = 580;
constexpr ArgbColour kYellow = 0xFFFFFF00u;
constexpr ArgbColour kRed = 0xFFFF0000u;

class LevelEditorScreenTest : public testsupport::ScreenTest {
protected:
    LevelEditorScreenTest()
    {
        // Level 7 takes the desert atlases.
        WriteAtlas("menu_over_desert",
            {{L"menu.png", 1024, 768}, {L"pump_on.png", 100, 80}, {L"wash_on.png", 120, 90}, {L"plot_on.png", 150, 75},
                {L"b_right.png", 70, 70}, {L"b_left.png", 70, 70}});
        WriteAtlas("menu_trees_desert", {{L"tree.png", 60, 90}});
        WriteAtlas("menu_level_desert", {{L"level.png", 1024, 768}, {L"grass.png", 64, 32}, {L"b_right.png", 70, 70}});
        GameData& data = Data();
        data.Level = 7;
        data.NewGame = true;
        data.AddPlaceType(1, "pump", 1, 100, 0);
        data.AddPlaceType(5, "wash", 9, 300, 0);
        data.AddFundamentType(1, "plot", 1);
        data.AddOverTexture(100, "tree");
        data.AddBodyTexture(1, "grass");
        GameConfig::Instance().debug = true;
    }
    ~LevelEditorScreenTest() override { GameConfig::Instance().debug = false; }

    // One frame of a screen as the manager runs it: the strip flag is cleared first.
    template <class Screen> void Frame(Screen& screen)
    {
        Data().MouseOverEditorStrip = false;
        screen.Update();
    }
    int Lines(ArgbColour colour) const
    {
        return static_cast<int>(std::count(render.lineColours.begin(), render.lineColours.end(), colour));
    }
};

TEST_F(LevelEditorScreenTest, APlaceIsChosenInTheStripAndBuiltOnThePlotUnderTheMouse)
{
    Scene::MenuOver over;
    over.SetActive(true);
    GameData& data = Data();
    data.CreateFundament(1, 100, 100, 1, -1);

    const Scene::EditorBox wash = LevelEditorPalette::CellBox(1, kStripY);
    MoveMouse(wash.Left + 10, wash.Top + 10);
    Click();
    Frame(over);
    EXPECT_EQ(data.EditorPlaceChoice, 1);
    EXPECT_TRUE(data.MouseOverEditorStrip);
    // The cell's image stretched into it; the chosen place then follows the mouse in the same frame.
    const auto cell = std::find_if(drawn.begin(), drawn.end(),
        [](const testsupport::DrawnSprite& s) { return s.name == L"wash_on.png" && s.width == 70; });
    ASSERT_NE(cell, drawn.end());
    EXPECT_EQ(cell->x, LevelEditorPalette::CellX(1));
    EXPECT_EQ(cell->y, kStripY + 5);
    EXPECT_EQ(LastDrawn(L"wash_on.png")->x, wash.Left + 10 - 120);
    EXPECT_EQ(data.Places.size(), 0u);
    ASSERT_NE(LastText(L"9"), nullptr);  // the entry's direction
    EXPECT_EQ(LastText(L"9")->x, LevelEditorPalette::CellX(1));
    EXPECT_EQ(Lines(0xFFFFFFFFu), 4);         // the hovered cell's frame
    EXPECT_EQ(DrawCount(L"b_right.png"), 0);  // two entries fit on the page

    MoveMouse(150, 130);
    Click();
    Frame(over);
    const testsupport::DrawnSprite* follower = LastDrawn(L"wash_on.png");
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->x, 30);
    EXPECT_EQ(follower->y, 10);
    ASSERT_EQ(data.Places.size(), 1u);
    EXPECT_EQ(data.Places[0].Type, 5);
    EXPECT_EQ(data.Places[0].X, 100);
    EXPECT_EQ(data.Fundaments[0].Value, 5);

    // Outside debug mode the view shows nothing of the editor.
    GameConfig::Instance().debug = false;
    drawn.clear();
    Click();
    Frame(over);
    EXPECT_EQ(DrawCount(L"wash_on.png"), 0);
    EXPECT_EQ(data.Places.size(), 1u);
}

TEST_F(LevelEditorScreenTest, ObjectsAreOutlinedAndNudgedAndOverlaysMarkTheirStrip)
{
    Scene::MenuOver over;
    over.SetActive(true);
    GameData& data = Data();
    data.EditorMode = 2;
    data.CreatePlace(100, 300, 300, 0, 0);
    data.CreatePlace(100, 500, 300, 0, 0);
    MoveMouse(310, 310);
    data.KeyUp = true;
    Frame(over);
    EXPECT_EQ(Lines(kYellow), 4);
    EXPECT_EQ(Lines(kRed), 4);
    EXPECT_EQ(data.Places[0].Y, 299);
    const testsupport::DrawnSprite* cell = LastDrawn(L"tree.png");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->x, LevelEditorPalette::CellX(0));

    data.EditorMode = 4;
    Frame(over);
    const auto* mark = LastText(L"OVER OVER OVER OVER");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->y, kStripY - 60);
}

TEST_F(LevelEditorScreenTest, TheFloorPaletteLaysTheChosenTileCentredOnTheMouse)
{
    Scene::MenuFloor floor;
    floor.SetActive(true);
    GameData& data = Data();
    data.EditorMode = 1;
    const Scene::EditorBox grass = LevelEditorPalette::CellBox(0, kStripY);
    MoveMouse(grass.Left, grass.Bottom);
    Click();
    data.MouseOverEditorStrip = false;
    floor.UpdateObjectPlacement();
    EXPECT_EQ(data.EditorTileChoice, 0);
    ASSERT_NE(LastDrawn(L"grass.png"), nullptr);

    MoveMouse(400, 300);
    Click();
    Frame(floor);
    const testsupport::DrawnSprite* follower = LastDrawn(L"grass.png");
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->x, 368);
    EXPECT_EQ(follower->y, 284);
    ASSERT_EQ(data.Boden.size(), 1u);
    EXPECT_EQ(data.Boden[0].X, 368);

    // With no choice the laid tile is picked and outlined; other modes leave the floor alone.
    data.EditorTileChoice = -1;
    render.lineColours.clear();
    Frame(floor);
    EXPECT_EQ(Lines(kYellow), 4);
    data.EditorMode = 0;
    render.lineColours.clear();
    Frame(floor);
    floor.UpdateObjectPlacement();
    EXPECT_TRUE(render.lineColours.empty());
}

}  // namespace
