// Every language table of the shipped data set, opened through the file manager's package lookup and
// read with the game's table and property-file readers, against the rules those readers impose.
#include <algorithm>
#include <clocale>
#include <cwctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/files/csv_table.h"
#include "app/files/file_manager.h"
#include "app/files/property_file.h"
#include "app/ui/page_descriptor.h"
#include "plat/folders.h"
#include "plat/text.h"

namespace {

using Table = CsvTable<wchar_t>;

// Language codes the parameterised tests run against; each code names a folder inside
// data/language.pkg, and for place descriptions also its own package data/language/<code>.pkg.
const char* const kCodes[] = {"ger", "rus", "eng", "esp", "bul", "chi", "kaz", "cze", "pol", "tur", "heb"};

// Entries no screen shows; every other entry has a text.
bool IsUnusedEntry(int n)
{
    // Only the single entries are listed here; the return line adds the ranges. For example,
    // IsUnusedEntry(178) is true through 177..180, while IsUnusedEntry(181) is false, so entry 181
    // must have a text.
    static const std::set<int> single {0, 1, 2, 3, 4, 11, 14, 18, 22, 23, 26, 40, 41, 43, 47, 222};
    return single.contains(n) || (n >= 177 && n <= 180) || (n >= 195 && n <= 209) || (n >= 212 && n <= 216)
        || (n >= 227 && n <= 229) || (n >= 235 && n <= 236);
}

// Image names of an atlas with their sizes, read with the game's descriptor reader.
using Atlas = std::map<std::wstring, std::pair<int, int>>;
// Returns an empty map when the file is missing, is shorter than two bytes, or is rejected by the
// descriptor reader, so a caller asserting a non-empty atlas catches all three cases.
Atlas ReadAtlas(const std::string& folder)
{
    Atlas atlas;
    const auto bytes = plat::ReadWholeFile(folder + "/descriptor.xml");
    // Without the two-byte check, size() - 2 below would wrap around for a one-byte file.
    if (!bytes || bytes->size() < 2)
        return atlas;
    // The first unit, the byte-order mark, is dropped unread.
    const std::wstring text = plat::Utf16LeToWide(bytes->data() + 2, bytes->size() - 2);
    cPageDescriptor descriptor;
    if (!descriptor.LoadFromText(text.c_str(), static_cast<int>(text.size())))
        return atlas;
    for (int i = 0; i < descriptor.GetImageCount(); ++i) {
        int width = 0, height = 0;
        descriptor.GetImageSize(i, width, height);
        // Keyed by image name, so a name listed twice keeps the size of its last occurrence.
        atlas[descriptor.GetImageName(i)] = {width, height};
    }
    return atlas;
}

// SetUp switches to the source tree so the relative data/... package paths resolve, and TearDown
// switches back to the folder that was current before.
class LanguageTablesTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The wide-character classifiers used below (iswdigit, iswlower) follow LC_CTYPE, and a
        // UTF-8 locale lets them classify letters beyond ASCII.
        std::setlocale(LC_CTYPE, "C.UTF-8");
        m_previous = plat::CurrentFolder();
        ASSERT_TRUE(plat::ChangeFolder(VELMORA_SOURCE_DIR));
    }
    void TearDown() override { plat::ChangeFolder(m_previous); }

    std::wstring Code() const { return plat::Utf8ToWide(GetParam()); }
    bool Hebrew() const { return std::string(GetParam()) == "heb"; }
    bool Chinese() const { return std::string(GetParam()) == "chi"; }

    // Every row of a table in the language package, each cut to its own cells.
    std::vector<std::vector<std::wstring>> Rows(const std::wstring& package, const std::wstring& member)
    {
        Table table;
        std::vector<std::vector<std::wstring>> rows;
        // A table that does not open records a non-fatal failure and yields no rows, so the
        // callers' size assertions then stop the test.
        if (!table.Open(package, member)) {
            ADD_FAILURE() << plat::WideToUtf8(member) << " does not open";
            return rows;
        }
        // do/while reads the row the table stands on after Open before the first NextRow, so any
        // header is kept as rows[0].
        do {
            std::vector<std::wstring> row;
            // Every row is read to GetMaxColumns cells and then trimmed of trailing empty cells,
            // so "5;text;;" gives a size of 2, and a row with only empty cells becomes an empty
            // vector.
            for (int c = 0; c < table.GetMaxColumns(); ++c)
                row.push_back(table.GetCell(c));
            while (!row.empty() && row.back().empty())
                row.pop_back();
            rows.push_back(row);
        } while (table.NextRow());
        return rows;
    }

    std::vector<std::vector<std::wstring>> LanguageRows(const wchar_t* name)
    {
        // For example, with "eng" this reads member "eng/gui_vocabular.csv" of data/language.pkg.
        return Rows(L"data/language.pkg", Code() + L'/' + name);
    }

    // The marks that break lines where a text is wrapped, and never a '~'.
    void ExpectBreakMarks(const std::wstring& text, const std::string& where)
    {
        EXPECT_EQ(text.find(L'~'), std::wstring::npos) << where;
        if (!Hebrew()) {
            // Hebrew texts use '#' as their line break (see the campaign descriptions), so only
            // the other languages forbid it.
            EXPECT_EQ(text.find(L'#'), std::wstring::npos) << where;
        }
        EXPECT_EQ(text.find(L'\uFEFF'), std::wstring::npos) << where << ": byte-order mark inside the table";
        EXPECT_LE(text.size(), 399u) << where;
    }

