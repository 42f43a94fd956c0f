// The files carried from level to level: station savegames, level parameters and race standings.
#include <csignal>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/files/csv_table.h"
#include "app/ui/page_descriptor.h"
#include "junk_bytes.h"
#include "log_capture.h"
#include "model/game_data.h"
#include "model/highscore_table.h"
#include "model/screen_requests.h"
#include "numbered_vocabulary.h"
#include "plat/text.h"
#include "temp_folder.h"

namespace {

using testsupport::TempFolder;

// Records each SetupPlaceGeometry call as {type, x, y}, in call order, so a test can check which
// places LoadStation set up and in what order; the message box call is ignored.
class MeasuringScreens : public iScreenRequests {
public:
    std::vector<std::vector<int>> setups;
    void SetupPlaceGeometry(int type, int x, int y) override { setups.push_back({type, x, y}); }
    void ClearMessageBoxAlpha() override { }
};

// Each test gets its own temporary folder as home folder, workplace 2 and mode 1, so every
// expected file name below starts with "2_" and lies under save/carrier (mode 2 switches to
// save/mission).
class LevelFilesTest : public ::testing::Test {
protected:
    LevelFilesTest()
    {
        data->HomeFolder = plat::Utf8ToWide(folder.Path());
        data->Workplace = 2;
        data->Modus = 1;
    }

    // Copies only the folder, workplace and mode, so whatever a loaded object holds came from the
    // files and not from the object that wrote them.
    std::unique_ptr<GameData> Fresh() const
    {
        auto other = std::make_unique<GameData>();
        other->HomeFolder = data->HomeFolder;
        other->Workplace = data->Workplace;
        other->Modus = data->Modus;
        return other;
    }

    // Sets almost every field to a different nonzero value, several of them negative, so a save or
    // load that dropped, swapped or shifted a field fails the comparisons.
    static PlaceRecord Place(int type, const std::string& texture, int x, int y, std::vector<int> upgrades)
    {
        PlaceRecord place;
        place.Type = type;
        place.Texture = texture;
        place.X = x;
        place.Y = y;
        place.Value = 7;
        place.Reserved = -4;
        place.ObjectOffsetX = 11;
        place.ObjectOffsetY = -12;
        place.BonusPrice1 = 2;
        place.BonusPrice2 = 3;
        place.Direction = 9;
        place.ServiceDX = 30;
        place.ServiceDY = -15;
        place.Personal = 2;
        place.Property = 2;
        place.MatchingOnly = 1;
        place.Extra = 5;
        place.State = 4;
        place.WorkValue = 120;
        place.Upgrades = std::move(upgrades);
        return place;
    }

    // A station with two places (one with upgrades 3 and 5), foundations, tiles, overlays and bonuses.
    void BuildStation()
    {
        data->Fundaments.push_back(FundamentRecord {1, "fund_a", 100, 200, 3, -1, 0, 0});
        data->Fundaments.push_back(FundamentRecord {2, "fund_b", 300, 260, 9, 6, 0, 0});
        data->InsertPlace(Place(6, "zapf_01", 300, 260, {3, 5}));
        data->InsertPlace(Place(104, "baum", 40, 90, {}));
        data->Boden.push_back(TileRecord {4, "road", 0, 0});
        data->SuperOvers.push_back(TileRecord {8, "bush", 5, 10});
        data->SuperOvers.push_back(TileRecord {9, "sign", 6, 70});
        data->MyBonuses.push_back(BonusRecord {1, "bonus1", 2, 3, 0});
        // 3.5 is written padded to " 3.50"; 12.126 is written with two decimals as 12.13 and so
        // reads back as 12.13, not 12.126.
        data->ProcessTimeInStack = 3.5;
        data->ProcessTimeInStation = 12.126;
        data->BodenType = 3;
        data->Money = 4321;
        // Each of the 20 saved levels gets its own value, 100 to 119, so a shifted or dropped
        // entry shows up.
        for (int i = 0; i < 20; ++i)
            data->Reservoar[i] = 100 + i;
        data->Reservoar[20] = 999;  // beyond the 20 saved levels
    }

