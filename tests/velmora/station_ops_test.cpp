/*
 * Tests of the station model in GameData without any screen: catalogue entries for place types,
 * placing objects and foundations from them, Y ordering of places and overlays, upgrades, index
 * checks and the work timer. Each test builds a fresh GameData wired to a RecordingScreens, so the
 * measure requests that adding or retexturing a place sends out can be checked. The recorder also
 * writes a width back into the place, which lets a test see that measuring happens after the place
 * is already in the list.
 */
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/frame_timer.h"
#include "log_capture.h"
#include "model/game_data.h"
#include "model/screen_requests.h"
#include "plat/clock.h"

namespace {

// Records what the model asks of the screens; measures like the station view by writing a size.
class RecordingScreens : public iScreenRequests {
public:
    // Holds the same GameData the fixture registers it with, so a measure request can write into
    // the place it names.
    explicit RecordingScreens(GameData& data)
        : m_data(data)
    {
    }
    // Records each request, then gives the first place matching type and position a width equal to
    // its texture name's length, so "pump_09" measures 7.
    void SetupPlaceGeometry(int type, int x, int y) override
    {
        measured.emplace_back(type, x, y);
        for (PlaceRecord& place : m_data.Places) {
            if (place.Type == type && place.X == x && place.Y == y) {
                place.SpriteWidth = static_cast<int>(place.Texture.size());
                break;
            }
        }
    }
    void ClearMessageBoxAlpha() override { }

    std::vector<std::tuple<int, int, int>> measured;

private:
    GameData& m_data;
};

// The data member is declared before the screens, so it exists when the recorder binds to it.
class StationTest : public ::testing::Test {
protected:
    StationTest() { data->SetScreenRequests(&screens); }

