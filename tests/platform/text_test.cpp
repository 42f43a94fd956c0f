#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "plat/byte_order.h"
#include "plat/format.h"
#include "plat/text.h"

namespace {

TEST(Utf16, RoundTripsSurrogatePairsAndBom)
{
    const std::wstring text = L"Tank\u00e4 \u0416 \U0001F697 \u4e2d";
    for (bool bom : {false, true}) {
        auto bytes = plat::WideToUtf16Le(text, bom);
        // The car emoji needs a surrogate pair: 4 bytes.
        EXPECT_EQ(bytes.size(), (text.size() + 1 + (bom ? 1 : 0)) * 2);
        bool hadBom = !bom;
        EXPECT_EQ(plat::Utf16LeToWide(bytes.data(), bytes.size(), &hadBom), text);
        EXPECT_EQ(hadBom, bom);
    }
}

TEST(Utf16, DamagedInputDecodesWithoutOverrun)
{
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::wstring expected;
    } cases[] = {
        {{0x41, 0x00, 0x42}, L"A"},              // odd trailing byte ignored
        {{0x00, 0xD8, 0x41, 0x00}, L"\uFFFDA"},  // high surrogate without its pair
        {{0x00, 0xDC}, L"\uFFFD"},               // lone low surrogate
        {{0x3D, 0xD8}, L"\uFFFD"},               // high surrogate at the very end
        {{}, L""}, {{0xFF, 0xFE}, L""},          // only the byte-order mark
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::Utf16LeToWide(c.bytes.data(), c.bytes.size()), c.expected);
}

TEST(Utf8, RoundTripAndInvalidSequences)
{
    const std::wstring text = L"Stra\u00dfe \u0436 \U0001F697";
    EXPECT_EQ(plat::Utf8ToWide(plat::WideToUtf8(text)), text);
    EXPECT_EQ(plat::Utf8ToWide("a\xC3"), L"a\uFFFD");        // truncated sequence
    EXPECT_EQ(plat::Utf8ToWide("\xC0\x80"), L"\uFFFD");      // overlong encoding
    EXPECT_EQ(plat::Utf8ToWide("\xED\xA0\x80"), L"\uFFFD");  // encoded surrogate
    EXPECT_EQ(plat::Utf8ToWide("\xFF"
                               "b"),
        L"\uFFFDb");
}

