/*
 * Checks PropertyFile, which reads text made of "[key]" lines, each followed by a value line, into
 * a map with lower-cased, sorted keys. It answers typed lookups with defaults and writes the map
 * back to disk. Byte input is wrapped in an OwnedMemoryFile and passed to Load, and results are
 * compared through Entries as ordered pairs. Parsing cases cover UTF-16 in both byte orders, UTF-8
 * with and without a mark, Windows-1252, line endings, blank lines and damaged input. Later tests
 * cover the setters, Serialize writing (true) and reading (false), and LoadMultiline, whose values
 * run to the next hash.
 */
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/files/file_manager.h"
#include "app/files/memory_file.h"
#include "app/files/property_file.h"
#include "junk_bytes.h"
#include "owned_memory_file.h"
#include "plat/text.h"
#include "temp_folder.h"

namespace {

using testsupport::TempFolder;
using Bytes = std::vector<std::uint8_t>;
using Map = std::vector<std::pair<std::wstring, std::wstring>>;

// Gives the UTF-16LE bytes of the text, led by the byte-order mark unless withBom is false.
Bytes Utf16(const std::wstring& text, bool withBom = true) { return plat::WideToUtf16Le(text, withBom); }

bool LoadBytes(PropertyFile& file, Bytes bytes) { return file.Load(new OwnedMemoryFile(std::move(bytes))); }

// Copies the entries in the map's own order; every expected list is sorted by key, so order counts
// in the comparisons.
Map Entries(const PropertyFile& file) { return Map(file.GetEntries().begin(), file.GetEntries().end()); }

struct ParseCase {
    const char* name;
    Bytes bytes;
    Map expected;
};

TEST(PropertyFile, ReadsKeysAndValuesFromEveryFormOfFile)
{
    // The text is encoded little-endian with its mark, then every byte pair is swapped, which
    // turns both the mark and each unit big-endian.
    Bytes bigEndian = Utf16(L"[a]\r\n\u0416\r\n");
    for (std::size_t i = 0; i + 1 < bigEndian.size(); i += 2)
        std::swap(bigEndian[i], bigEndian[i + 1]);
    const std::string utf8 = plat::WideToUtf8(L"[a]\r\n\u0416\r\n");
    // EF BB BF is the UTF-8 mark, followed by the same text.
    Bytes utf8Marked = {0xEF, 0xBB, 0xBF};
    utf8Marked.insert(utf8Marked.end(), utf8.begin(), utf8.end());
    // In Windows-1252, 0xE9 is é and 0x80 the euro sign, as the expected value spells out.
    const std::string western = "[NAME 1]\r\nJos\xE9 \x80\r\n[carrier 1]\r\n17\r\n";
    Bytes oddCount = Utf16(L"[a]\r\n12");
    // One stray byte follows the last whole unit, and the reader must drop it.
    oddCount.push_back(0x33);

    const std::vector<ParseCase> cases = {
        {"keys lower-cased, values kept whole", Utf16(L"[LANGUAGE]\r\neng\r\n[Music Volume]\r\n   0.80000\r\n"),
            {{L"language", L"eng"}, {L"music volume", L"   0.80000"}}},
        {"CR and LF alone end lines too", Utf16(L"[a]\r1\r[b]\n2\n[c]\n\r3"),
            {{L"a", L"1"}, {L"b", L"2"}, {L"c", L"3"}}},
        {"blank lines between pairs are ignored", Utf16(L"\r\n\r\n[a]\r\n1\r\n\r\n\r\n[b]\r\n2"),
            {{L"a", L"1"}, {L"b", L"2"}}},
        {"an empty value keeps the next key", Utf16(L"[a]\r\n\r\n[b]\r\n1\r\n"), {{L"a", L""}, {L"b", L"1"}}},
        {"an empty value at the end", Utf16(L"[a]\r\n1\r\n[b]\r\n\r\n"), {{L"a", L"1"}, {L"b", L""}}},
        {"a value after blank lines still belongs to its key", Utf16(L"[a]\r\n\r\n\r\nvalue\r\n[b]\r\n2\r\n"),
            {{L"a", L"value"}, {L"b", L"2"}}},
        {"a last key without value line ends the file", Utf16(L"[a]\r\n1\r\n[b]\r\n"), {{L"a", L"1"}}},
        {"a later key replaces an earlier one", Utf16(L"[a]\r\n1\r\n[A]\r\n2\r\n"), {{L"a", L"2"}}},
        {"the text ends at a NUL", Utf16(std::wstring(L"[a]\r\n1\r\n\0[b]\r\n2", 15)), {{L"a", L"1"}}},
        {"the key is the line without its first and last character", Utf16(L"xKeyx\r\n1\r\n[\r\n2\r\n"),
            {{L"", L"2"}, {L"key", L"1"}}},
        {"non-Latin text and characters beyond U+FFFF", Utf16(L"[ИМЯ]\r\nЖёлтый \U0001F600\r\n"),
            {{L"имя", L"Жёлтый \U0001F600"}}},
        {"no byte-order mark", Utf16(L"[a]\r\n1", false), {{L"a", L"1"}}},
        {"UTF-16BE after its mark", bigEndian, {{L"a", L"\u0416"}}},
        {"UTF-8 after its mark", utf8Marked, {{L"a", L"\u0416"}}},
        {"UTF-8 without a mark", Bytes(utf8.begin(), utf8.end()), {{L"a", L"\u0416"}}},
        {"an odd last byte is dropped", oddCount, {{L"a", L"12"}}},
        {"8-bit text of a Western editor (Windows-1252)", Bytes(western.begin(), western.end()),
            {{L"carrier 1", L"17"}, {L"name 1", L"Jos\u00e9 \u20ac"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyFile file;
        // Every one of these inputs holds at least one key, so Load returns true.
        EXPECT_TRUE(LoadBytes(file, c.bytes));
        EXPECT_EQ(Entries(file), c.expected);
    }
}

TEST(PropertyFile, AFileWithoutKeysGivesFalseAndEveryLookupItsDefault)
{
    // An empty file, a bare mark, blank lines, a key with no value line and a single byte that
    // forms no whole unit all leave the map empty.
    const std::vector<Bytes> keyless = {{}, {0xFF, 0xFE}, Utf16(L"\r\n\r\n"), Utf16(L"[only a key]\r\n"), {0x41}};
    for (const auto& bytes : keyless) {
        PropertyFile file;
        EXPECT_FALSE(LoadBytes(file, bytes));
        EXPECT_TRUE(file.GetEntries().empty());
        EXPECT_FALSE(file.Find(L"only a key"));
        // With no entries, each typed lookup falls back to its default and GetString to an empty
        // string.
        EXPECT_EQ(file.GetInt(L"x", 7), 7);
        EXPECT_FLOAT_EQ(file.GetFloat(L"x", 2.5f), 2.5f);
        EXPECT_EQ(file.GetString(L"x"), L"");
    }
    PropertyFile file;
    // A null file is refused.
    EXPECT_FALSE(file.Load(nullptr));
}

TEST(PropertyFile, LoadingAShortFileAfterALongOneKeepsOnlyTheShortOne)
{
    PropertyFile file;
    ASSERT_TRUE(LoadBytes(file, Utf16(L"[a]\r\n1\r\n[b]\r\n2\r\n[c]\r\n3\r\n")));
    ASSERT_TRUE(LoadBytes(file, Utf16(L"[z]\r\n9\r\n")));
    // Loading replaces the map instead of merging into it: a, b and c are gone.
    EXPECT_EQ(Entries(file), (Map {{L"z", L"9"}}));
}

TEST(PropertyFile, HugeLinesAndBinaryJunkNeverBreakTheReader)
{
    const std::wstring longValue(1 << 20, L'v');
    PropertyFile file;
    ASSERT_TRUE(LoadBytes(file, Utf16(L"[" + std::wstring(5000, L'k') + L"]\r\n" + longValue + L"\r\n[b]\r\n2")));
    // The 5000-character key was stored lower-cased, so the upper-case lookup finds it and the
    // 1,048,576-character value comes back whole.
    EXPECT_EQ(file.GetString(std::wstring(5000, L'K')), longValue);
    EXPECT_EQ(file.GetInt(L"b", 0), 2);

    // Lines of pseudo-random characters with an odd byte count: whatever pairs they form, reading ends cleanly.
    const Bytes junk = JunkUtf16(12345);
    EXPECT_TRUE(LoadBytes(file, junk));
    // Each stored key looks up its own value, so whatever keys the junk produced are already in
    // the form lookups use.
    for (const auto& [key, value] : file.GetEntries())
        EXPECT_EQ(file.GetString(key), value);
}

TEST(PropertyFile, TypedLookupsReadLikeTheCLibraryAndIgnoreCase)
{
    PropertyFile file;
    ASSERT_TRUE(LoadBytes(file,
        Utf16(L"[Digits]\r\n12abc\r\n[letters]\r\nabc\r\n[neg]\r\n  -7\r\n[big]\r\n"
              L"99999999999\r\n[vol]\r\n   0.80000\r\n")));
    EXPECT_TRUE(file.Find(L"DIGITS"));
    // Reading stops at the first non-digit: 12abc gives 12.
    EXPECT_EQ(file.GetInt(L"digits", -1), 12);
    EXPECT_EQ(file.GetInt(L"letters", -1), 0);  // the key exists: 0, not the default
    EXPECT_EQ(file.GetInt(L"missing", -1), -1);
    EXPECT_EQ(file.GetInt(L"neg", 0), -7);
    // 99999999999 is beyond the int range and comes back as INT_MAX.
    EXPECT_EQ(file.GetInt(L"big", 0), INT_MAX);
    // The value was stored padded with spaces; leading blanks are skipped.
    EXPECT_FLOAT_EQ(file.GetFloat(L"VOL", 0.0f), 0.8f);
    EXPECT_FLOAT_EQ(file.GetFloat(L"letters", 5.0f), 0.0f);
    // GetString returns the value untouched, spaces included.
    EXPECT_EQ(file.GetString(L"Neg"), L"  -7");
}

TEST(PropertyFile, SettersFormatAndAppend)
{
    PropertyFile file;
    // Floats come out ten wide with five decimals, so 1.0f gives three spaces and 1.00000.
    // -12345.678f overflows the width and shows the float's nearest value, -12345.67773.
    file.SetFloat(L"One", 1.0f);
    file.SetFloat(L"vol", 0.8f);
    file.SetFloat(L"wide", -12345.678f);
    file.SetInt(L"count", -42);
    file.SetString(L"Text", L"a");
    // Appending joins the old and new values with one space, and keys match whatever their case,
    // so Text and text share the entry "a b".
    file.SetString(L"text", L"b", true);
    file.SetString(L"fresh", L"c", true);  // appending to a missing key just sets it
    EXPECT_EQ(Entries(file),
        (Map {{L"count", L"-42"}, {L"fresh", L"c"}, {L"one", L"   1.00000"}, {L"text", L"a b"}, {L"vol", L"   0.80000"},
            {L"wide", L"-12345.67773"}}));
}

TEST(PropertyFile, SavesTheMarkAndSortedPairsAndReadsThemBack)
{
    TempFolder temp;
    PropertyFile file;
    file.SetString(L"b", L"2");
    file.SetString(L"A", L"1");
    file.SetString(L"empty", L"");
    file.SetString(L"\uFF21", L"fullwidth");          // U+FF21 comes after the surrogates of U+1F600 in UTF-16
    file.SetString(L"\U0001F600", L"beyond U+FFFF");  // and before it by code point
    file.SetString(L"name", L"Жёлтый");
    // Serialize with true writes the map to the path; with false, as below, it reads the file
    // back.
    ASSERT_TRUE(file.Serialize(plat::Utf8ToWide(temp / "out.cfg"), true));

    // The file is UTF-16LE with its mark, each pair written as [key] CR LF value CR LF; an empty
    // value leaves a blank line.
    EXPECT_EQ(temp.Read("out.cfg"),
        Utf16(L"[a]\r\n1\r\n[b]\r\n2\r\n[empty]\r\n\r\n[name]\r\nЖёлтый\r\n"
              L"[\U0001F600]\r\nbeyond U+FFFF\r\n[\uFF21]\r\nfullwidth\r\n"));

    PropertyFile again;
    ASSERT_TRUE(again.Serialize(plat::Utf8ToWide(temp / "out.cfg"), false));
    EXPECT_EQ(Entries(again), Entries(file));
}

TEST(PropertyFile, SavingReplacesTheWholeFileAndAnEmptyMapWritesNothing)
{
    TempFolder temp;
    temp.WriteUtf16("out.cfg", L"[a]\r\nold value\r\n[b]\r\n2\r\n[c]\r\n3\r\n");
    PropertyFile file;
    file.SetInt(L"a", 1);
    ASSERT_TRUE(file.Serialize(plat::Utf8ToWide(temp / "out.cfg"), true));
    EXPECT_EQ(temp.Read("out.cfg"), Utf16(L"[a]\r\n1\r\n"));  // no tail of the longer old file

    PropertyFile empty;
    // An empty map writes nothing and returns false. The existing file is left as it was, and no
    // new one is created.
    EXPECT_FALSE(empty.Serialize(plat::Utf8ToWide(temp / "out.cfg"), true));
    EXPECT_FALSE(empty.Serialize(plat::Utf8ToWide(temp / "new.cfg"), true));
    EXPECT_EQ(temp.Read("out.cfg"), Utf16(L"[a]\r\n1\r\n"));
    // Only the one file: no temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 1);
}

TEST(PropertyFile, MultilineValuesRunToTheNextHashAndTheFileStaysOpen)
{
    // A value starts right after the key's closing bracket, line ending included, and runs up to
    // the next #. The last value, with no #, runs to the end of the text.
    const Bytes bytes = Utf16(L"[CREDITS]\r\nline one\r\n line two\r\n#\r\n[Other]\nx#[last]\r\nno end");
    cMemoryFile memory(bytes.data(), static_cast<unsigned>(bytes.size()));
    PropertyFile file;
    ASSERT_TRUE(file.LoadMultiline(&memory));
    EXPECT_EQ(Entries(file),
        (Map {{L"credits", L"\r\nline one\r\n line two\r\n"}, {L"last", L"\r\nno end"}, {L"other", L"\nx"}}));
    // Given back by the caller, not by the reader: the file is still ours to read.
    EXPECT_EQ(memory.GetSize(), bytes.size());

    cMemoryFile keyOnly(nullptr, 0);
    // An empty memory file holds no key, so the load fails.
    EXPECT_FALSE(file.LoadMultiline(&keyOnly));
}

}  // namespace
