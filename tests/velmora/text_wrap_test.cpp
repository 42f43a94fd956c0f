/*
 * Checks how GameData::TextWrap breaks, pads and joins text in a font whose every character is 10
 * pixels wide, so a width in pixels is ten times a character count. A table covers languages,
 * widths and centring; further tests cover Hebrew padding, long texts, the default text shadow and
 * ComposedLine's piece order. Each wrap first sets the language in the GameConfig singleton, and
 * the fixture saves that language in SetUp and restores it in TearDown so other tests see it
 * unchanged.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/ui/composed_line.h"
#include "fixed_advance_font.h"
#include "model/game_data.h"
#include "recording_render.h"

namespace {

using testsupport::FixedAdvanceFont;
using Lines = std::vector<std::wstring>;

// Every character of the font is 10 pixels wide, a blank too.
class TextWrapTest : public ::testing::Test {
protected:
    // GameConfig is a singleton shared by every test, so the language a case sets has to be saved
    // here and put back after the test.
    void SetUp() override { m_savedLanguage = GameConfig::Instance().language; }
    void TearDown() override { GameConfig::Instance().language = m_savedLanguage; }

    // The language has to be set before TextWrap runs, because it picks the layout: word breaks,
    // breaks by character for "chi", and blank padding for "heb".
    void Wrap(const wchar_t* language, bool centre, const std::wstring& text, int width)
    {
        GameConfig::Instance().language = language;
        data.TextWrap(centre, text, width, &font);
    }
    Lines WrappedLines() const
    {
        // WrappedLineCount and WrappedLines are kept apart, so each read checks that the count
        // matches the vector's size.
        EXPECT_EQ(data.WrappedLineCount, static_cast<int>(data.WrappedLines.size()));
        return data.WrappedLines;
    }

    // Advance 10 keeps every width in the cases below easy to check: "abc" is 30 pixels and a
    // blank is 10.
    FixedAdvanceFont font {10};
    GameData data;

private:
    std::wstring m_savedLanguage;
};

// Gives a run of blanks, used to state the padding that centring and Hebrew alignment add.
std::wstring Blanks(int count) { return std::wstring(static_cast<std::size_t>(count), L' '); }

TEST_F(TextWrapTest, LaysOutByTheTable)
{
    struct Case {
        const char* what;
        const wchar_t* language;
        bool centre;
        std::wstring text;
        int width;
        Lines lines;
        std::wstring joined;
    };
    // Worked numbers for the padding cases: centred "abc" in 100 gives (100 - 30) / (10 + 2) / 2 =
    // 5 / 2 = 2 blanks; two 90-pixel lines in 130 give 40 / 10 / 2 = 2; Hebrew "abc" in 100 gives
    // 70 / 10 = 7 blanks on the left, or 3 on each side when centred; Chinese centred gives 70 /
    // 10 / 2 = 3.
    const std::vector<Case> cases {
        {"fits", L"eng", false, L"two words", 200, {L"two words"}, L"two words\n"},
        {"nine characters wider than the box stay whole", L"eng", false, L"ninechars", 40, {L"ninechars"},
            L"ninechars\n"},
        {"a short text shows its '~'", L"eng", false, L"a~b", 200, {L"a~b"}, L"a~b\n"},
        {"'#' breaks a fitting text of ten or more", L"eng", false, L"hello#world!", 500, {L"hello", L"world!"},
            L"hello\nworld!\n"},
        {"'~' breaks too", L"ger", false, L"hello~world!", 500, {L"hello", L"world!"}, L"hello\nworld!\n"},
        {"words", L"eng", false, L"the quick brown fox", 100, {L"the quick", L"brown fox"}, L"the quick\nbrown fox\n"},
        {"an overlong word keeps its own line", L"eng", false, L"abcdefghijklmno pq", 50, {L"abcdefghijklmno", L"pq"},
            L"abcdefghijklmno\npq\n"},
        {"centred one line: (width - line) / (blank + 2) / 2", L"eng", true, L"abc", 100, {L"abc"},
            Blanks(2) + L"abc\n"},
        {"centred, wider than the box: no blanks", L"eng", true, L"abcdefghi", 50, {L"abcdefghi"}, L"abcdefghi\n"},
        {"centred lines: (width - line) / blank / 2", L"eng", true, L"the quick brown fox", 130,
            {L"the quick", L"brown fox"}, Blanks(2) + L"the quick\n" + Blanks(2) + L"brown fox\n"},
        {"Hebrew one line, right-aligned", L"heb", false, L"abc", 100, {Blanks(7) + L"abc"}, Blanks(7) + L"abc\n"},
        {"Hebrew one line, centred by padding both sides", L"heb", true, L"abc", 100, {Blanks(3) + L"abc" + Blanks(3)},
            Blanks(3) + L"abc" + Blanks(3) + L"\n"},
        {"Hebrew alignment stops at 123 blanks", L"heb", false, L"abc", 5000, {Blanks(123) + L"abc"},
            Blanks(123) + L"abc\n"},
        {"Chinese by characters", L"chi", false, L"abcdefghij", 60, {L"abcdef", L"ghij"}, L"abcdef\nghij\n"},
        {"Chinese: '#' is a character", L"chi", false, L"ab#cd", 200, {L"ab#cd"}, L"ab#cd\n"},
        {"Chinese centred by the first character's width", L"chi", true, L"abc", 100, {L"abc"}, Blanks(3) + L"abc\n"},
        {"Chinese short texts stay whole", L"chi", false, L"abcdefghi", 30, {L"abcdefghi"}, L"abcdefghi\n"},
    };
    for (const Case& c : cases) {
        // The same fixture and GameData serve every case, so each case also shows that a new wrap
        // replaces the lines of the one before.
        Wrap(c.language, c.centre, c.text, c.width);
        EXPECT_EQ(WrappedLines(), c.lines) << c.what;
        EXPECT_EQ(data.WrappedText, c.joined) << c.what;
    }
}

TEST_F(TextWrapTest, HebrewLinesEndAtTheRightMargin)
{
    // Twelve words of 3 to 6 characters at 10 pixels each are far wider than 300, so the text has
    // to wrap onto several lines.
    Wrap(L"heb", false, L"one two three four five six seven eight nine ten eleven twelve", 300);
    ASSERT_GT(data.WrappedLineCount, 1);
    int size[2];
    for (const std::wstring& line : WrappedLines()) {
        // GetTextExtent writes the width to size[0]. A padded Hebrew line must land within one
        // blank (10 pixels) of the 300-pixel margin, so it is at most 300 and more than 290.
        font.GetTextExtent(line.c_str(), size);
        EXPECT_LE(size[0], 300) << std::string(line.begin(), line.end());
        EXPECT_GT(size[0], 300 - 10) << std::string(line.begin(), line.end());
    }
}

TEST_F(TextWrapTest, LongTextsWrapWithoutLosingACharacter)
{
    // "abcdefgh " is 9 characters, so the loop stops after 556 repeats at 5004 characters, about
    // 50000 pixels, which is well over 70 lines of 300 pixels.
    std::wstring words;
    while (words.size() < 5000)
        words += L"abcdefgh ";
    std::wstring forced;
    // Seventy '#'-ended pieces force at least 70 lines even though each short piece would fit on
    // its own.
    for (int i = 0; i < 70; ++i)
        forced += L"line " + std::to_wstring(i) + L"#";
    // Blanks and '#' are taken out on both sides before comparing, because breaking may drop or
    // add them. Every other character has to come through once and in order, whether lines break
    // at words, by character, or are padded as in Hebrew.
    for (const auto& [language, text] :
        {std::pair {L"eng", words}, std::pair {L"chi", words}, std::pair {L"heb", words}, std::pair {L"eng", forced}}) {
        Wrap(language, false, text, 300);
        std::wstring kept, expected;
        for (const std::wstring& line : WrappedLines())
            for (wchar_t c : line)
                if (c != L' ' && c != L'#')
                    kept += c;
        for (wchar_t c : text)
            if (c != L' ' && c != L'#')
                expected += c;
        EXPECT_EQ(kept, expected) << language;
        EXPECT_GE(data.WrappedLineCount, 70) << language;
        // WrappedText ends each line with '\n', so its newline count equals the line count.
        EXPECT_EQ(std::count(data.WrappedText.begin(), data.WrappedText.end(), L'\n'), data.WrappedLineCount);
    }
}

TEST_F(TextWrapTest, DefaultTextShadowUsesTheColourTable)
{
    testsupport::RecordingRender render;
    iRender* saved = g_render;
    // The renderer is swapped in only around the call and put back before the check, so a failing
    // expectation cannot leave the global pointing at a local object.
    g_render = &render;
    data.CssColour[10] = {12, 34, 56};
    data.ApplyDefaultTextShadow();
    g_render = saved;
    // The table entry {12, 34, 56} packs as alpha 0xFF, then 0x0C, 0x22 and 0x38.
    EXPECT_EQ(render.shadowColour, 0xFF0C2238u);
}

// Lines put together from pieces: left to right in reading order, except Hebrew, stored in visual order,
// whose first piece stands at the right.
TEST(ComposedLineTest, HebrewSetsItsPiecesRightToLeft)
{
    struct Case {
        const wchar_t* language;
        const wchar_t* line;
    };
    for (const Case& c :
        {Case {L"eng", L"Name   Level 24"}, Case {L"rus", L"Name   Level 24"}, Case {L"heb", L"24 Level   Name"}}) {
        // Joining the five pieces in order gives "Name   Level 24". For "heb" the same pieces are
        // set from right to left.
        EXPECT_EQ(ComposedLine(c.language, {L"Name", L"   ", L"Level", L" ", L"24"}), c.line);
    }
    // No pieces give an empty line, even with Hebrew's reversed order.
    EXPECT_EQ(ComposedLine(L"heb", {}), L"");
}

}  // namespace