private:
    std::string m_previous;
};

TEST_P(LanguageTablesTest, VocabularyHasItsHeaderAndExactly315Entries)
{
    const auto rows = LanguageRows(L"gui_vocabular.csv");
    // 316 rows means one header row plus entries 0..314.
    ASSERT_EQ(rows.size(), 316u);
    // The header is passed over; a missing header would shift every entry by one.
    ASSERT_FALSE(rows[0].empty());
    EXPECT_FALSE(std::iswdigit(rows[0][0][0]));
    for (int n = 0; n < 315; ++n) {
        const auto& row = rows[n + 1];
        const std::string where = "entry " + std::to_string(n);
        ASSERT_FALSE(row.empty()) << where;
        // Each key must equal its position, so a gap or a duplicate fails at the first entry after
        // it.
        EXPECT_EQ(row[0], std::to_wstring(n)) << where;
        EXPECT_LE(row.size(), 2u) << where << ": a ';' splits the text";
        // A row trimmed down to its key has no text; the next check then requires that exactly the
        // unused entries are empty, so entry 0 must be empty and entry 5 must not.
        const std::wstring text = row.size() > 1 ? row[1] : std::wstring();
        EXPECT_EQ(text.empty(), IsUnusedEntry(n)) << where;
        ExpectBreakMarks(text, where);
    }
}

TEST_P(LanguageTablesTest, CampaignTablesStartWithTheDescriptionAndHoldEveryLevel)
{
    for (const wchar_t* name : {L"carrier.csv", L"mission.csv"}) {
        const auto rows = LanguageRows(name);
        // 25 rows keyed 0..24 and no header row.
        ASSERT_EQ(rows.size(), 25u) << plat::WideToUtf8(name);
        for (int level = 0; level <= 24; ++level) {
            const std::string where = plat::WideToUtf8(name) + " row " + std::to_string(level);
            ASSERT_EQ(rows[level].size(), 2u) << where;
            // Row 0 is read by its key 0: no header, no byte-order mark in front of it.
            EXPECT_EQ(rows[level][0], std::to_wstring(level)) << where;
            const std::wstring& text = rows[level][1];
            // Row 0 is the campaign description, with at least one and at most nine break marks,
            // that is, two to ten lines. The other rows go through ExpectBreakMarks, which forbids
            // '#' outside Hebrew but allows '\'.
            if (level == 0) {
                EXPECT_LE(text.size(), 2047u);
                EXPECT_NE(text.find(Hebrew() ? L'#' : L'\\'), std::wstring::npos) << where << ": not broken into lines";
                EXPECT_LE(std::count(text.begin(), text.end(), Hebrew() ? L'#' : L'\\'), 9) << where;
            } else {
                ExpectBreakMarks(text, where);
            }
        }
    }
}

