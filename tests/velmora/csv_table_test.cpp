/*
 * Tests the CSV table reader over UTF-16 text with and without a byte-order mark and over UTF-8
 * text. Each text is encoded, handed to Parse as a heap memory file, and walked row by row by
 * Collect. The rows and the widest column count are then compared with a case table. Further tests
 * check the number readers, columns out of range, skipping a header row, long lines, and opening
 * by path or from a package through the file manager, which must leave no package open.
 */
#include <climits>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/files/csv_table.h"
#include "app/files/file_manager.h"
#include "app/files/memory_file.h"
#include "owned_memory_file.h"
#include "package_writer.h"
#include "plat/text.h"
#include "temp_folder.h"

namespace {

using testsupport::TempFolder;
using Rows = std::vector<std::vector<std::wstring>>;
using Bytes = std::vector<std::uint8_t>;

// The table gives the file back (deletes it) after parsing.
using OwnedBytes = OwnedMemoryFile;

// These overloads let Collect serve both char and wchar_t tables: narrow cells are read as UTF-8
// and widened, while wide cells pass through unchanged.
std::wstring Cell(const std::string& cell) { return plat::Utf8ToWide(cell); }
std::wstring Cell(const std::wstring& cell) { return cell; }

// Every row from the cursor on, each as many cells as its row holds up to maxColumns.
template <typename Char> Rows Collect(CsvTable<Char>& table)
{
    Rows rows;
    if (!table.IsValid())
        return rows;
    // A valid table already stands on a row, so the first row is read before NextRow is asked for
    // the next.
    do {
        std::vector<std::wstring> row;
        for (int c = 0; c < table.GetMaxColumns(); ++c)
            row.push_back(Cell(table.GetCell(c)));
        // GetCell gives "" past the end of a row, so trailing empty cells are dropped to compare a
        // row by what it holds; "a" in a three-column table gives {"a"}, not {"a", "", ""}.
        while (!row.empty() && row.back().empty())
            row.pop_back();
        rows.push_back(row);
    } while (table.NextRow());
    return rows;
}

enum class Encoding { Utf16WithBom, Utf16, Utf8 };

// Encodes the text, parses it, reports GetMaxColumns through maxColumns when that is given, and
// returns the collected rows.
Rows ParseAs(Encoding encoding, const std::wstring& text, int* maxColumns = nullptr)
{
    if (encoding == Encoding::Utf8) {
        std::string utf8 = plat::WideToUtf8(text);
        CsvTable<char> table;
        // The table takes this heap file and deletes it after parsing, so it is never freed here.
        table.Parse(new OwnedBytes(Bytes(utf8.begin(), utf8.end())));
        if (maxColumns)
            *maxColumns = table.GetMaxColumns();
        return Collect(table);
    }
    CsvTable<wchar_t> table;
    // The second argument selects whether the UTF-16 bytes begin with a byte-order mark.
    table.Parse(new OwnedBytes(plat::WideToUtf16Le(text, encoding == Encoding::Utf16WithBom)));
    if (maxColumns)
        *maxColumns = table.GetMaxColumns();
    Rows rows = Collect(table);
    // The byte-order mark stays in the first cell; take it off to compare the rest.
    if (encoding == Encoding::Utf16WithBom && !rows.empty() && !rows[0].empty() && rows[0][0][0] == 0xFEFF)
        rows[0][0].erase(0, 1);
    return rows;
}

// The expected rows are listed without trailing empty cells, matching Collect; maxColumns is the
// table-wide count, not the first row's.
struct CsvCase {
    const char* what;
    std::wstring text;
    Rows rows;
    int maxColumns;
};

// For example, "7;;x\r\n1;2;3" drops the empty field, so x becomes column 1, while the second
// row's three cells make maxColumns 3.
const CsvCase kCases[] = {
    {"two cells", L"1;Text", {{L"1", L"Text"}}, 2},
    {"quoted cells lose their quotes", L"\"a b\";\"c\"", {{L"a b", L"c"}}, 2},
    {"two quotes or one quote give an empty cell", L"\"\";\"", {{}}, 2},
    {"an empty field moves the cells after it left", L"7;;x\r\n1;2;3", {{L"7", L"x"}, {L"1", L"2", L"3"}}, 3},
    {"separators at the ends give nothing", L";a;b;\r\n", {{L"a", L"b"}}, 2},
    {"quotes do not protect separators", L"\"x;y\";z", {{L"x", L"y", L"z"}}, 3},
    {"a quote inside a cell stays", L"say \"hi\" now;b", {{L"say \"hi\" now", L"b"}}, 2},
    {"CR LF endings", L"a;b\r\nc;d\r\n", {{L"a", L"b"}, {L"c", L"d"}}, 2},
    {"CR endings", L"a;b\rc;d\r", {{L"a", L"b"}, {L"c", L"d"}}, 2},
    {"LF endings, last line without one", L"a\nb\nc", {{L"a"}, {L"b"}, {L"c"}}, 1},
    {"a blank line vanishes", L"a\r\nb\r\n\r\nc\r\n", {{L"a"}, {L"b"}, {L"c"}}, 1},
    {"a line of separators is a row without cells", L"a\n;;;\nb", {{L"a"}, {}, {L"b"}}, 1},
    {"a leading line ending gives no rows", L"\nabc", {}, 0},
    {"a NUL ends its line", std::wstring(L"ab\0cd;e\nf", 9), {{L"ab"}, {L"f"}}, 1},
    {"a NUL at the start of a line ends the table", std::wstring(L"a\n\0b\nc", 6), {{L"a"}}, 1},
    {"text beyond Latin", L"\u0416\u0443\u043a;\u4e2d\u6587;\U0001F697",
        {{L"\u0416\u0443\u043a", L"\u4e2d\u6587", L"\U0001F697"}}, 3},
    {"empty file", L"", {}, 0},
};

TEST(CsvTable, CellsAndRowsInEveryEncoding)
{
    for (Encoding encoding : {Encoding::Utf16WithBom, Encoding::Utf16, Encoding::Utf8}) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(::testing::Message() << c.what << " (encoding " << static_cast<int>(encoding) << ")");
            // The mark is the first character of the first cell, so a text that starts with a quote,
            // a separator or a line ending (or is empty) reads differently with it.
            if (encoding == Encoding::Utf16WithBom && (c.text.empty() || std::wcschr(L"\";\n", c.text[0])))
                continue;
            // Starts at -1 so that a parse which never reports a column count cannot pass as 0.
            int maxColumns = -1;
            EXPECT_EQ(ParseAs(encoding, c.text, &maxColumns), c.rows);
            EXPECT_EQ(maxColumns, c.maxColumns);
        }
    }
}

