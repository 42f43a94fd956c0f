#include <string>

#include <gtest/gtest.h>

#include "visual_order.h"

namespace {

struct OrderCase {
    const wchar_t* logical;
    const wchar_t* visual;
};

class VisualLineTest : public testing::TestWithParam<OrderCase> { };

TEST_P(VisualLineTest, ReversesHebrewAndKeepsLatinRunsAndNumbersReadable)
{
    EXPECT_EQ(texts::VisualLine(GetParam().logical), GetParam().visual);
}

INSTANTIATE_TEST_SUITE_P(Lines, VisualLineTest,
    testing::Values(OrderCase {L"", L""}, OrderCase {L"\u05D0\u05D1\u05D2", L"\u05D2\u05D1\u05D0"},
        // The full stop ends the sentence on the left of the screen.
        OrderCase {L"\u05D0\u05D1.", L".\u05D1\u05D0"},
        // A number stays in its own order, with its thousands separator.
        OrderCase {L"\u05D0 10,000 \u05D1", L"\u05D1 10,000 \u05D0"},
        // A Latin name of two words stays one run; the blank inside it is kept.
        OrderCase {L"\u05D0 Corvale Ring!", L"!Corvale Ring \u05D0"},
        // Brackets are mirrored so they still open towards their contents.
        OrderCase {L"\u05D0 (\u05D1)", L"(\u05D1) \u05D0"},
        // A mark after a Latin run belongs to the right-to-left text around it.
        OrderCase {L"\u05DC-Brightmile \u05D9\u05E9", L"\u05E9\u05D9 Brightmile-\u05DC"},
        // "3+" in reading order puts the sign on the left of the number on screen.
        OrderCase {L"3+", L"+3"}));

TEST(VisualText, KeepsTheLinesInOrderAndTurnsEachOne)
{
    EXPECT_EQ(texts::VisualText(L"\u05D0\u05D1#\u05D2\u05D3 12"), L"\u05D1\u05D0#12 \u05D3\u05D2");
    EXPECT_EQ(texts::VisualText(L"#\u05D0\u05D1#"), L"#\u05D1\u05D0#");
    EXPECT_EQ(texts::VisualText(L"\u05D0\u05D1\\\u05D2", L"\\"), L"\u05D1\u05D0\\\u05D2");
}

}  // namespace