TEST_P(LanguageTablesTest, ComicsGiveEveryLevelFramedPagesEndingWithItsTask)
{
    const Atlas task = ReadAtlas("data/gui/interface/menu/menu_task");
    const Atlas mechanic = ReadAtlas("data/gui/interface/menu/menu_mechanik");
    ASSERT_FALSE(task.empty());
    ASSERT_FALSE(mechanic.empty());
    for (const wchar_t* name : {L"carrier_comic_coordinaten.csv", L"mission_comic_coordinaten.csv"}) {
        const auto rows = LanguageRows(name);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0][0], L"level");
        // Level, then page, then the boxes in table order. std::map sorts the keys, so begin() is
        // the lowest level and rbegin() the highest page.
        std::map<int, std::map<int, std::vector<std::vector<std::wstring>>>> levels;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            // Cells 0 and 1 are the level and the page, cells 3 to 5 are read as x, y and width,
            // cell 6 is the kind and cell 7 the content.
            ASSERT_EQ(rows[r].size(), 8u) << "row " << r << ": every cell written";
            levels[std::stoi(rows[r][0])][std::stoi(rows[r][1])].push_back(rows[r]);
        }
        ASSERT_EQ(levels.size(), 24u);
        EXPECT_EQ(levels.begin()->first, 1);
        for (const auto& [level, pages] : levels) {
            const std::string where = plat::WideToUtf8(name) + " level " + std::to_string(level);
            ASSERT_GE(pages.size(), 2u) << where;
            // Pages {1,2,3} pass. Pages {1,3} have highest page 3 but a count of 2, so they fail.
            EXPECT_EQ(pages.rbegin()->first, static_cast<int>(pages.size())) << where << ": pages from 1 without gaps";
            for (const auto& [page, boxes] : pages) {
                // A page opens with its frame, on the screen and clear of the buttons at y 725.
                ASSERT_EQ(boxes.front()[6], L"f") << where;
                ASSERT_TRUE(task.contains(boxes.front()[7])) << where << ": " << plat::WideToUtf8(boxes.front()[7]);
                const auto [frameWidth, frameHeight] = task.at(boxes.front()[7]);
                EXPECT_LE(std::stoi(boxes.front()[3]) + frameWidth, 1024) << where;
                EXPECT_LE(std::stoi(boxes.front()[4]) + frameHeight, 725) << where;
                for (const auto& box : boxes) {
                    const int x = std::stoi(box[3]), y = std::stoi(box[4]), width = std::stoi(box[5]);
                    if (box[6] == L"t") {
                        EXPECT_GT(width, 20) << where;
                        // A text box's x plus its width must lie within the frame width.
                        EXPECT_LE(x + width, frameWidth) << where;
                        // The last page is the task page: the game's level text where the script has no
                        // case, else that text already in capitals.
                        const bool taskPage = page == static_cast<int>(pages.size());
                        // In a three-page level for Hebrew or Chinese, text boxes on page 3 must
                        // read "TASK" and those on pages 1 and 2 must not. For other languages a
                        // page-3 text only has to be non-empty, while earlier pages still must not
                        // read "TASK".
                        if (!taskPage || Hebrew() || Chinese())
                            EXPECT_EQ(box[7] == L"TASK", taskPage) << where;
                        else
                            EXPECT_FALSE(box[7].empty()) << where;
                        // The briefing lowers 97..127 and 1072..1105 by 32; nothing else becomes a capital.
                        for (wchar_t c : box[7]) {
                            // 'a' is shown as 'A' and passes. 'ä' (U+00E4) lies outside the
                            // lowered ranges and stays small, so it fails. U+0451 would be shown
                            // as U+0431, a different letter, and 123..127 would turn into
                            // punctuation, so the next line forbids them outright.
                            const wchar_t shown = ((c >= 97 && c <= 127) || (c >= 1072 && c <= 1105)) ? c - 32 : c;
                            EXPECT_FALSE(std::iswlower(shown) || (c >= 123 && c <= 127) || c == 0x450 || c == 0x451)
                                << where << ": small letter U+" << std::hex << int(c);
                        }
                        EXPECT_EQ(box[7].find(L'~'), std::wstring::npos) << where;
                        if (Chinese()) {
                            EXPECT_EQ(box[7].find(L'#'), std::wstring::npos) << where;
                        }
                    } else if (box[6] != L"f") {
                        // A picture of the atlas that draws it, inside the frame.
                        const Atlas& atlas = box[7].starts_with(L"mechanik") ? mechanic : task;
                        ASSERT_TRUE(atlas.contains(box[7])) << where << ": " << plat::WideToUtf8(box[7]);
                        EXPECT_EQ(width, 0) << where;
                        EXPECT_LE(x + atlas.at(box[7]).first, frameWidth) << where;
                        EXPECT_LE(y + atlas.at(box[7]).second, frameHeight) << where;
                    }
                }
            }
        }
    }
}