    // Saves are UTF-16 little endian, so the raw bytes are decoded that way before any text is
    // compared.
    std::wstring ReadText(const std::string& relative) const
    {
        const std::vector<std::uint8_t> bytes = folder.Read(relative);
        return plat::Utf16LeToWide(bytes.data(), bytes.size());
    }

    // Declared before data, so the folder exists before the constructor body reads its path and is
    // removed only after the game state is destroyed.
    TempFolder folder;
    std::unique_ptr<GameData> data = std::make_unique<GameData>();
};

// A game state without a per-user folder (a fresh one, as tests make) has nowhere to save: its writers
// refuse rather than put the save and highscore folders at the root of the file system.
TEST(SavesWithoutAPerUserFolder, AreRefused)
{
    // Built outside the fixture so HomeFolder keeps its default and stays empty.
    GameData data;
    data.Modus = 1;
    data.Workplace = 1;
    ASSERT_TRUE(data.HomeFolder.empty());
    EXPECT_FALSE(data.SaveStation(2));
    EXPECT_FALSE(data.SaveParameters(2));
    EXPECT_FALSE(data.SaveTeams(19));
    data.Modus = 2;
    EXPECT_FALSE(data.SaveParameters(2));
    EXPECT_FALSE(HighscoreTable().WriteFile(HighscoreTable::FilePath(L"", 1, 0, 1)));
    // Nothing was there to lose: no message for the player.
    EXPECT_TRUE(data.SpeechQueue.empty());
}

// A save folder that cannot take a file (a file stands where the folder belongs, which fails for root
// too): every save fails and logs its file; the player is told once, in the message box.
TEST_F(LevelFilesTest, SavesThatCannotBeWrittenAreLoggedAndThePlayerToldOnce)
{
    // Gives the failure message a text to compare against.
    NumberedVocabulary vocabulary;
    data->SetVocabularySource(&vocabulary);
    // A plain file where the save folder should be makes every write beneath it fail, whatever the
    // process is allowed to do.
    folder.Write("save/carrier", "a file where the save folder belongs");
    // A hint is queued first, so the failure message must be added after it, at index 1, and not
    // replace it.
    SpeechRecord hint;
    hint.Key = L"help3";
    data->QueueSpeech(hint);
    LogCapture log;
    EXPECT_FALSE(data->SaveStation(3));
    EXPECT_FALSE(data->SaveParameters(2));
    EXPECT_FALSE(data->SaveTeams(20));
    // One error per failed save, three in all, each naming a file inside the blocked folder.
    ASSERT_EQ(log.errors.size(), 3u);
    for (const std::wstring& line : log.errors)
        EXPECT_NE(line.find(plat::Utf8ToWide(folder.Path() + "/save/carrier/")), std::wstring::npos)
            << plat::WideToUtf8(line);
    // The hint plus a single failure message, although three saves failed.
    ASSERT_EQ(data->SpeechQueue.size(), 2u);
    EXPECT_EQ(data->SpeechQueue[1].Text, L"entry285");  // not a full disk: the folder cannot be written
    EXPECT_EQ(data->SpeechQueue[1].Panel, L"award");
    EXPECT_GT(data->SpeechQueue[1].Delay, 0.0);

    // A change of screen empties the queue (Play, a level start, leaving a level) but for this message,
    // which becomes first and fades in; the next failure does not queue it twice.
    data->SpeechFadeIn = false;
    // The flags are set to the opposite of what is expected, so the checks below show that
    // ClearSpeechQueue sets them.
    data->SpeechFadeOut = true;
    data->ClearSpeechQueue();
    ASSERT_EQ(data->SpeechQueue.size(), 1u);
    EXPECT_EQ(data->SpeechQueue[0].Text, L"entry285");
    EXPECT_TRUE(data->SpeechFadeIn);
    EXPECT_FALSE(data->SpeechFadeOut);
    // The message is still queued, so this failure does not add a second copy.
    EXPECT_FALSE(data->SaveParameters(2));
    ASSERT_EQ(data->SpeechQueue.size(), 1u);
    // Once the box has shown it and taken it off, later failures are only logged.
    data->RemoveSpeech(data->SpeechQueue[0].Key);
    EXPECT_FALSE(data->SaveStation(3));
    EXPECT_TRUE(data->SpeechQueue.empty());
    EXPECT_EQ(log.errors.size(), 5u);
}

// Saves a full station for level 7 as file 2_07, checks the file's layout, then loads it into a
// fresh game state.
TEST_F(LevelFilesTest, StationRoundTripKeepsEveryBlockAndRebuildsPlacePaths)
{
    BuildStation();
    ASSERT_TRUE(data->SaveStation(7));

    // The file: UTF-16 without mark, CR-only lines, the upgrade line, SPEED in "%5.2f" without trailing ';'.
    const std::wstring text = ReadText("save/carrier/2_07");
    // The file opens with the foundation tag and its count, 2.
    EXPECT_EQ(text.rfind(L"FUNDAMENT;2;\r", 0), 0u);
    EXPECT_EQ(text.find(L'\n'), std::wstring::npos);
    // The upgrade line of the first place: the count 2, then the values 3 and 5.
    EXPECT_NE(text.find(L"\r2;3;5;\r"), std::wstring::npos);
    // The place without upgrades still gets an upgrade line, holding only the count 0.
    EXPECT_NE(text.find(L"\r0;\r"), std::wstring::npos);
    EXPECT_NE(text.find(L"\rSPEED; 3.50;12.13\r"), std::wstring::npos);
    // The bonus block: tag and count 1, then the record, whose fields are written in a different
    // order from the one the BonusRecord initializer uses.
    EXPECT_NE(text.find(L"\rBONUS;1;\r3;bonus1;1;2;\r"), std::wstring::npos);
    // The floor type 3, the money 4321, then the stored reservoir values starting at 100;101;.
    EXPECT_NE(text.find(L"\rCOVER;3;\rMONEY;4321;\r100;101;"), std::wstring::npos);
    EXPECT_EQ(text.substr(text.size() - 6), L"\rENDE\r");

    MeasuringScreens screens;
    auto loaded = Fresh();
    loaded->SetScreenRequests(&screens);
    loaded->Resource[50] = 7;
    loaded->LoadStation(7);

    // Places come back ordered by y: the tree at y 90 first, the station at y 260 second.
    ASSERT_EQ(loaded->Places.size(), 2u);
    const PlaceRecord& station = loaded->Places[1];  // sorted by y
    const PlaceRecord expected = Place(6, "zapf_01", 300, 260, {3, 5});
    EXPECT_EQ(station.Texture, expected.Texture);
    EXPECT_EQ(std::vector<int>({station.Type, station.Value, station.Reserved, station.X, station.Y,
                  station.ObjectOffsetX, station.ObjectOffsetY, station.BonusPrice1, station.BonusPrice2,
                  station.Direction, station.ServiceDX, station.ServiceDY, station.Personal, station.Property,
                  station.MatchingOnly, station.Extra, station.State, station.WorkValue}),
        std::vector<int>({6, 7, -4, 300, 260, 11, -12, 2, 3, 9, 30, -15, 2, 2, 1, 5, 4, 120}));
    EXPECT_EQ(station.Upgrades, (std::vector<int> {3, 5}));
    EXPECT_TRUE(loaded->Places[0].Upgrades.empty());
    EXPECT_EQ(station.OutlineCount, 5);
    // Geometry is set up once per loaded place, in the same order as Places.
    EXPECT_EQ(screens.setups, (std::vector<std::vector<int>> {{104, 40, 90}, {6, 300, 260}}));

    ASSERT_EQ(loaded->Fundaments.size(), 2u);
    EXPECT_EQ(loaded->Fundaments[1].Texture, "fund_b");
    EXPECT_EQ(loaded->Fundaments[1].Value, 6);
    EXPECT_EQ(loaded->Fundaments[1].Direction, 9);
    ASSERT_EQ(loaded->Boden.size(), 1u);
    EXPECT_EQ(loaded->Boden[0].Name, "road");
    ASSERT_EQ(loaded->SuperOvers.size(), 2u);
    EXPECT_EQ(loaded->SuperOvers[1].Name, "sign");
    EXPECT_DOUBLE_EQ(loaded->ProcessTimeInStack, 3.5);
    EXPECT_DOUBLE_EQ(loaded->ProcessTimeInStation, 12.13);
    EXPECT_EQ(loaded->BodenType, 3);
    // Bonus items are not carried over; the level's money comes from the level start.
    EXPECT_TRUE(loaded->MyBonuses.empty());
    EXPECT_EQ(loaded->Money, 0);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(loaded->Reservoar[i], 100 + i);
        // Loading copies each saved reservoir value into Resource as well.
        EXPECT_EQ(loaded->Resource[i], 100 + i);
    }
    EXPECT_EQ(loaded->Reservoar[20], 0);
    EXPECT_EQ(loaded->Resource[50], 0);
}

