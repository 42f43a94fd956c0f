#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "model/game_data.h"

namespace {

// A station of four places at y 100..400 (indices 0..3) with a car standing at place 3 and another at
// place 1; the player hovers place 3 and has place 2 selected; the last service result was at a place of
// kind 6 (the field holds a kind, not an index, so the list's order never touches it).
class PlaceListTest : public ::testing::Test {
protected:
    PlaceListTest()
    {
        for (int i = 0; i < 4; ++i)
            data->CreatePlace(150 + i, 10 * i, 100 * (i + 1), 0, 0);
        AddCar(7, 3);
        AddCar(8, 1);
        data->HoverPlace = 3;
        data->SelectedPlace = 2;
        data->WorkingPlace = 6;
    }

    void AddCar(int carType, int place)
    {
        data->MouseAuto = carType;
        ASSERT_TRUE(data->AddAutoToPlace(place));
        data->MouseAuto = -1;
    }

    // The type of the place each station car stands at.
    std::vector<int> CarPlaceTypes() const
    {
        std::vector<int> types;
        for (const StationAutoRecord& car : data->AutosInStation)
            types.push_back(data->IsPlaceIndex(car.Place) ? data->Places[car.Place].Type : -1);
        return types;
    }

    std::unique_ptr<GameData> data = std::make_unique<GameData>();
};

TEST_F(PlaceListTest, ACarKeepsItsPlaceWhenAPlaceIsBuiltInFrontOfIt)
{
    data->CreatePlace(160, 0, 50, 0, 0);  // drawn first: every index moves up by one
    EXPECT_EQ(data->Places[0].Type, 160);
    EXPECT_EQ(data->AutosInStation[0].Place, 4);
    EXPECT_EQ(CarPlaceTypes(), (std::vector<int> {153, 151}));
    EXPECT_EQ(data->Places[data->HoverPlace].Type, 153);
    EXPECT_EQ(data->Places[data->SelectedPlace].Type, 152);
    EXPECT_EQ(data->WorkingPlace, 6);  // what ok_work reads after building: still the served kind

    const int added = data->InsertPlace(PlaceRecord {});
    EXPECT_EQ(added, 0);  // y 0 sorts first
    EXPECT_EQ(CarPlaceTypes(), (std::vector<int> {153, 151}));

    PlaceRecord last;
    last.Y = 1000;
    EXPECT_EQ(data->InsertPlace(last), 6);
    EXPECT_EQ(CarPlaceTypes(), (std::vector<int> {153, 151}));
}

TEST_F(PlaceListTest, DemolishingAPlaceRemovesItsCarAndMovesTheOthers)
{
    ASSERT_TRUE(data->RemovePlace(3));
    EXPECT_EQ(CarPlaceTypes(), std::vector<int> {151});
    EXPECT_EQ(data->HoverPlace, -1);
    EXPECT_EQ(data->Places[data->SelectedPlace].Type, 152);

    ASSERT_TRUE(data->RemovePlace(0));
    EXPECT_EQ(data->AutosInStation[0].Place, 0);
    EXPECT_EQ(CarPlaceTypes(), std::vector<int> {151});
    EXPECT_EQ(data->SelectedPlace, 1);

    ASSERT_TRUE(data->RemovePlace(0));
    EXPECT_EQ(data->WorkingPlace, 6);
}

TEST_F(PlaceListTest, TheFreeEntryOfTheCarInTheHandOutlivesItsPlace)
{
    // The player picks up the car at place 3: its entry is freed and waits to be reused.
    ASSERT_TRUE(data->PickUpAutoFromStation(0));
    data->AutosInStation[0].AutoType = -1;
    data->MouseAuto = 7;
    ASSERT_TRUE(data->RemovePlace(3));
    ASSERT_EQ(data->AutosInStation.size(), 2u);
    EXPECT_EQ(data->AutosInStation[0].Place, -1);

    ASSERT_TRUE(data->PutAutoToFreeSlot(0));
    EXPECT_EQ(data->AutosInStation[0].AutoType, 7);
    EXPECT_EQ(data->AutosInStation[0].Place, 0);
}

TEST_F(PlaceListTest, ClearingThePlacesRemovesEveryParkedCar)
{
    data->AutosInStation.emplace_back();  // a free entry stays
    data->ClearPlaces();
    EXPECT_TRUE(data->Places.empty());
    ASSERT_EQ(data->AutosInStation.size(), 1u);
    EXPECT_EQ(data->AutosInStation[0].AutoType, -1);
    EXPECT_EQ(data->HoverPlace, -1);
    EXPECT_EQ(data->SelectedPlace, -1);
    EXPECT_EQ(data->WorkingPlace, 6);  // a kind, not an index into the list
}

TEST_F(PlaceListTest, IndicesThatNamedNoPlaceAreLeftAlone)
{
    data->SelectedPlace = -1;
    data->HoverPlace = 17;
    data->MouseHoverPlace = 4;  // one past the end: the index the new place has before the sort
    data->CreatePlace(160, 0, 50, 0, 0);
    EXPECT_EQ(data->SelectedPlace, -1);
    EXPECT_EQ(data->HoverPlace, 17);
    EXPECT_EQ(data->MouseHoverPlace, 4);
}

}  // namespace