    std::unique_ptr<GameData> data = std::make_unique<GameData>();
    RecordingScreens screens {*data};
};

// The base name is the texture with its trailing underscore part dropped: "lkwbio_09" gives
// "lkwbio", and "washer", having none, stays whole.
TEST_F(StationTest, CatalogueEntriesCarryTheirBaseName)
{
    data->AddPlaceType(5, "lkwbio_09", 1, 300, 7);
    data->AddPlaceType(6, "sedan_0000", 3, 0, 0);
    data->AddPlaceType(7, "washer", 9, 0, 0);
    ASSERT_EQ(data->PlaceTypes.size(), 3u);
    const PlaceType& first = data->PlaceTypes[0];
    EXPECT_EQ(first.BaseName, "lkwbio");
    EXPECT_EQ(first.Texture, "lkwbio_09");
    EXPECT_EQ(first.Id, 5);
    EXPECT_EQ(first.Direction, 1);
    EXPECT_EQ(first.Price, 300);
    EXPECT_EQ(first.Extra, 7);
    EXPECT_EQ(first.HighlightStep, 0);
    EXPECT_EQ(first.HighlightAlpha, 255);
    EXPECT_EQ(data->PlaceTypes[1].BaseName, "sedan");
    EXPECT_EQ(data->PlaceTypes[2].BaseName, "washer");
}

// Two entries share type 5, one per direction; a place created facing 9 takes the second entry's
// image, offsets, extra value and bonus prices, and the last argument becomes its Value.
TEST_F(StationTest, APlaceCopiesItsCatalogueEntryAndIsMeasured)
{
    data->AddPlaceType(5, "pump_01", 1, 100, 4);
    data->AddPlaceType(5, "pump_09", 9, 100, 8);
    data->SetPlaceTypeAutoOffset(5, 30, 40, 9);
    data->SetPlaceTypeObjectOffset(5, 9, 11, 12);
    data->PlaceTypes[1].BonusPrice1 = 2;
    data->PlaceTypes[1].BonusPrice2 = 3;
    data->CreatePlace(5, 200, 300, 9, 50);

    ASSERT_EQ(data->Places.size(), 1u);
    const PlaceRecord& place = data->Places[0];
    EXPECT_EQ(place.Texture, "pump_09");
    EXPECT_EQ(place.Direction, 9);
    EXPECT_EQ(place.Value, 50);
    EXPECT_EQ(place.ServiceDX, 30);
    EXPECT_EQ(place.ServiceDY, 40);
    EXPECT_EQ(place.ObjectOffsetX, 11);
    EXPECT_EQ(place.ObjectOffsetY, 12);
    EXPECT_EQ(place.Extra, 8);
    EXPECT_EQ(place.BonusPrice1, 2);
    EXPECT_EQ(place.BonusPrice2, 3);
    EXPECT_EQ(place.Price, 0);  // the build panel sets the service price
    EXPECT_EQ(place.Property, 1);
    EXPECT_EQ(place.Personal, 1);
    EXPECT_EQ(place.WorkValue, -1);
    EXPECT_EQ(place.Alpha, 255);
    EXPECT_EQ(screens.measured, (std::vector<std::tuple<int, int, int>> {{5, 200, 300}}));
    // A width of 7 can only come from the place already stored with texture "pump_09" when the
    // request arrived.
    EXPECT_EQ(place.SpriteWidth, 7);  // measured after it was added
}

// With no entry for direction 3, the place keeps that direction but gets no image, zero offsets
// and zero extra.
TEST_F(StationTest, APlaceInADirectionTheCatalogueLacksGetsNoImage)
{
    data->AddPlaceType(5, "pump_01", 1, 100, 4);
    data->SetPlaceTypeAutoOffset(5, 30, 40, 1);
    data->CreatePlace(5, 10, 20, 3, 1);
    const PlaceRecord& place = data->Places[0];
    EXPECT_EQ(place.Texture, "");
    EXPECT_EQ(place.Direction, 3);
    EXPECT_EQ(place.ServiceDX, 0);
    EXPECT_EQ(place.ServiceDY, 0);
    EXPECT_EQ(place.Extra, 0);
    EXPECT_EQ(place.Property, 1);
    EXPECT_EQ(data->GetPlaceTypeTexture(5, 3), "");
    EXPECT_EQ(data->GetPlaceTypeTexture(5, 1), "pump_01");

    // Setters for a missing direction change nothing.
    data->SetPlaceTypeObjectOffset(5, 3, 9, 9);
    EXPECT_EQ(data->PlaceTypes[0].ObjectOffsetX, 0);
}

// Ids of 100 and above look up overlay textures; the first image added under 120 wins, and 121,
// having none, stays blank yet is still measured.
TEST_F(StationTest, ObjectsOfType100AndAboveTakeTheirOverlayImage)
{
    data->AddOverTexture(120, "tree");
    data->AddOverTexture(120, "bush");
    data->CreatePlace(120, 5, 6, 0, 0);
    data->CreatePlace(121, 5, 7, 0, 0);
    EXPECT_EQ(data->Places[0].Texture, "tree");
    EXPECT_EQ(data->Places[1].Texture, "");
    EXPECT_EQ(screens.measured.size(), 2u);
}

// Creation order is Y 300, 100, 200, 100; each insert keeps the list ascending, and the two Y 100
// places both stay.
TEST_F(StationTest, PlacesAreKeptInDrawingOrderByY)
{
    for (int y : {300, 100, 200, 100})
        data->CreatePlace(150 + y / 100, 0, y, 0, y);
    std::vector<int> ys;
    for (const PlaceRecord& place : data->Places)
        ys.push_back(place.Y);
    EXPECT_EQ(ys, (std::vector<int> {100, 100, 200, 300}));
}

// A missing direction gives the literal placeholder texture and one error line; foundations keep
// their insertion order, unlike places.
TEST_F(StationTest, FoundationsFallBackToAPlaceholderImage)
{
    LogCapture log;
    data->AddFundamentType(3, "lot_a", 1);
    data->CreateFundament(3, 10, 20, 1, -1);
    data->CreateFundament(3, 30, 10, 9, 4);
    ASSERT_EQ(data->Fundaments.size(), 2u);
    EXPECT_EQ(data->Fundaments[0].Texture, "lot_a");
    EXPECT_EQ(data->Fundaments[1].Texture, "xxxxxxx");
    EXPECT_EQ(data->Fundaments[1].Y, 10);  // not sorted
    EXPECT_EQ(data->Fundaments[1].Value, 4);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], L"fundament: texture 3  direction 9 not found");
    EXPECT_EQ(log.levels[0], cLog::Level::Error);
}

// Only the first place of type 150 is retextured and measured again; an unknown type logs a script
// error and changes nothing.
TEST_F(StationTest, ANewImageForAPlaceTypeIsMeasuredAgain)
{
    LogCapture log;
    data->CreatePlace(150, 1, 2, 0, 0);
    data->CreatePlace(150, 3, 4, 0, 0);
    screens.measured.clear();
    data->SetPlaceTexture(150, "barrier");
    EXPECT_EQ(data->Places[0].Texture, "barrier");
    EXPECT_EQ(data->Places[1].Texture, "");
    EXPECT_EQ(screens.measured, (std::vector<std::tuple<int, int, int>> {{150, 1, 2}}));

    data->SetPlaceTexture(77, "none");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], L"error -> SCRIPT PlaceTexture - number 77 not exist");
}

