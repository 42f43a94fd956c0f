// The build panel's place panel: the rows a place offers, buying upgrades and what each special id does,
// greyed rows, asking for a repair, and demolition with its confirmation.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "build_panel_fixture.h"

namespace {

using testsupport::BuildPanelTest;

// Fixture for the place panel: it starts at Modus 2, level 5 with the screens open. Each test then
// builds a kind-6 place on a plot, through OpenPetrolPlace or its own calls, and drives the panel
// with Frame hovers and clicks.
class PlacePanelTest : public BuildPanelTest {
protected:
    PlacePanelTest()
    {
        // Modus 2 and level 5 are the same pair the tests below pass to RunLevelScript.
        Data().Modus = 2;
        Data().Level = 5;
        OpenScreens();
    }
    // A petrol place on its plot with the upgrades given as (id, price) for kind 6, opened in the panel.
    int OpenPetrolPlace(const std::vector<std::pair<int, int>>& upgrades)
    {
        Data().AddPlaceType(6, "pump_01", 1, 300, 0);
        for (const auto& [id, price] : upgrades)
            Data().AddUpgrade(6, 1, id, price, 0, 0);
        // The plot at (268, 492) gives the place the point (368, 552) that the staff test measures
        // from and that GetX reports to the demolition script.
        const int place = AddPlaceOnPlot(6, 268, 492, 1);
        OpenPlacePanel(place);
        return place;
    }
    // These are the upgrade ids the panel laid out, in row order; only the first RowCount entries
    // of RowUpgrade are counted.
    std::vector<int> Rows() const { return {build.RowUpgrade.begin(), build.RowUpgrade.begin() + build.RowCount}; }
    // A click on the confirmation's yes / no button.
    void ConfirmYes() { Frame(kDualX + 60, kDualY + kDualHeight - 30, true); }
    // Both buttons sit 30 pixels above the dialog's bottom edge: yes 60 in from its left, no 190
    // in from its right.
    void ConfirmNo() { Frame(kDualX + kDualWidth - 190, kDualY + kDualHeight - 30, true); }
};

// Kind 6 is given ids 0, 16, 7, 17 and 19 in that order, yet the expected rows come by ascending
// id. Id 16 shows only on a broken place and then alone, an installed id drops out, floor variant
// 2 drops 17, and kind 8's id 1 never shows.
TEST_F(PlacePanelTest, RowsAreTheKindsUpgradesNotYetInstalled)
{
    struct Case {
        const char* what;
        bool broken;
        int floorVariant;
        std::vector<int> installed;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"working place", false, 1, {}, {0, 7, 17, 19}},
        {"installed one", false, 1, {7}, {0, 17, 19}},
        {"new floor laid", false, 2, {}, {0, 7, 19}},
        {"broken place: only the repair", true, 1, {}, {16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from fresh game data so the upgrades and places of the one before do
        // not pile up.
        ResetGameData();
        Data().AddUpgrade(8, 1, 1, 10, 0, 0);  // another kind's
        const int place = OpenPetrolPlace({{0, 10}, {16, 0}, {7, 10}, {17, 10}, {19, 10}});
        // Property 2 is also what the repair test uses for a broken place; 1 is a working one.
        Data().Places[place].Property = c.broken ? 2 : 1;
        // Floor variant 2 is what buying id 17 sets, so a floor already laid is no longer offered.
        Data().BodenType = c.floorVariant;
        for (int id : c.installed)
            Data().AddPlaceUpgrade(place, id);
        Frame(0, 0);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(Data().BuildSelection, 0);
    }
}

TEST_F(PlacePanelTest, TheRowStoreKeepsTheFirstTen)
{
    std::vector<std::pair<int, int>> upgrades;
    for (int id = 20; id < 32; ++id)
        upgrades.emplace_back(id, 1);
    OpenPetrolPlace(upgrades);
    Frame(0, 0);
    EXPECT_EQ(build.RowCount, 10);
    EXPECT_EQ(build.RowUpgrade[9], 29);
}

// Each case buys one upgrade priced 120 with 500 money on a fresh place and checks what that id
// changes. Ids 0, 1 and 13 set staff levels 4, 2 and 1, id 7 sets MatchingOnly, 17 changes the
// floor and 18 fills the reservoirs of kinds 6 to 10.
TEST_F(PlacePanelTest, BuyingAnUpgradeInstallsItPaysAndClosesThePanel)
{
    ASSERT_TRUE(RunLevelScript("function on_init() end\n"
                               "function ok_build() if Story:ChangeBoden() then Story:SaveCounter(1, 1) end end\n",
        2, 5));
    struct Case {
        int id;
        // A plain function pointer takes only captureless lambdas, so the checks reach the game
        // state through Data() and get the bought place as their argument.
        void (*check)(const PlaceRecord& place);
    };
    const Case cases[] = {
        {0, [](const PlaceRecord& p) { EXPECT_EQ(p.Personal, 4); }},
        {1, [](const PlaceRecord& p) { EXPECT_EQ(p.Personal, 2); }},
        {7, [](const PlaceRecord& p) { EXPECT_EQ(p.MatchingOnly, 1); }},
        {17,
            [](const PlaceRecord&) {
                EXPECT_EQ(Data().BodenType, 2);
                // No floor change is left pending once the purchase is over.
                EXPECT_FALSE(Data().BodenChanged);
                EXPECT_EQ(Data().SaveCounter[1], 1);  // the script saw the floor change
            }},
        {18,
            [](const PlaceRecord&) {
                for (int kind = 6; kind <= 10; ++kind)
                    EXPECT_EQ(Data().Reservoar[static_cast<std::size_t>(kind)], 5000);
                // Kind 11 stays empty: the fill covers kinds 6 to 10 only.
                EXPECT_EQ(Data().Reservoar[11], 0);
            }},
        {13, [](const PlaceRecord& p) { EXPECT_EQ(p.Personal, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Only what a case adds or checks is reset, so every case starts with one place, one
        // upgrade, 500 money and floor 1.
        Data().Places.clear();
        Data().Fundaments.clear();
        Data().Upgrades.clear();
        Data().SaveCounter[1] = 0;
        Data().BodenType = 1;
        Data().Money = 500;
        const int place = OpenPetrolPlace({{c.id, 120}});
        // With a single upgrade, the first cell is the one bought.
        Frame(RowX(0) + 50, kRowY + 50, true);
        ASSERT_EQ(Data().Places.size(), 1u);
        EXPECT_TRUE(Data().PlaceHasUpgrade(place, c.id));
        // 500 - 120 = 380.
        EXPECT_EQ(Data().Money, 380);
        EXPECT_EQ(Data().CurrentUpgrade, c.id);
        EXPECT_FALSE(Data().ShowBuild);
        EXPECT_FALSE(Data().PlacePanelOpen);
        EXPECT_FALSE(Data().IsPaused());
        c.check(Data().Places[static_cast<std::size_t>(place)]);
    }
}

// Stack 1 is far off, and stacks 2 and 3 are both 100 away. The earlier of the tied pair receives
// staff level 4, and the others keep the 1 they were added with.
TEST_F(PlacePanelTest, StaffUpgradesGoToTheNearestQueueCar)
{
    // The place's point is (x + 100, y + 60) = (368, 552); the second and third slots are equally near.
    Data().AddStack(1, 0, 0, 1);
    Data().AddStack(2, 368, 652, 1);
    Data().AddStack(3, 468, 552, 1);
    Data().Money = 500;
    OpenPetrolPlace({{0, 100}});
    Frame(RowX(0) + 50, kRowY + 50, true);
    EXPECT_EQ(Data().Stacks[0].Staff, 1);
    EXPECT_EQ(Data().Stacks[1].Staff, 4);
    EXPECT_EQ(Data().Stacks[2].Staff, 1);
}

TEST_F(PlacePanelTest, ARowIsBoughtExactlyWhenItsPictureIsInColour)
{
    // The money covers the price; the player owns items of kind 2 only.
    Data().AddBonus(2, "star", 0, 0);
    Data().AddMyBonus(2, 1);
    Data().AddPlaceType(6, "pump_01", 1, 300, 0);
    Data().AddUpgrade(6, 1, 13, 50, 1, 0);
    Data().AddUpgrade(6, 1, 7, 50, 0, 1);
    Data().Money = 100;
    Data().CssColour[11] = {255, 60, 60};  // "PriceText"
    OpenPlacePanel(AddPlaceOnPlot(6, 268, 492, 1));
    Frame(0, 0);
    // Id 13, whose kind-1 cost the player cannot meet, draws 10lux.png.png rather than
    // 0lux.png.png, while id 7 draws 0control.png in the second cell.
    EXPECT_EQ(LastDrawn(L"10lux.png.png")->x, RowX(0));
    EXPECT_EQ(LastDrawn(L"0control.png")->x, RowX(1));
    EXPECT_EQ(LastDrawn(L"0lux.png.png"), nullptr);

    // A click on the row that cannot be paid buys nothing: the panel stays open and the money
    // stays at 100.
    Frame(RowX(0) + 50, kRowY + 50, true);
    EXPECT_TRUE(Data().PlacePanelOpen);
    EXPECT_EQ(Data().Money, 100);
    // The row under the mouse shows its name and prices: the kind-1 price in red, it is not covered.
    ASSERT_NE(TextOnLine(V(145 + 13), kPanelY + 20), nullptr);
    ASSERT_NE(TextOnLine(L"1", kPanelY + 111), nullptr);
    // CssColour[11] = (255, 60, 60) gives 0xFF3C3C in the low three bytes.
    EXPECT_EQ(TextOnLine(L"1", kPanelY + 111)->colour & 0xFFFFFFu, 0xFF3C3Cu);
    // The money price of 50 is covered by 100 and stays opaque white.
    EXPECT_EQ(TextOnLine(L"50", kPanelY + 91)->colour, 0xFFFFFFFFu);

    // Id 7 costs 50 money and the one kind-2 item the player owns: 100 becomes 50 and the item
    // count 0.
    Frame(RowX(1) + 50, kRowY + 50, true);
    EXPECT_EQ(Data().Money, 50);
    EXPECT_EQ(Data().MyBonusCount(2), 0);
    EXPECT_TRUE(Data().PlaceHasUpgrade(0, 7));
}

// Cell 2 still counts at x 720, and x 724 lies in the gap before cell 3. Cell 3 takes x 725
// through 825 inclusive, and 826 is past it.
TEST_F(PlacePanelTest, CellsReactWhereTheyAreDrawn)
{
    std::vector<std::pair<int, int>> upgrades;
    for (int id = 20; id < 24; ++id)
        upgrades.emplace_back(id, 1);
    OpenPetrolPlace(upgrades);
    for (const auto& [x, hovered] :
        std::vector<std::pair<int, int>> {{720, 2}, {724, -1}, {725, 3}, {825, 3}, {826, -1}}) {
        SCOPED_TRACE(x);
        Frame(x, kRowY + 50);
        EXPECT_EQ(build.HoveredEntry, hovered);
    }
}

// The repair click pays nothing and installs nothing: it raises the 'need remont' flag, queues one
// speech and closes the build screen. The script's on_story_flag does the repair only when the
// flag event is delivered.
TEST_F(PlacePanelTest, ABrokenPlaceIsRepairedByTheScriptOnTheFlagAndCostsNothingHere)
{
    ASSERT_TRUE(RunLevelScript("function on_init() end\n"
                               "function on_story_flag()\n"
                               "  if Story:LastFlag() == 'need remont' then\n"
                               "    local i = Story:GetPlaceForRepaire()\n"
                               "    Story:SetPlaceProperty(i, 1)\n"
                               "    Story:SetStatePlace(i, 0)\n"
                               "    Story:RemoveFlag('need remont')\n"
                               "  end\n"
                               "end\n",
        2, 5));
    const int place = OpenPetrolPlace({{16, 80}, {0, 10}});
    // Property 2 makes the place broken, so upgrade 16, priced at 80, is the only row offered.
    Data().Places[static_cast<std::size_t>(place)].Property = 2;
    Data().Places[static_cast<std::size_t>(place)].State = 2;
    Data().Money = 100;
    Frame(0, 0);
    EXPECT_EQ(Rows(), std::vector<int> {16});
    Frame(RowX(0) + 50, kRowY + 50, true);
    EXPECT_TRUE(Story::Instance().FlagPresent("need remont"));
    EXPECT_EQ(Data().Money, 100);
    EXPECT_FALSE(Data().PlaceHasUpgrade(place, 16));
    EXPECT_FALSE(Data().ShowBuild);
    EXPECT_EQ(Data().SpeechQueue.size(), 1u);

    Story::Instance().DeliverFlagEvent();
    EXPECT_FALSE(Data().Places[static_cast<std::size_t>(place)].IsBroken());
    EXPECT_FALSE(Story::Instance().FlagPresent("need remont"));
    // Working again, the place offers what a working place has.
    OpenPlacePanel(place);
    Frame(0, 0);
    // Once repaired, the place offers id 0 again and no longer 16.
    EXPECT_EQ(Rows(), std::vector<int> {0});
}

// Id 19 asks for confirmation first, and No leaves the place standing. Yes charges the 30 and
// calls ok_demolish while the place is still counted. It then removes the place, sets its plot's
// value to -1 and clears the selection.
TEST_F(PlacePanelTest, DemolitionWaitsForYesThenFreesThePlotAfterTellingTheScript)
{
    ASSERT_TRUE(RunLevelScript("function on_init() end\n"
                               "function ok_demolish()\n"
                               "  Story:SaveCounter(1, Story:GetPlaceCounter(6))\n"
                               "  Story:SaveCounter(2, Story:GetX())\n"
                               "  Story:SaveCounter(3, Story:GetWorkingPlace())\n"
                               "end\n",
        2, 5));
    Data().Money = 100;
    OpenPetrolPlace({{19, 30}, {0, 10}});
    Frame(RowX(0) + 50, kRowY + 50, true);
    EXPECT_TRUE(Data().ConfirmDialogOpen);
    EXPECT_EQ(Data().Money, 100);
    // While it is open the cells react to nothing.
    Frame(RowX(1) + 50, kRowY + 50, true);
    EXPECT_FALSE(Data().PlaceHasUpgrade(0, 0));
    // The top byte of the colour is the alpha, 185 here.
    EXPECT_EQ(LastDrawn(L"menue_dual.png")->colour >> 24, 185u);
    ASSERT_NE(LastText(V(240)), nullptr);
    // The help pointer sits 78 in from the dialog's left and 145 above its bottom.
    EXPECT_EQ(Data().HelpPointerX, kDualX + 78);
    EXPECT_EQ(Data().HelpPointerY, kDualY + kDualHeight - 145);

    ConfirmNo();
    EXPECT_FALSE(Data().ConfirmDialogOpen);
    EXPECT_FALSE(Data().ShowBuild);
    EXPECT_EQ(Data().Places.size(), 1u);

    OpenPlacePanel(0);
    Frame(RowX(0) + 50, kRowY + 50, true);
    ConfirmYes();
    EXPECT_FALSE(Data().ConfirmDialogOpen);
    EXPECT_TRUE(Data().Places.empty());
    EXPECT_EQ(Data().Fundaments[0].Value, -1);
    // 100 - 30 for id 19.
    EXPECT_EQ(Data().Money, 70);
    EXPECT_EQ(Data().SaveCounter[1], 1);  // the place still stood when the script heard of it
    EXPECT_EQ(Data().SaveCounter[2], 368);
    // GetWorkingPlace gives 6, the kind of the place, not its index 0.
    EXPECT_EQ(Data().SaveCounter[3], 6);
    EXPECT_EQ(Data().SelectedPlace, -1);
    EXPECT_FALSE(Data().ShowBuild);
    EXPECT_FALSE(Data().PlacePanelOpen);
    EXPECT_FALSE(Data().IsPaused());
}

// The script adds a kind-2 place at y 20 during ok_demolish, which sorts in front of the petrol
// place. The petrol place is still the one removed, and its plot is freed.
TEST_F(PlacePanelTest, DemolitionRemovesTheChosenPlaceWhenTheScriptBuildsInFrontOfIt)
{
    ASSERT_TRUE(RunLevelScript("function on_init() end\n"
                               "function ok_demolish() Story:CreatePlace(2, 10, 20, 1, 1) end\n",
        2, 5));
    Data().Money = 100;
    OpenPetrolPlace({{19, 30}});
    Frame(RowX(0) + 50, kRowY + 50, true);
    ConfirmYes();
    ASSERT_EQ(Data().Places.size(), 1u);
    EXPECT_EQ(Data().Places[0].Type, 2);
    EXPECT_EQ(Data().Fundaments[0].Value, -1);
}

// The heading 'pumps petrol' sits at panel top + 20. The first installed name follows at + 50 (15
// + 11 + 24), and each further one 17 lower (11 + 6).
TEST_F(PlacePanelTest, DescriptionListsTheInstalledUpgrades)
{
    const int place = OpenPetrolPlace({{19, 30}});
    Data().AddPlaceUpgrade(place, 0);
    Data().AddPlaceUpgrade(place, 7);
    Frame(0, 0);
    ASSERT_NE(LastText(L"pumps petrol"), nullptr);
    EXPECT_EQ(LastText(L"pumps petrol")->y, kPanelY + 20);
    ASSERT_NE(LastText(V(145)), nullptr);
    EXPECT_EQ(LastText(V(145))->y, kPanelY + 15 + 11 + 24);
    EXPECT_EQ(LastText(V(152))->y, kPanelY + 15 + 11 + 24 + 11 + 6);
    EXPECT_NE(TextOnLine(V(54), kPanelY), nullptr);
}

TEST_F(PlacePanelTest, HelpScreenCellsUseTheirOwnPicturesAndNameTheUpgradeUnderTheMouse)
{
    MoveMouse(0, 0);
    // Both cells draw the menue_baufeld_x.png frame; only id 12 adds its own picture, 0carbon.png.
    build.DrawUpgradeCell(12, 100, 200, 500, 300);
    build.DrawUpgradeCell(5, 100, 200, 500, 300);
    EXPECT_NE(LastDrawn(L"0carbon.png"), nullptr);
    EXPECT_EQ(DrawCount(L"menue_baufeld_x.png"), 2);
    EXPECT_EQ(drawn.size(), 3u);  // id 5 has no picture
    EXPECT_EQ(LastText(V(145 + 12)), nullptr);
    // With the mouse at (198, 281) the name of id 12 appears, drawn at (500, 330) with a
    // 0xFF131313 shadow.
    MoveMouse(198, 281);
    build.DrawUpgradeCell(12, 100, 200, 500, 300);
    ASSERT_NE(LastText(V(145 + 12)), nullptr);
    EXPECT_EQ(LastText(V(145 + 12))->x, 500);
    EXPECT_EQ(LastText(V(145 + 12))->y, 330);
    EXPECT_EQ(LastText(V(145 + 12))->shadowColour, 0xFF131313u);
}

}  // namespace