TEST(CsvTable, ByteOrderMarkStaysInTheFirstCell)
{
    CsvTable<wchar_t> table;
    ASSERT_TRUE(table.Parse(new OwnedBytes(plat::WideToUtf16Le(L"12;x\r\n34", true))));
    EXPECT_EQ(table.GetCell(0), L"\uFEFF12");
    EXPECT_EQ(table.GetInt(0), 0);
    ASSERT_TRUE(table.NextRow());
    EXPECT_EQ(table.GetInt(0), 34);

    // An odd last byte is ignored.
    Bytes odd = plat::WideToUtf16Le(L"5;6");
    // Appending one byte makes the length odd; the same table is reused, and Parse replaces its
    // earlier contents.
    odd.push_back('7');
    ASSERT_TRUE(table.Parse(new OwnedBytes(odd)));
    EXPECT_EQ(table.GetCell(1), L"6");
}

TEST(CsvTable, CellReadersAndColumnsOutOfRange)
{
    // With the empty field dropped, the cells are "12abc", " -7", "x", "99999999999", "2.5x",
    // "1e3" and "-0.125": seven cells, read by their leading numbers.
    std::string text = "12abc; -7;;x;99999999999;2.5x;1e3;-0.125\n1;2";
    CsvTable<char> table;
    ASSERT_TRUE(table.Parse(new OwnedBytes(Bytes(text.begin(), text.end()))));
    EXPECT_EQ(table.GetMaxColumns(), 7);
    EXPECT_EQ(table.GetInt(0), 12);
    EXPECT_EQ(table.GetInt(1), -7);
    EXPECT_EQ(table.GetInt(2), 0);  // "x": the empty field moved it left
    // A value too large for int is clamped to INT_MAX rather than wrapped.
    EXPECT_EQ(table.GetInt(3), INT_MAX);
    EXPECT_DOUBLE_EQ(table.GetFloat(4), 2.5);
    EXPECT_DOUBLE_EQ(table.GetFloat(5), 1000.0);
    EXPECT_DOUBLE_EQ(table.GetFloat(6), -0.125);
    EXPECT_EQ(table.GetCell(7), "");
    EXPECT_EQ(table.GetCell(-1), "");
    EXPECT_EQ(table.GetInt(-1), 0);
    EXPECT_DOUBLE_EQ(table.GetFloat(100), 0.0);
    ASSERT_TRUE(table.NextRow());
    EXPECT_EQ(table.GetCell(2), "");  // within maxColumns but beyond this row
    // Past the last row NextRow stays false, and every cell reads as "".
    EXPECT_FALSE(table.NextRow());
    EXPECT_FALSE(table.NextRow());
    EXPECT_EQ(table.GetCell(0), "");
}