TEST_F(LevelFilesTest, StationWithoutFoundationsAndTheMissionFolder)
{
    // Mode 2 writes to the mission folder; an empty station still writes every block with count 0,
    // and SPEED with zeros padded to width 5.
    data->Modus = 2;
    ASSERT_TRUE(data->SaveStation(12));
    EXPECT_EQ(ReadText("save/mission/2_12").rfind(L"FUNDAMENT;0;\rPLACES;0;\rBODEN;0;\rSPEED; 0.00; 0.00\r", 0), 0u);
    auto loaded = Fresh();
    loaded->LoadStation(12);
    EXPECT_TRUE(loaded->Fundaments.empty());
    EXPECT_TRUE(loaded->Places.empty());
}

// The file for level 3 is never written, so loading must fail and leave the place already in
// memory alone.
TEST_F(LevelFilesTest, AMissingStationIsLoggedAndChangesNothing)
{
    data->InsertPlace(Place(6, "zapf", 1, 2, {}));
    LogCapture log;
    data->LoadStation(3);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(L"Can not open saved game file"), std::wstring::npos);
    EXPECT_NE(log.errors[0].find(L"2_03"), std::wstring::npos);
    EXPECT_EQ(data->Places.size(), 1u);
}

// One damaged-file case: the raw text of the file, and how many foundations, places and floor
// tiles the loader should keep, plus the upgrades expected on the first place.
struct DamagedStation {
    const char* what;
    std::wstring text;
    std::size_t fundaments;
    std::size_t places;
    std::size_t tiles;
    std::vector<int> firstPlaceUpgrades;
};