TEST(DecodeText, EveryFormAFileMayBeSavedIn)
{
    using Bytes = std::vector<std::uint8_t>;
    const std::wstring text = L"[Name]\r\nJ\u00fcrgen \u0416 \U0001F697";
    const Bytes le = plat::WideToUtf16Le(text, false);
    Bytes be = le;
    for (std::size_t i = 0; i + 1 < be.size(); i += 2)
        std::swap(be[i], be[i + 1]);
    const std::string utf8 = plat::WideToUtf8(text);
    auto join = [](Bytes head, const auto& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // A profile saved by a Western editor in its 8-bit encoding: an accented name, the euro sign and
    // the letters Windows-1252 puts at 0x80..0x9F, and one of the bytes it leaves undefined.
    const std::string western = "[Name]\r\nJos\xE9 \x80 \x8A\x9F \x81";
    // UTF-16LE without a mark whose characters hold no NUL byte cannot be told from 8-bit text; the
    // game's files always hold some (their keys are ASCII).
    const Bytes cjk = plat::WideToUtf16Le(L"\u4e2d\u6587", false);
    struct Case {
        const char* what;
        Bytes bytes;
        std::wstring expected;
    };
    const Case cases[] = {
        {"UTF-16LE with its mark", join({0xFF, 0xFE}, le), text},
        {"UTF-16LE without a mark", le, text},
        {"UTF-16BE with its mark", join({0xFE, 0xFF}, be), text},
        {"UTF-8 with its mark", join({0xEF, 0xBB, 0xBF}, utf8), text},
        {"UTF-8 without a mark", Bytes(utf8.begin(), utf8.end()), text},
        {"Windows-1252", Bytes(western.begin(), western.end()), L"[Name]\r\nJos\u00e9 \u20ac \u0160\u0178 \u0081"},
        {"UTF-16LE that holds no NUL byte", cjk, L"-N\u2021e"},
        {"a UTF-16BE mark alone", {0xFE, 0xFF}, L""},
        {"a UTF-8 mark alone", {0xEF, 0xBB, 0xBF}, L""},
        {"nothing", {}, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::DecodeText(c.bytes.data(), c.bytes.size()), c.expected) << c.what;
}

TEST(Lower, LatinCyrillicGreek)
{
    EXPECT_EQ(plat::ToLower(L"DATA/Gui/\u00c4\u0416\u0394\u0130x"), L"data/gui/\u00e4\u0436\u03b4\u0131x");
    EXPECT_EQ(plat::ToLowerAscii("Data\xC3\x84"), "data\xC3\x84");
}

TEST(Format, WideFormatTakesWideStrings)
{
    std::wstring name = L"cStateMenu";
    EXPECT_EQ(plat::WFormat(L"Failed to initialize state \"%ls\".", name.c_str()),
        L"Failed to initialize state \"cStateMenu\".");
    EXPECT_EQ(plat::WFormat(L"%02d/%03d %.1f", 7, 12, 2.5), L"07/012 2.5");
    std::wstring longText(5000, L'x');
    EXPECT_EQ(plat::WFormat(L"%ls!", longText.c_str()).size(), 5001u);
    // Longer than any fixed buffer: the whole text, never the format.
    const std::wstring hugeText(3'000'000, L'y');
    EXPECT_EQ(plat::WFormat(L"%ls!", hugeText.c_str()), hugeText + L"!");
    // A narrow argument that is not text under the C locale cannot be converted: nothing, not the format.
    EXPECT_EQ(plat::WFormat(L"<%s>", "\xff\xfe"), L"");
}

TEST(Numbers, ParsedWithoutTheLocale)
{
    EXPECT_EQ(plat::ParseInt(L" 42 "), 42);
    EXPECT_EQ(plat::ParseInt("-7"), -7);
    EXPECT_EQ(plat::ParseInt("+3"), 3);
    EXPECT_FALSE(plat::ParseInt("12abc"));
    EXPECT_FALSE(plat::ParseInt(""));
    EXPECT_FALSE(plat::ParseInt(L"\u0661"));  // non-ASCII digit
    EXPECT_DOUBLE_EQ(*plat::ParseDouble("0.005"), 0.005);
    EXPECT_FALSE(plat::ParseDouble("1,5"));
    EXPECT_EQ(plat::LeadingInt(L"  12abc"), 12);
    EXPECT_EQ(plat::LeadingInt(L"-3.9"), -3);
    EXPECT_EQ(plat::LeadingInt(L"abc"), 0);
    EXPECT_EQ(plat::LeadingInt(L"99999999999999999999"), INT64_MAX);
    EXPECT_DOUBLE_EQ(plat::LeadingDouble(L"7.9 km"), 7.9);
    // The 8-bit forms read UTF-8 text the same way; a non-ASCII byte stops the number.
    EXPECT_EQ(plat::LeadingInt(" \t-12;x"), -12);
    EXPECT_EQ(plat::LeadingInt("\xEF\xBB\xBF"
                               "5"),
        0);
    EXPECT_EQ(plat::LeadingInt(""), 0);
    EXPECT_DOUBLE_EQ(plat::LeadingDouble("0.25\xC2\xB0"), 0.25);
    EXPECT_DOUBLE_EQ(plat::LeadingDouble("-1e2x"), -100.0);
    EXPECT_EQ(plat::LeadingDouble("x1"), 0.0);
    EXPECT_EQ(plat::FormatDouble(0.1), "0.1");
    EXPECT_EQ(plat::FormatDouble(-2.0), "-2");
}

TEST(ByteOrder, LittleEndianBothWays)
{
    std::uint8_t bytes[6] = {0x41, 0x52, 0x43, 0x48, 0xFE, 0xFF};
    EXPECT_EQ(plat::ReadLe32(bytes), 0x48435241u);
    EXPECT_EQ(plat::ReadLe16(bytes + 4), 0xFFFEu);
    plat::WriteLe32(bytes, 0x01000009u);
    plat::WriteLe16(bytes + 4, 0x8010);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 6), (std::vector<std::uint8_t> {9, 0, 0, 1, 0x10, 0x80}));
}

}  // namespace