// A type upgrade reaches every place of that type (indices 1 and 2), while a per-place upgrade
// reaches only index 2.
TEST_F(StationTest, UpgradesOfPlacesAndTypes)
{
    data->CreatePlace(150, 0, 10, 0, 0);
    data->CreatePlace(151, 0, 20, 0, 0);
    data->CreatePlace(151, 0, 30, 0, 0);
    EXPECT_FALSE(data->HasUpgrade(151, 10));
    data->AddUpgradeToType(151, 10);
    data->AddPlaceUpgrade(2, 11);
    EXPECT_TRUE(data->PlaceHasUpgrade(1, 10));
    EXPECT_TRUE(data->PlaceHasUpgrade(2, 10));
    EXPECT_FALSE(data->PlaceHasUpgrade(0, 10));
    EXPECT_TRUE(data->HasUpgrade(151, 10));
    // HasUpgrade looks only at index 1, the first place of type 151, which lacks 11.
    EXPECT_FALSE(data->HasUpgrade(151, 11));  // only the first place of the type counts
    EXPECT_FALSE(data->HasUpgrade(99, 10));

    data->AddUpgrade(25, 1, 10, 500, 1, 2);
    ASSERT_EQ(data->Upgrades.size(), 1u);
    EXPECT_EQ(data->Upgrades[0].PlaceType, 25);
    EXPECT_EQ(data->Upgrades[0].UpgradeId, 10);
    EXPECT_EQ(data->Upgrades[0].BonusPrice2, 2);
}

// With one place, only index 0 is valid: -1, 1 and 1000 are all refused, and nothing is written.
TEST_F(StationTest, IndicesOutsideThePlaceListChangeNothing)
{
    data->CreatePlace(150, 0, 10, 0, 0);
    for (int bad : {-1, 1, 1000}) {
        EXPECT_FALSE(data->IsPlaceIndex(bad));
        EXPECT_FALSE(data->StartPlaceWork(bad, 3));
        EXPECT_FALSE(data->AddPlaceUpgrade(bad, 3));
        EXPECT_FALSE(data->PlaceHasUpgrade(bad, 3));
        EXPECT_FALSE(data->RemovePlace(bad));
    }
    EXPECT_TRUE(data->Places[0].Upgrades.empty());
    EXPECT_EQ(data->Places[0].WorkValue, -1);
}

// The manual clock moves 300 ms before work starts, so a timer that was not restarted would read
// 0.3 s.
TEST_F(StationTest, StartingWorkRestartsThePlaceTimer)
{
    plat::ScopedManualClock clock;
    FrameTimer::Instance().Init();
    data->CreatePlace(150, 0, 10, 0, 0);
    clock->AdvanceMillis(300);
    FrameTimer::Instance().Update();
    EXPECT_TRUE(data->StartPlaceWork(0, 8));
    EXPECT_EQ(data->Places[0].WorkValue, 8);
    EXPECT_DOUBLE_EQ(data->Places[0].WorkTimer.Elapsed(), 0.0);
}

// Floor tiles stay in the order they were added, and an id with no texture adds no tile.
TEST_F(StationTest, FloorTilesKeepTheirOrderOverlaysAreSortedByY)
{
    data->AddBodyTexture(1, "grass");
    data->AddBodyTexture(1, "sand");
    data->AddBodyTile(1, 0, 50);
    data->AddBodyTile(1, 0, 10);
    data->AddBodyTile(2, 0, 0);  // no texture with that id
    ASSERT_EQ(data->Boden.size(), 2u);
    EXPECT_EQ(data->Boden[0].Y, 50);
    EXPECT_EQ(data->Boden[1].Y, 10);
    EXPECT_EQ(data->Boden[0].Name, "grass");

    data->AddOverTexture(4, "lamp");
    data->AddOverTexture(5, "sign");
    std::vector<std::pair<int, int>> added = {{4, 300}, {5, 100}, {4, 200}, {5, 100}, {6, 0}};
    // The Y order is checked after every insert, not just at the end; id 6 has no texture and is
    // skipped, leaving four overlays.
    for (auto [id, y] : added) {
        data->AddSuperOverTile(id, y, y);
        for (std::size_t i = 1; i < data->SuperOvers.size(); ++i)
            EXPECT_LE(data->SuperOvers[i - 1].Y, data->SuperOvers[i].Y);
    }
    ASSERT_EQ(data->SuperOvers.size(), 4u);
    EXPECT_EQ(data->SuperOvers[0].Name, "sign");
    EXPECT_EQ(data->SuperOvers[3].Name, "lamp");
}

}  // namespace