TEST_F(LevelFilesTest, DamagedStationsLoadWhatIsValid)
{
    // For example, "count beyond the rows" announces 99 foundations but gives two rows, so two are
    // kept; "upgrade count beyond the line" announces 2000000000 upgrades on a line holding only
    // 4, so the place keeps {4}; in "unknown tags" the WHAT block is passed over and reading stops
    // at ENDE, so the second BODEN block adds nothing.
    const std::vector<DamagedStation> cases = {
        {"first block without its tag", L"XX;1;\r1;0;1;10;20;fund;\rENDE\r", 1, 0, 0, {}},
        {"count beyond the rows", L"FUNDAMENT;99;\r1;0;1;10;20;fund;\r2;0;1;10;20;fund;\r", 2, 0, 0, {}},
        {"negative count", L"FUNDAMENT;-5;\rPLACES;1;\r6;zapf;1;0;0;0;0;0;0;0;1;0;0;1;1;0;0;0;-1;\r0;\rENDE\r", 0, 1, 0,
            {}},
        {"upgrade count beyond the line", L"FUNDAMENT;0;\rPLACES;1;\r6;zapf;1;\r2000000000;4;\r", 0, 1, 0, {4}},
        {"place without its upgrade line", L"FUNDAMENT;0;\rPLACES;3;\r6;zapf;1;\r", 0, 1, 0, {}},
        {"huge tile count, then text", L"FUNDAMENT;0;\rBODEN;2147483647;\r1;a;2;3;\rnonsense\r", 0, 0, 2, {}},
        {"unknown tags are passed over", L"FUNDAMENT;0;\rWHAT;3;\rBODEN;1;\r1;a;2;3;\rENDE\rBODEN;1;\r1;b;0;0;\r", 0, 0,
            1, {}},
        {"money without its line", L"FUNDAMENT;0;\rMONEY;5;\r", 0, 0, 0, {}},
        {"empty file", L"", 0, 0, 0, {}},
        {"more floor tiles than a station holds, then a foundation",
            [] {
                // Five tiles more than kMaxStationItems: only kMaxStationItems are kept, and the
                // foundation block after them is still read.
                std::wstring text = L"FUNDAMENT;0;\rBODEN;" + std::to_wstring(GameData::kMaxStationItems + 5) + L";\r";
                for (std::size_t i = 0; i < GameData::kMaxStationItems + 5; ++i)
                    text += L"1;a;2;3;\r";
                return text + L"FUNDAMENT;1;\r1;0;1;10;20;fund;\rENDE\r";
            }(),
            1, 0, GameData::kMaxStationItems, {}},
        {"larger than any station save: not read",
            L"FUNDAMENT;1;\r1;0;1;10;20;fund;\rBODEN;1;\r1;" + std::wstring(2'100'000, L'a') + L";2;3;\rENDE\r", 0, 0,
            0, {}},
    };
    for (const DamagedStation& c : cases) {
        SCOPED_TRACE(c.what);
        folder.WriteUtf16("save/carrier/2_05", c.text, false);
        // A fresh object for each case, so the counts come from this case's text alone.
        auto loaded = Fresh();
        loaded->LoadStation(5);
        EXPECT_EQ(loaded->Fundaments.size(), c.fundaments);
        EXPECT_EQ(loaded->Places.size(), c.places);
        EXPECT_EQ(loaded->Boden.size(), c.tiles);
        if (!loaded->Places.empty()) {
            EXPECT_EQ(loaded->Places[0].Upgrades, c.firstPlaceUpgrades);
        }
    }
    // Forty seeded junk files; this part passes as long as loading returns at all.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        folder.Write("save/carrier/2_05", JunkUtf16(seed));
        Fresh()->LoadStation(5);  // reads what it can, never crashes
    }
}