TEST_P(LanguageTablesTest, PlaceDescriptionsCoverKinds0To35InTheirOwnPackage)
{
    const auto rows
        = Rows(L"data/language/" + Code() + L".pkg", L"data/language/" + Code() + L"/places_description.csv");
    // A "kind" header plus kinds 0..35 gives 37 rows.
    ASSERT_EQ(rows.size(), 37u);
    EXPECT_EQ(rows[0][0], L"kind");
    for (int kind = 0; kind <= 35; ++kind) {
        const std::string where = "kind " + std::to_string(kind);
        ASSERT_EQ(rows[kind + 1].size(), 2u) << where;
        EXPECT_EQ(rows[kind + 1][0], std::to_wstring(kind)) << where;
        ExpectBreakMarks(rows[kind + 1][1], where);
    }
}

TEST_P(LanguageTablesTest, CreditsAreOneMultiLineValueTheRollCanSplit)
{
    // The file is closed before the load result is asserted, so a failed load still releases the
    // handle.
    iFile* file = cFileManager::Instance().Open(L"data/language.pkg", Code() + L"/credits.txt");
    ASSERT_NE(file, nullptr);
    PropertyFile credits;
    const bool loaded = credits.LoadMultiline(file);
    cFileManager::Instance().Close(file);
    ASSERT_TRUE(loaded);
    const std::wstring text = credits.GetString(L"CREDITS");
    // The CREDITS value must be 2 to 4095 characters, start and end with CRLF, and hold 10 to 256
    // line feeds.
    ASSERT_LE(text.size(), 4095u);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(0, 2), L"\r\n") << "the first line is empty";
    EXPECT_EQ(text.substr(text.size() - 2), L"\r\n") << "the last line ends with its line feed";
    const auto lines = std::count(text.begin(), text.end(), L'\n');
    EXPECT_LE(lines, 256);
    EXPECT_GE(lines, 10);
    std::size_t start = 0;
    // Each line's length is measured between line feeds and includes its '\r'. For "\r\nab\r\n"
    // the first line has length 1 and the second ("ab\r") has length 3.
    for (std::size_t end = text.find(L'\n'); end != std::wstring::npos; end = text.find(L'\n', start)) {
        EXPECT_LE(end - start, 256u);
        start = end + 1;
    }
}

// Runs each TEST_P of the fixture once for each code in kCodes.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageTablesTest, testing::ValuesIn(kCodes));

// css.csv lies at the top of the package, shared by all languages. Its header has "name" in column
// 3, and each data row has three components whose text must round-trip through GetInt unchanged
// and be at most 255.
TEST(TextColours, CssHasTheThirteenNamesWithComponentsInRange)
{
    const std::string previous = plat::CurrentFolder();
    ASSERT_TRUE(plat::ChangeFolder(VELMORA_SOURCE_DIR));
    Table table;
    ASSERT_TRUE(table.Open(L"data/language.pkg", L"css.csv"));
    EXPECT_EQ(table.GetCell(3), L"name");
    std::set<std::wstring> names;
    while (table.NextRow()) {
        names.insert(table.GetCell(3));
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(std::to_wstring(table.GetInt(c)), table.GetCell(c));
            EXPECT_LE(table.GetInt(c), 255);
        }
    }
    EXPECT_EQ(names,
        (std::set<std::wstring> {L"MenuTop", L"MenuTopCount", L"MenuTopShadow", L"MenuStatus", L"MenuStatusCount",
            L"MenuStatusShadow", L"NameOverPlace", L"NameOverPlaceShadow", L"MenuTaskText", L"MenuTaskTextShadow",
            L"TextShadowDefault", L"PriceText", L"PriceTextShadow"}));
    plat::ChangeFolder(previous);
}

}  // namespace
