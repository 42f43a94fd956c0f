/*
 * Parses comma-separated key=value option text into typed lookups with defaults. Keys match
 * without regard to case, the first occurrence of a key wins, and malformed items are dropped
 * rather than failing the parse.
 */
#include <gtest/gtest.h>

#include "devices/device_options.h"

namespace {

using Sonvex::DeviceOptions;

TEST(DeviceOptions, ItemsKeysAndValues)
{
    // This text packs in an empty item, a duplicate key in other case, a value with spaces and
    // parentheses, an item with no '=', an empty key, and a value holding a second '='.
    const DeviceOptions options(L"buflen=200,,global=false,BUFLEN=300,Device_ID=Speakers (USB),lonely,=7,a=b=c");
    EXPECT_EQ(options.GetInt(L"buflen", 500), 200);  // the first occurrence wins
    EXPECT_EQ(options.GetInt(L"BufLen", 500), 200);
    EXPECT_FALSE(options.GetBool(L"global", true));
    EXPECT_EQ(options.GetText(L"device_id", L""), L"Speakers (USB)");
    EXPECT_EQ(options.GetText(L"lonely", L"none"), L"none");  // an item without '=' is ignored
    EXPECT_EQ(options.GetText(L"a", L""), L"b");              // pieces after the second are ignored
    EXPECT_EQ(options.GetInt(L"7", -1), -1);                  // empty pieces are dropped, so "=7" has no value
    EXPECT_EQ(options.GetInt(L"missing", 44100), 44100);
}

// As the rows show, GetInt reads a leading integer after spaces and ignores trailing text, so "
// 42ms" gives 42. It gives 0 rather than the default for non-numbers, and clamps overflow to
// 2147483647. GetBool is true only for "1" or "true" in any case, so "01" and "yes" are false.
// Null text yields every default.
TEST(DeviceOptions, ValueConversions)
{
    struct Case {
        const wchar_t* text;
        int number;
        bool flag;
    };
    const Case cases[] = {
        {L"v=1", 1, true},
        {L"v=TRUE", 0, true},
        {L"v=True", 0, true},
        {L"v=yes", 0, false},
        {L"v=01", 1, false},
        {L"v=  42ms", 42, false},
        {L"v=-3", -3, false},
        {L"v=99999999999", 2147483647, false},
    };
    for (const Case& c : cases) {
        const DeviceOptions options(c.text);
        EXPECT_EQ(options.GetInt(L"v", 7), c.number) << c.text;
        EXPECT_EQ(options.GetBool(L"v", true), c.flag) << c.text;
    }
    const DeviceOptions none(nullptr);
    EXPECT_TRUE(none.GetBool(L"global", true));
    EXPECT_EQ(none.GetText(L"x", L"d"), L"d");
}

}  // namespace