// An empty image name must still take up its column, or every number after it on the line would be
// read into the wrong field.
TEST_F(LevelFilesTest, EmptyImageNamesRoundTripWithoutShiftingTheFields)
{
    struct Case {
        const char* what;
        std::string place, tile, overlay;
    };
    const std::vector<Case> cases = {
        {"place", "", "road", "bush"},
        {"floor tile", "zapf", "", "bush"},
        {"overlay", "zapf", "road", ""},
        {"all three", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaced for each case so records from the previous case do not pile up.
        data = Fresh();
        data->InsertPlace(Place(6, c.place, 200, 400, {3}));
        data->Boden.push_back(TileRecord {4, c.tile, 30, 40});
        data->SuperOvers.push_back(TileRecord {8, c.overlay, 50, 60});
        data->Reservoar[0] = 77;
        ASSERT_TRUE(data->SaveStation(4));
        auto loaded = Fresh();
        loaded->LoadStation(4);
        ASSERT_EQ(loaded->Places.size(), 1u);
        const PlaceRecord& p = loaded->Places[0];
        EXPECT_EQ(p.Texture, c.place);
        EXPECT_EQ(std::vector<int>({p.Type, p.Value, p.Reserved, p.X, p.Y, p.ObjectOffsetX, p.ObjectOffsetY,
                      p.Direction, p.ServiceDX, p.ServiceDY, p.State, p.WorkValue}),
            std::vector<int>({6, 7, -4, 200, 400, 11, -12, 9, 30, -15, 4, 120}));
        EXPECT_EQ(p.Upgrades, std::vector<int> {3});
        ASSERT_EQ(loaded->Boden.size(), 1u);
        EXPECT_EQ(loaded->Boden[0].Name, c.tile);
        EXPECT_EQ(std::vector<int>({loaded->Boden[0].Id, loaded->Boden[0].X, loaded->Boden[0].Y}),
            std::vector<int>({4, 30, 40}));
        ASSERT_EQ(loaded->SuperOvers.size(), 1u);
        EXPECT_EQ(loaded->SuperOvers[0].Name, c.overlay);
        EXPECT_EQ(std::vector<int>({loaded->SuperOvers[0].Id, loaded->SuperOvers[0].X, loaded->SuperOvers[0].Y}),
            std::vector<int>({8, 50, 60}));
        EXPECT_EQ(loaded->Reservoar[0], 77);
    }
}

TEST_F(LevelFilesTest, ExtremeNumbersInStationsAndStandingsStayInRange)
{
    // Coordinates read from a file are clamped to plus or minus this bound; y 292 lies inside it
    // and stays as written.
    const int far = cPageDescriptor::MaxCoordinate;
    // A place at x = -2^31 whose object offset is 2^31-1, a foundation and a tile as far out.
    folder.WriteUtf16("save/carrier/2_06",
        L"FUNDAMENT;1;\r1;0;1;2147483647;-2147483648;plot;\rPLACES;1;\r"
        L"6;zapf;1;0;-2147483648;292;2147483647;-2147483648;0;0;1;2147483647;-2147483648;1;1;0;0;0;-1;\r0;\r"
        L"BODEN;1;\r1;a;-2147483648;2147483647;\rENDE\r",
        false);
    auto station = Fresh();
    station->LoadStation(6);
    ASSERT_EQ(station->Places.size(), 1u);
    const PlaceRecord& p = station->Places[0];
    EXPECT_EQ(std::vector<int>({p.X, p.Y, p.ObjectOffsetX, p.ObjectOffsetY, p.ServiceDX, p.ServiceDY}),
        std::vector<int>({-far, 292, far, -far, far, -far}));
    ASSERT_EQ(station->Fundaments.size(), 1u);
    EXPECT_EQ(std::vector<int>({station->Fundaments[0].X, station->Fundaments[0].Y}), std::vector<int>({far, -far}));
    ASSERT_EQ(station->Boden.size(), 1u);
    EXPECT_EQ(std::vector<int>({station->Boden[0].X, station->Boden[0].Y}), std::vector<int>({-far, far}));

    // Standings: a long name is cut where it is read; points at the end of the range stay there.
    folder.WriteUtf16(
        "save/carrier/2_teams21", std::wstring(500, L'A') + L";1;1;1;2147483647;\rb;0;2;2;-2147483648;\r", false);
    auto standings = Fresh();
    standings->LoadTeams(21);
    ASSERT_EQ(standings->Teams.size(), 2u);
    EXPECT_EQ(standings->Teams[0].Name, std::wstring(32, L'A'));
    // Team 0 is at position 1 and gains 10, held at the largest int; team 1 is at position 2 and
    // gains 8 from the smallest int.
    standings->AddRacePoints();
    EXPECT_EQ(standings->Teams[0].Points, 2147483647);
    EXPECT_EQ(standings->Teams[1].Points, -2147483648 + 8);
    // The second campaign scores the player's team by its place: a place at the end of the range too.
    standings->Modus = 2;
    standings->Teams[0].IsPlayer = true;
    standings->Teams[0].Position = -2147483647 - 1;
    // One bonus for the player, then scoring by place; the points again stay at the largest int
    // instead of wrapping.
    standings->AddMyBonus(1, 1);
    standings->AddRacePoints();
    EXPECT_EQ(standings->Teams[0].Points, 2147483647);
}

TEST_F(LevelFilesTest, ParametersRoundTripAsOneLineAndMissingFilesReadAsZeros)
{
    // 61 parameters: 5 and -3, then 59 zeros, written as one line of "value;" fields with no line
    // end.
    data->Parameters.fill(0);
    data->Parameters[0] = 5;
    data->Parameters[1] = -3;
    ASSERT_TRUE(data->SaveParameters(4));
    std::wstring expected = L"5;-3;";
    for (int i = 0; i < 59; ++i)
        expected += L"0;";
    EXPECT_EQ(ReadText("save/carrier/parameters_2_04"), expected);

    auto loaded = Fresh();
    loaded->Parameters.fill(77);
    loaded->LoadParameters(4);
    EXPECT_EQ(loaded->Parameters, data->Parameters);

    // Level 1 reads the parameters of level 0, which do not exist; a short file fills what it has.
    LogCapture log;
    loaded->Parameters.fill(77);
    // Level 0 was never saved; all parameters become 0 and no error is logged.
    loaded->LoadParameters(0);
    EXPECT_EQ(loaded->Parameters, decltype(loaded->Parameters) {});
    EXPECT_TRUE(log.errors.empty());
    // "x" reads as 0, the final "3" is read although no ';' follows, and the parameters the file
    // lacks are set to 0.
    folder.WriteUtf16("save/carrier/parameters_2_09", L"1;x;3", false);
    loaded->Parameters.fill(77);
    loaded->LoadParameters(9);
    EXPECT_EQ(loaded->Parameters[0], 1);
    EXPECT_EQ(loaded->Parameters[1], 0);
    EXPECT_EQ(loaded->Parameters[2], 3);
    EXPECT_EQ(loaded->Parameters[60], 0);
}

TEST_F(LevelFilesTest, CarrierStandingsGainPointsByPositionAndRoundTrip)
{
    data->Level = 20;
    data->InitTeams();
    for (TeamRecord& team : data->Teams) {
        team.Points = 100;
        team.Name = L"team " + std::to_wstring(team.Id);
    }
    data->Mesto = 3;
    data->SwapPlayerTeam();  // the player's team finished third
    ASSERT_TRUE(data->SaveTeams(21));
    for (const TeamRecord& team : data->Teams) {
        const int gained = team.Points - 100;
        // Gain by finishing position: 1st 10, 2nd 8, 3rd 6, 4th 4, 5th 2, 6th 1, and nothing from
        // 7th to 12th. Index 0 is unused.
        const int table[] = {0, 10, 8, 6, 4, 2, 1, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(gained, table[team.Position]) << "position " << team.Position;
    }
    const std::wstring text = ReadText("save/carrier/2_teams21");
    const TeamRecord& first = data->Teams[0];
    // The first file line must be the first team in memory, written field by field and ended by
    // CR.
    EXPECT_EQ(text.rfind(first.Name + L";" + (first.IsPlayer ? L"1;" : L"0;") + std::to_wstring(first.Position) + L";"
                      + std::to_wstring(first.Id) + L";" + std::to_wstring(first.Points) + L";\r",
                  0),
        0u);

    auto loaded = Fresh();
    loaded->Mesto = 10;
    loaded->LoadTeams(21);
    ASSERT_EQ(loaded->Teams.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(loaded->Teams[i].Name, data->Teams[i].Name);
        EXPECT_EQ(loaded->Teams[i].IsPlayer, data->Teams[i].IsPlayer);
        EXPECT_EQ(loaded->Teams[i].Position, data->Teams[i].Position);
        EXPECT_EQ(loaded->Teams[i].Id, data->Teams[i].Id);
        EXPECT_EQ(loaded->Teams[i].Points, data->Teams[i].Points);
    }
    EXPECT_EQ(loaded->Mesto, 10);  // the shown place is the race-table update's to set
}

TEST_F(LevelFilesTest, MissionStandingsScoreEveryTeamByItsPlace)
{
    data->Modus = 2;
    // The fields of the brace initializer are not in file order: team "me" has Position 4 and is
    // the player.
    data->Teams = {TeamRecord {1, 1, false, L"", 5000, L"a"}, TeamRecord {2, 12, false, L"", 0, L"b"},
        TeamRecord {3, 4, true, L"", 40, L"me"}};
    for (int i = 0; i < 3; ++i)
        data->MyBonuses.push_back(BonusRecord {1, "b", 0, 0, 0});
    data->MyBonuses.push_back(BonusRecord {2, "b", 0, 0, 0});
    data->AddRacePoints();
    // The team in first place with 5000 points ends between 900 and 949; the team in twelfth place
    // with 0 points ends between -200 and -151.
    EXPECT_GE(data->Teams[0].Points, 900);
    EXPECT_LE(data->Teams[0].Points, 949);
    EXPECT_GE(data->Teams[1].Points, -200);
    EXPECT_LE(data->Teams[1].Points, -151);
    // The player's team is scored by its place too, its tokens worth 50 each below the next place's
    // hundred, so that the result table keeps the order the race ended in.
    struct Case {
        int tokens;
        int points;
    };
    // The player is in place 4, worth 600. Each token adds 50, so 1 token gives 650, while 3
    // tokens would give 750 and are held at 699, below the 700 of place 3.
    for (const Case& c : {Case {0, 600}, Case {1, 650}, Case {3, 699}}) {
        // Cleared each round, which also drops the bonus with id 2 added before.
        data->MyBonuses.clear();
        for (int i = 0; i < c.tokens; ++i)
            data->MyBonuses.push_back(BonusRecord {1, "b", 0, 0, 0});
        // Reset each round, so each result comes from this round's tokens alone.
        data->Teams[2].Points = 40;
        data->AddRacePoints();
        EXPECT_EQ(data->Teams[2].Points, c.points) << c.tokens << " tokens";
    }
}

TEST_F(LevelFilesTest, StandingsFilesOfOtherLengthsAndRanking)
{
    // Row i is "t<i>;0;<i>;<i>;<10*i>;": a team named t<i>, not the player, at position i with id
    // i and 10*i points.
    const auto lines = [](int count) {
        std::wstring text;
        for (int i = 1; i <= count; ++i)
            text += L"t" + std::to_wstring(i) + L";0;" + std::to_wstring(i) + L";" + std::to_wstring(i) + L";"
                + std::to_wstring(i * 10) + L";\r";
        return text;
    };
    folder.WriteUtf16("save/carrier/2_teams19", lines(5), false);
    folder.WriteUtf16("save/carrier/2_teams20", lines(14), false);
    folder.WriteUtf16("save/carrier/2_teams22", L"semi;colon;1;3;4;50;\r", false);
    data->LoadTeams(19);
    EXPECT_EQ(data->Teams.size(), 5u);
    data->BuildTeamRanking();
    ASSERT_EQ(data->TeamRanking.size(), 5u);
    EXPECT_EQ(data->TeamRanking[0].Name, L"t5");
    EXPECT_EQ(data->TeamRanking[0].Points, 50);
    EXPECT_EQ(data->TeamRanking[0].Id, 0);

    // Of the 14 rows only 12 teams are loaded, and the ranking built from them holds 6, led by t6.
    data->LoadTeams(20);
    EXPECT_EQ(data->Teams.size(), 12u);
    data->BuildTeamRanking();
    EXPECT_EQ(data->TeamRanking.size(), 6u);
    EXPECT_EQ(data->TeamRanking[0].Name, L"t6");

    // A name with ';' splits: every field after it moves one column to the left.
    data->LoadTeams(22);
    ASSERT_EQ(data->Teams.size(), 1u);
    EXPECT_EQ(data->Teams[0].Name, L"semi");
    EXPECT_FALSE(data->Teams[0].IsPlayer);
    EXPECT_EQ(data->Teams[0].Position, 1);
    EXPECT_EQ(data->Teams[0].Points, 4);

    LogCapture log;
    // There is no teams file for level 23: one error is logged and the teams already loaded stay.
    data->LoadTeams(23);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(data->Teams.size(), 1u);
}

// A writer killed at any moment leaves the previous file whole: it reads back as one of the two stations
// the writer alternates between, never as a mixture or a stump.
TEST_F(LevelFilesTest, KillingTheWriterMidSaveLeavesAWholeFile)
{
    BuildStation();
    // 400 more tiles with long names make the file big enough that a kill can land in the middle
    // of a write.
    for (int i = 0; i < 400; ++i)
        data->Boden.push_back(TileRecord {i, "tile_with_a_long_name", i, i});
    ASSERT_TRUE(data->SaveStation(2));
    // A fixed seed keeps the kill times the same from run to run.
    std::mt19937 random(29);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child saves forever, switching between 400 and 401 tiles (BuildStation already added
        // one); it never returns, and only the kill ends it.
        if (child == 0) {
            for (int i = 0;; ++i) {
                data->Boden.resize(i % 2 ? 401 : 400);
                data->SaveStation(2);
            }
        }
        // Waits between 1 and 21 milliseconds, so the kill lands at a different point of a save
        // each round.
        usleep(1000 + random() % 20000);
        kill(child, SIGKILL);
        int status = 0;
        // Reaping the child ensures it has stopped before the file is read.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        auto loaded = Fresh();
        loaded->LoadStation(2);
        // Either tile count is a whole save; any other count would mean a mixed or truncated file.
        EXPECT_TRUE(loaded->Boden.size() == 400 || loaded->Boden.size() == 401) << loaded->Boden.size();
        EXPECT_EQ(loaded->Places.size(), 2u);
        // The last reservoir value is near the end of the file, so reading it back means the file
        // was not cut short.
        EXPECT_EQ(loaded->Reservoar[19], 119);
        const std::wstring text = ReadText("save/carrier/2_02");
        EXPECT_EQ(text.substr(text.size() - 6), L"\rENDE\r");
    }
}

}  // namespace