TEST(CsvTable, SkipFirstRow)
{
    CsvTable<wchar_t> table;
    table.SetSkipFirstRow(true);
    ASSERT_TRUE(table.Parse(new OwnedBytes(plat::WideToUtf16Le(L"header\r\nvalue\r\n"))));
    // The row count includes the skipped header, while the cursor starts on the second row.
    EXPECT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(table.GetCell(0), L"value");
    EXPECT_FALSE(table.NextRow());
    EXPECT_FALSE(table.NextRow());

    // A table whose only row is skipped is not valid, though it holds one row.
    EXPECT_FALSE(table.Parse(new OwnedBytes(plat::WideToUtf16Le(L"header"))));
    EXPECT_EQ(table.GetRowCount(), 1);
    EXPECT_FALSE(table.IsValid());
    // A null file fails and leaves the table with no rows.
    EXPECT_FALSE(table.Parse(nullptr));
    EXPECT_EQ(table.GetRowCount(), 0);
}

TEST(CsvTable, LongLinesAreKeptWhole)
{
    // A single cell of 40000 characters must come back whole, and the next line must still start
    // at "b".
    std::wstring longCell(40000, L'w');
    CsvTable<wchar_t> table;
    ASSERT_TRUE(table.Parse(new OwnedBytes(plat::WideToUtf16Le(L"a;" + longCell + L"\nb"))));
    EXPECT_EQ(table.GetCell(1), longCell);
    ASSERT_TRUE(table.NextRow());
    EXPECT_EQ(table.GetCell(0), L"b");
}

TEST(CsvTable, OpensThroughTheFileManagerByNameAndFromPackages)
{
    TempFolder dir;
    // The language file is UTF-16 for a wchar_t table, and the sound files are UTF-8 for char
    // tables.
    dir.WriteUtf16("data/Language/ENG/Carrier.csv", L"1;Erste\r\n2;Zweite\r\n");
    dir.Write("data/sound/sound.csv", "id;name\n1;click\n");
    tools::PackageWriter writer;
    std::string sounds = "id;name\n7;engine\n";
    ASSERT_TRUE(writer.Add(L"sound.csv", Bytes(sounds.begin(), sounds.end())));
    ASSERT_TRUE(writer.Save(dir / "data/sound/sound.pkg"));
    const std::wstring root = plat::Utf8ToWide(dir.Path());

    // The path is written in lower case and the package entry in upper case, so both lookups must
    // match names regardless of case.
    CsvTable<wchar_t> carrier(root + L"/data/language/eng/carrier.csv");
    ASSERT_TRUE(carrier.IsValid());
    EXPECT_EQ(carrier.GetRowCount(), 2);
    EXPECT_EQ(carrier.GetCell(1), L"Erste");

    CsvTable<char> fromPackage;
    fromPackage.SetSkipFirstRow(true);
    ASSERT_TRUE(fromPackage.Open(root + L"/data/sound/sound.pkg", L"SOUND.CSV"));
    EXPECT_EQ(fromPackage.GetCell(1), "engine");
    // No archive: the folder named like it.
    CsvTable<char> loose;
    // The loose file is read without skipping, so its header "id" is the first cell.
    ASSERT_TRUE(loose.Open(root + L"/data/sound.pkg", L"sound.csv"));
    EXPECT_EQ(loose.GetCell(0), "id");

    EXPECT_FALSE(loose.Open(root + L"/missing.csv"));
    EXPECT_EQ(loose.GetRowCount(), 0);
    EXPECT_EQ(cFileManager::Instance().OpenPackageCount(), 0u);  // every file was given back
}

}  // namespace
