// The top ten of a level: ranking, the file's keys and damaged files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/files/property_file.h"
#include "junk_bytes.h"
#include "model/highscore_table.h"
#include "plat/text.h"
#include "temp_folder.h"

namespace {

using testsupport::TempFolder;

// Builds a table whose first results.size() places hold names "p0", "p1", … with the given times
// and moneys. Times holds ten entries, so results can have at most ten pairs.
HighscoreTable Table(const std::vector<std::pair<int, int>>& results)
{
    HighscoreTable table;
    for (std::size_t i = 0; i < results.size(); ++i) {
        table.Names[i] = L"p" + std::to_wstring(i);
        table.Times[i] = results[i].first;
        table.Moneys[i] = results[i].second;
    }
    return table;
}

// One insertion and the place Insert must return, or -1 when the result stays out of the table.
struct RankCase {
    const char* what;
    std::vector<std::pair<int, int>> table;
    int time;
    int money;
    int place;
};

TEST(HighscoreTable, ResultsRankShorterTimeFirstThenMoreMoney)
{
    // A full table whose slowest time is 94: a 95 stays out (-1), and a 93 takes place 9 and
    // pushes the 94 out.
    const std::vector<std::pair<int, int>> ten
        = {{10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}, {70, 0}, {80, 0}, {90, 0}, {94, 0}};
    // Unfilled places never rank above a result: on the empty table 95 takes place 0. With 95/500
    // and 95/200, a 95/300 goes between them at place 2. A tie in time and money goes above the
    // existing entry.
    const std::vector<RankCase> cases = {
        {"empty table", {}, 95, 300, 0},
        {"between equal times by money", {{80, 10}, {95, 500}, {95, 200}}, 95, 300, 2},
        {"equal time and money goes above", {{80, 10}, {95, 300}}, 95, 300, 1},
        {"slower than all filled places, room left", {{80, 10}, {90, 10}}, 95, 0, 2},
        {"faster than all", {{80, 10}, {90, 10}}, 5, 0, 0},
        {"ten filled places all faster", ten, 95, 1000, -1},
        {"last place of a full table", ten, 93, 0, 9},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.what);
        HighscoreTable table = Table(c.table);
        // A copy is kept so the shifted places can be compared with the old order.
        const HighscoreTable before = table;
        EXPECT_EQ(table.Insert(c.time, c.money, L"me"), c.place);
        // When the result stays out, the times must be unchanged; only Times is compared.
        if (c.place < 0) {
            EXPECT_EQ(table.Times, before.Times);
            continue;
        }
        EXPECT_EQ(table.Names[c.place], L"me");
        EXPECT_EQ(table.Times[c.place], c.time);
        EXPECT_EQ(table.Moneys[c.place], c.money);
        // The places below moved down one; the tenth dropped out.
        for (int i = c.place + 1; i < HighscoreTable::kPlaces; ++i)
            EXPECT_EQ(table.Times[i], before.Times[i - 1]);
    }
}

TEST(HighscoreTable, FileNamesAndRoundTripWithEmptyNames)
{
    // The second argument picks the folder (2 gives mission, 1 gives carrier), and the level is
    // padded to two digits. The parts are joined with backslashes even after a slash-style root.
    EXPECT_EQ(HighscoreTable::FilePath(L"/home/u", 2, 1, 7), L"/home/u\\highscore\\mission\\result_1_07.cfg");
    EXPECT_EQ(HighscoreTable::FilePath(L"/home/u", 1, 0, 18), L"/home/u\\highscore\\carrier\\result_0_18.cfg");

    TempFolder folder;
    const std::wstring path = plat::Utf8ToWide(folder / "highscore/carrier/result_0_03.cfg");
    HighscoreTable table = Table({{95, 300}, {100, -5}});
    // An empty name is written as "..." and reads back that way.
    table.Names[1].clear();
    ASSERT_TRUE(table.WriteFile(path));

    PropertyFile file;
    ASSERT_TRUE(file.Serialize(path, false));
    // 30 keys means a name, time and money for each of the ten places, so unfilled places are
    // written too.
    EXPECT_EQ(file.GetEntries().size(), 30u);
    EXPECT_EQ(file.GetString(L"name1"), L"...");
    EXPECT_EQ(file.GetString(L"name9"), L"...");
    EXPECT_EQ(file.GetString(L"money1"), L"-5");

    HighscoreTable read;
    read.ReadFile(path);
    EXPECT_EQ(read.Names[0], L"p0");
    EXPECT_EQ(read.Names[1], L"...");
    EXPECT_EQ(read.Times, table.Times);
    EXPECT_EQ(read.Moneys, table.Moneys);
}

TEST(HighscoreTable, MissingEmptyAndDamagedFilesBecomeTenEmptyPlaces)
{
    TempFolder folder;
    const std::wstring path = plat::Utf8ToWide(folder / "highscore/mission/result_2_05.cfg");
    // Starting from a filled place shows that a missing file clears the table instead of keeping
    // old results.
    HighscoreTable table = Table({{1, 1}});
    table.ReadFile(path);  // missing: cleared, written, read back
    EXPECT_EQ(table.Times, (std::array<int, 10> {}));
    EXPECT_EQ(table.Names[0], L"...");
    EXPECT_FALSE(folder.Read("highscore/mission/result_2_05.cfg").empty());

    // Keys that are missing read as empty names and zeros; the others are kept.
    folder.WriteUtf16("highscore/mission/result_2_05.cfg", L"[time3]\r\n42\r\n[name3]\r\nx\r\n");
    table.ReadFile(path);
    EXPECT_EQ(table.Times[3], 42);
    EXPECT_EQ(table.Names[3], L"x");
    // A file that exists but lacks a name key gives an empty name, not the "..." that a fresh file
    // writes.
    EXPECT_EQ(table.Names[0], L"");
    EXPECT_EQ(table.Moneys[3], 0);

    // Thirty seeded junk files must each read and then take an insert without failing; no values
    // are checked.
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        folder.Write("highscore/mission/result_2_05.cfg", JunkUtf16(seed));
        table.ReadFile(path);
        table.Insert(50, 50, L"n");
    }
}

}  // namespace
