// The build panel's catalogue: what a plot offers in either campaign, grey entries and the hint line,
// paging, and building a place on a free plot with its price, bonus items and "ok_build".
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "build_panel_fixture.h"

namespace {

using testsupport::BuildPanelTest;

// Runs the build panel fixture in the mission campaign (Modus 2) on level 5, where the cases below
// show that any kind may be offered; OpenScreens turns on both the build panel and the HUD before
// any test opens a catalogue.
class BuildCatalogueTest : public BuildPanelTest {
protected:
    BuildCatalogueTest()
    {
        Data().Modus = 2;
        Data().Level = 5;
        OpenScreens();
    }
    // The ids the catalogue lists after it was built for the plot.
    std::vector<int> OfferedIds(int plot)
    {
        // Opens the catalogue on the plot, then runs one frame with the mouse in the corner so the
        // panel builds its entry list. Entries holds indexes into PlaceTypes, so each is mapped
        // back to its type's Id. A panel that closed itself yields an empty list.
        OpenCatalogue(plot);
        Frame(0, 0);
        std::vector<int> ids;
        if (Data().ShowBuild) {
            for (int index : build.Entries)
                ids.push_back(Data().PlaceTypes[static_cast<std::size_t>(index)].Id);
        }
        return ids;
    }
};

TEST_F(BuildCatalogueTest, BuildingOnAFreePlotPaysFillsTheStockAndTellsTheScript)
{
    // The script's ok_build stores the built kind, GetX and the money in counters 1 to 3, so the
    // test can check what the script saw and when.
    ASSERT_TRUE(RunLevelScript("function on_init() end\n"
                               "function ok_build()\n"
                               "  Story:SaveCounter(1, Story:GetWorkingPlace())\n"
                               "  Story:SaveCounter(2, Story:GetX())\n"
                               "  Story:SaveCounter(3, Story:GetMoney())\n"
                               "end\n",
        2, 5));
    Data().AddPlaceType(2, "wash_01", 1, 200, 0);
    Data().AddPlaceType(6, "pump_01", 1, 300, 0);
    Data().SetPlaceTypeAutoOffset(6, 40, 30, 1);
    Data().Price[6] = 12;
    Data().Reservoar[6] = 100;
    Data().Resource[6] = 3;
    Data().Money = 1000;
    // Direction 1 matches the direction both place types were added with, so both are offered.
    const int plot = AddPlot(268, 492, 1);
    OpenCatalogue(plot);
    Frame(0, 0);
    ASSERT_EQ(build.EntryCount, 2);
    EXPECT_EQ(DrawCount(L"wash_99.png"), 1);
    EXPECT_EQ(DrawCount(L"pump_99.png"), 1);
    // Entries follow the order the types were added: wash (kind 2) in cell 0, pump (kind 6) in
    // cell 1.
    EXPECT_EQ(Data().PlaceDescription, L"washes cars");  // the first entry's until one is hovered

    // A click on cell 1 builds the pump.
    Frame(CellX(1) + 10, kCellY + 10, true);
    ASSERT_EQ(Data().Places.size(), 1u);
    const PlaceRecord& place = Data().Places[0];
    EXPECT_EQ(place.Type, 6);
    EXPECT_EQ(place.X, 268);
    EXPECT_EQ(place.Y, 492);
    EXPECT_EQ(place.Texture, "pump_01");
    EXPECT_EQ(place.Value, 300);
    EXPECT_EQ(place.Price, 12);
    EXPECT_EQ(place.ServiceDX, 40);
    EXPECT_EQ(place.Alpha, 5);
    // The plot's Value now holds the kind built on it.
    EXPECT_EQ(Data().Fundaments[0].Value, 6);
    EXPECT_EQ(Data().SelectedPlace, 0);
    // The money is 1000 minus the type's value of 300, which gives 700.
    EXPECT_EQ(Data().Money, 700);
    // The stock is filled up to the Reservoar of 100, replacing the 3 set above.
    EXPECT_EQ(Data().Resource[6], 100);
    // The script hears of it after the payment, with the place's kind and its x + 100.
    EXPECT_EQ(Data().SaveCounter[1], 6);
    // The place's x of 268 plus 100 gives 368.
    EXPECT_EQ(Data().SaveCounter[2], 368);
    EXPECT_EQ(Data().SaveCounter[3], 700);
    EXPECT_FALSE(Data().ShowBuild);
    EXPECT_FALSE(Data().BuildListOpen);
    EXPECT_FALSE(Data().BuildMode);
    EXPECT_FALSE(Data().IsPaused());
    EXPECT_EQ(Data().PlaceDescription, L"pumps petrol");
}

TEST_F(BuildCatalogueTest, DescriptionIsReadOnlyWhenTheKindShownChanges)
{
    Data().AddPlaceType(6, "pump_01", 1, 300, 0);
    Data().AddPlaceType(8, "diesel_01", 1, 300, 0);
    Data().Money = 1000;
    OpenCatalogue(AddPlot(268, 492, 1));
    Frame(0, 0);
    EXPECT_EQ(Data().PlaceDescription, L"pumps petrol");
    // The table on disk changes after kind 6's text was read. Hovering cell 0 keeps kind 6 shown,
    // so the old text stays. Moving to kind 8 and back forces both rows to be read again.
    WriteDescriptions(L"6;rewritten\r\n8;diesel now\r\n");
    Frame(0, 0);
    Frame(CellX(0) + 5, kCellY + 5);
    EXPECT_EQ(Data().PlaceDescription, L"pumps petrol");
    Frame(CellX(1) + 5, kCellY + 5);
    EXPECT_EQ(Data().PlaceDescription, L"diesel now");
    Frame(CellX(0) + 5, kCellY + 5);
    EXPECT_EQ(Data().PlaceDescription, L"rewritten");
}

TEST_F(BuildCatalogueTest, OfferedTypesFollowTheCampaignsRules)
{
    struct Case {
        const char* what;
        int modus;
        int level;
        std::vector<int> allowed;  // SetNumberForBuild
        int existing;              // working places of the type already built
        int id;
        bool offered;
    };
    // In the carrier campaign a kind must be allowed by SetNumberForBuild, and usually one built
    // place of it is the limit. Levels 3 and 9 allow a second diesel (kind 8). Level 15 allows a
    // second bio (kind 10) and offers bio only. Kinds 1, 24 and negatives are never offered.
    const Case cases[] = {
        {"mission: any type", 2, 5, {}, 3, 6, true},
        {"carrier: not allowed", 1, 4, {7}, 0, 6, false},
        {"carrier: allowed, none yet", 1, 4, {6}, 0, 6, true},
        {"carrier: allowed, one exists", 1, 4, {6}, 1, 6, false},
        {"carrier 3: second diesel", 1, 3, {8}, 1, 8, true},
        {"carrier 3: third diesel", 1, 3, {8}, 2, 8, false},
        {"carrier 9: second diesel", 1, 9, {8}, 1, 8, true},
        {"carrier 4: second diesel", 1, 4, {8}, 1, 8, false},
        {"carrier 15: second bio", 1, 15, {10}, 1, 10, true},
        {"carrier 15: third bio", 1, 15, {10}, 2, 10, false},
        {"carrier 15: nothing but bio", 1, 15, {6}, 0, 6, false},
        {"office", 2, 5, {}, 0, 1, false},
        {"kind 24", 2, 5, {}, 0, 24, false},
        {"negative kind", 2, 5, {}, 0, -3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from fresh game data, so places built by one case do not count against
        // the next.
        ResetGameData();
        Data().Modus = c.modus;
        Data().Level = c.level;
        for (int id : c.allowed)
            Story::Instance().SetNumberForBuild(id);
        for (int i = 0; i < c.existing; ++i)
            AddPlaceOnPlot(c.id, 100 * i, 100, 1);
        Data().AddPlaceType(c.id, "pump_01", 1, 300, 0);
        const std::vector<int> ids = OfferedIds(AddPlot(268, 492, 1));
        // Offering means the list holds exactly this one id.
        EXPECT_EQ(ids == std::vector<int> {c.id}, c.offered);
    }
}

TEST_F(BuildCatalogueTest, NothingOfferedForThePlotClosesThePanel)
{
    // A price of 0 and another direction are never offered; a catalogue without the plot's direction is
    // an empty list.
    Data().AddPlaceType(6, "pump_01", 3, 300, 0);
    // Kind 6 faces direction 3 against the plot's 1, and kind 7 costs 0, so neither qualifies.
    Data().AddPlaceType(7, "gas_01", 1, 0, 0);
    EXPECT_TRUE(OfferedIds(AddPlot(268, 492, 1)).empty());
    EXPECT_FALSE(Data().ShowBuild);
    EXPECT_FALSE(Data().BuildListOpen);
    EXPECT_FALSE(Data().IsPaused());
    // No text field is drawn once the panel has closed itself.
    EXPECT_EQ(DrawCount(L"menue_textfeld.png"), 0);
}

TEST_F(BuildCatalogueTest, GreyEntriesCannotBeBuiltAndTheHintSaysWhy)
{
    struct Case {
        const char* what;
        int money;
        int bonus1;  // bonus price of kind 1; the player owns one item of kind 2 only
        const wchar_t* idle;
        const wchar_t* hovered;
        int hint;
        bool builds;
    };
    // Hint entries: 167 when everything is covered, 19 when money is short, and 224 when bonus
    // items are short. 224 wins when both are short.
    const Case cases[] = {
        {"covered", 500, 0, L"pump_99.png", L"pump_99.png", 167, true},
        {"money short", 299, 0, L"pump_99_bw.png", L"pump_99_bw.png", 19, false},
        // The picture under the mouse looks at the money only.
        {"bonus short", 500, 1, L"pump_99_bw.png", L"pump_99.png", 224, false},
        {"money and bonus short", 299, 1, L"pump_99_bw.png", L"pump_99_bw.png", 224, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameData();
        Data().Modus = 2;
        Data().AddBonus(2, "star", 0, 0);
        Data().AddMyBonus(2, 1);
        Data().AddPlaceType(6, "pump_01", 1, 300, 0);
        Story::Instance().AddBonusPlace(6, c.bonus1, 0);
        Data().Money = c.money;
        // Reopening resets the blink, so each case starts with the hint line hidden.
        ReopenBuild();
        OpenCatalogue(AddPlot(268, 492, 1));
        Frame(0, 0);
        EXPECT_NE(LastDrawn(c.idle), nullptr);
        // Idle: no hint line.
        EXPECT_EQ(TextOnLine(V(54), kPanelY + 28), nullptr);
        Step(400);  // the hint blinks on
        Frame(CellX(0) + 5, kCellY + 5);
        EXPECT_NE(LastDrawn(c.hovered), nullptr);
        ASSERT_NE(TextOnLine(V(54), kPanelY + 28), nullptr);
        const auto* hint = TextOnLine(V(c.hint), kPanelY + 28);
        ASSERT_NE(hint, nullptr);
        // The label "v54" is three characters wide; the hint starts 10 px to its right.
        EXPECT_EQ(hint->x, 465 + 3 * kFont2Advance + 10);
        // The hint is white when the entry can be built and yellow when it cannot.
        EXPECT_EQ(hint->colour, c.builds ? 0xFFFFFFFFu : 0xFFFFFF00u);
        Frame(CellX(0) + 5, kCellY + 5, true);
        EXPECT_EQ(Data().Places.size(), c.builds ? 1u : 0u);
        EXPECT_EQ(Data().Money, c.builds ? c.money - 300 : c.money);
    }
}

TEST_F(BuildCatalogueTest, BonusPricesArePaidInItemsAndAZeroBonusPriceIsCovered)
{
    Data().AddBonus(1, "coin", 0, 0);
    Data().AddBonus(2, "star", 0, 0);
    for (int i = 0; i < 3; ++i)
        Data().AddMyBonus(1, 1);
    Data().AddMyBonus(2, 1);
    Data().AddPlaceType(6, "pump_01", 1, 300, 0);
    // Kind 6 also costs two items of bonus kind 1 and none of kind 2.
    Story::Instance().AddBonusPlace(6, 2, 0);
    // Exactly the money price, so the money drops to 0.
    Data().Money = 300;
    OpenCatalogue(AddPlot(268, 492, 1));
    Frame(CellX(0) + 5, kCellY + 5);
    // The details show both the money price and the kind-1 price, in white while they are covered.
    ASSERT_NE(LastText(L"2"), nullptr);
    EXPECT_EQ(LastText(L"2")->colour, 0xFFFFFFFFu);
    EXPECT_EQ(LastText(V(238)), nullptr);
    Frame(CellX(0) + 5, kCellY + 5, true);
    ASSERT_EQ(Data().Places.size(), 1u);
    EXPECT_EQ(Data().Money, 0);
    // The three kind-1 items drop by the price of two, leaving one; the zero kind-2 price takes
    // nothing.
    EXPECT_EQ(Data().MyBonusCount(1), 1);
    EXPECT_EQ(Data().MyBonusCount(2), 1);
}

TEST_F(BuildCatalogueTest, SevenTypesPageByFive)
{
    const char* textures[] = {"pump_01", "wash_01", "shop_01", "tyre_01", "gas_01", "diesel_01", "bio_01"};
    // Seven types with five cells per page: page one shows types 0 to 4, and page two shows diesel
    // and bio.
    for (int i = 0; i < 7; ++i)
        Data().AddPlaceType(2 + i, textures[i], 1, 100, 0);
    Data().Money = 1000;
    OpenCatalogue(AddPlot(268, 492, 1));
    Frame(0, 0);
    EXPECT_EQ(DrawCount(L"menue_baufeld_x.png"), 5);
    EXPECT_EQ(DrawCount(L"arrow_right.png"), 1);
    EXPECT_EQ(DrawCount(L"arrow_left.png"), 0);
    EXPECT_EQ(DrawCount(L"diesel_99.png"), 0);

    // The right arrow sits at x 960; the page start moves by five.
    Frame(960, kCellY + 10, true);
    EXPECT_EQ(build.PageStart, 5);
    EXPECT_TRUE(Data().Places.empty());  // the arrow took the click
    Frame(0, 0);
    EXPECT_EQ(DrawCount(L"menue_baufeld_x.png"), 2);
    // Diesel, the sixth type, sits in the first cell of page two at 460, and bio in the next at
    // 556.
    EXPECT_EQ(LastDrawn(L"diesel_99.png")->x, CellX(0));
    EXPECT_EQ(LastDrawn(L"bio_99.png")->x, CellX(1));
    EXPECT_EQ(DrawCount(L"arrow_left.png"), 1);
    EXPECT_EQ(DrawCount(L"arrow_right.png"), 0);

    // The left arrow at x 400 goes back to the first page.
    Frame(400, kCellY + 10, true);
    EXPECT_EQ(build.PageStart, 0);
}

TEST_F(BuildCatalogueTest, HugeAndNegativePricesNeverWrapTheMoney)
{
    // A negative price is offered but never buildable; a huge one is simply unaffordable.
    Data().AddPlaceType(6, "pump_01", 1, -50, 0);
    // Money of INT_MAX - 1 against a price of -50 or INT_MAX. Neither click may build, and the
    // money stays unchanged, so no addition or subtraction overflows.
    Data().AddPlaceType(7, "gas_01", 1, INT_MAX, 0);
    Data().Money = INT_MAX - 1;
    OpenCatalogue(AddPlot(268, 492, 1));
    Frame(CellX(0) + 5, kCellY + 5, true);
    Step(400);
    Frame(CellX(1) + 5, kCellY + 5, true);
    EXPECT_TRUE(Data().Places.empty());
    EXPECT_EQ(Data().Money, INT_MAX - 1);
    // The money-short hint (19) is shown for the unaffordable entry.
    EXPECT_NE(LastText(V(19)), nullptr);
}

TEST_F(BuildCatalogueTest, HebrewHintStandsLeftOfTheName)
{
    GameConfig::Instance().language = L"heb";
    Data().AddPlaceType(6, "pump_01", 1, 300, 0);
    Data().Money = 1000;
    OpenCatalogue(AddPlot(268, 492, 1));
    Step(400);
    Frame(CellX(0) + 5, kCellY + 5);
    ASSERT_NE(LastText(V(167)), nullptr);
    // In Hebrew the four-character hint "v167" starts at 465, and the label stands 5 px past its
    // end, at 470 plus four advances.
    EXPECT_EQ(LastText(V(167))->x, 465);
    ASSERT_NE(TextOnLine(V(54), kPanelY + 28), nullptr);
    EXPECT_EQ(TextOnLine(V(54), kPanelY + 28)->x, 4 * kFont2Advance + 470);
    // Restored so later tests read the English tables.
    GameConfig::Instance().language = L"eng";
}

}  // namespace
