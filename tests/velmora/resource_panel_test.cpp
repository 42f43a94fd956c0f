// The HUD's resource panel: the gauges' order, bars, percentages and icons (also for capacities of 0 and
// stocks beyond the capacity), advice on a gauge click, and the low-stock and buy-upgrades hints.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "build_panel_fixture.h"

namespace {

using testsupport::BuildPanelTest;

// Fixture for the resource panel tests: each test starts in Modus 1 on level 4 with the HUD
// already active.
class ResourcePanelTest : public BuildPanelTest {
protected:
    ResourcePanelTest()
    {
        Data().Modus = 1;
        Data().Level = 4;
        hud.SetActive(true);
    }
    // Draws one frame of the panel. Both capture lists are emptied first, so LastDrawn and
    // LastText see only this frame. The click is consumed afterwards, so a click the panel ignored
    // cannot carry into the next call.
    void Panel(bool click = false)
    {
        if (click)
            Click();
        drawn.clear();
        render.texts.clear();
        hud.DrawResourcePanel();
        Data().ConsumeClick();
    }
    // Sets the capacity and then the stock of one resource kind. The kind is the index into both
    // arrays, so it must lie inside their range.
    static void Stock(int kind, int amount, int capacity)
    {
        Data().Reservoar[static_cast<std::size_t>(kind)] = capacity;
        Data().Resource[static_cast<std::size_t>(kind)] = amount;
    }
    // Copies the first ResourceKindCount entries of the panel's kind list, the order in which the
    // gauges are laid out.
    std::vector<int> Kinds() const
    {
        return {hud.ResourceKinds.begin(), hud.ResourceKinds.begin() + hud.ResourceKindCount};
    }
};

TEST_F(ResourcePanelTest, GaugeShowsTheStockAsBarPercentageAndIcon)
{
    struct Case {
        const char* what;
        int amount;
        int capacity;
        bool tutorial;
        const wchar_t* bar;  // null: no bar drawn
        int barWidth;
        const wchar_t* percent;
        bool blinks;  // the "_over" icon shows on the blink's off frames
    };
    // The bar grows with the fill: 31 of 100 gives 18 px, 20 of 100 gives 11 px, and a full or
    // overfull stock gives 61 px. INT_MAX over a capacity of 1 must print INT_MAX itself, since
    // 100 times it does not fit in an int. The blink covers the low, empty, zero-capacity and
    // negative cases, and the tutorial look even at a third.
    const Case cases[] = {
        {"a third", 31, 100, false, L"resource_bar_yellow.png", 18, L"31%", false},
        {"a third, tutorial", 31, 100, true, L"resource_bar.png", 18, L"31%", true},
        {"low", 20, 100, false, L"resource_bar_red.png", 11, L"20%", true},
        {"full", 100, 100, false, L"resource_bar_green.png", 61, L"100%", false},
        {"empty", 0, 100, false, nullptr, 0, L"0%", true},
        {"no capacity", 5, 0, false, nullptr, 0, L"0%", true},
        {"beyond the capacity", INT_MAX, 1, false, L"resource_bar_green.png", 61, L"2147483647%", false},
        {"negative", -20, 100, false, nullptr, 0, L"-20%", true},
    };
    // A single place of kind 6 gives the panel one gauge, the one with the resource_benzin icon.
    Data().CreatePlace(6, 100, 100, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Flags are cleared every round so the tutorial flag of one case does not leak into the
        // next.
        Story::Instance().ClearFlags();
        if (c.tutorial)
            Story::Instance().SetFlag("help3");
        Stock(6, c.amount, c.capacity);
        // Reopening the HUD restarts the blink, so every case sees the same first frame.
        hud.SetActive(false);
        hud.SetActive(true);  // the blink starts off
        Panel();
        const auto* bar = c.bar ? LastDrawn(c.bar) : nullptr;
        if (c.bar) {
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->width, c.barWidth);
            EXPECT_EQ(bar->height, 12);
            EXPECT_EQ(bar->x, 40);
            EXPECT_EQ(bar->y, kHudY + 125);
        } else {
            // With no bar expected, none of these bar sprites may appear.
            for (const auto* name : {L"resource_bar.png", L"resource_bar_red.png", L"resource_bar_green.png"})
                EXPECT_EQ(LastDrawn(name), nullptr);
        }
        ASSERT_NE(LastText(c.percent), nullptr);
        EXPECT_EQ(LastText(c.percent)->x, 50);
        EXPECT_EQ(LastDrawn(L"resource_benzin_over.png") != nullptr, c.blinks);
        // 250 ms later the plain icon sits 52 px below kHudY, and the "_over" icon is gone
        // whatever the stock.
        Step(250);
        Panel();
        EXPECT_EQ(LastDrawn(L"resource_benzin.png")->y, kHudY + 52);
        EXPECT_EQ(LastDrawn(L"resource_benzin_over.png"), nullptr);
        // The tutorial look names the stock in yellow.
        EXPECT_EQ(LastText(V(181))->colour, c.tutorial ? 0xFFFFFF00u : 0xFFFFFFFFu);
    }
}

TEST_F(ResourcePanelTest, FuelsComeFirstInTheOrderOfTheirFirstPlace)
{
    // Kind 6 has two places. The expected order keeps 8 before 6 because 8's first place is made
    // first, and it lists 6 once. It puts 13 and 5 after the fuels in creation order and leaves
    // kind 2 without a gauge.
    Data().CreatePlace(13, 0, 10, 1, 1);
    Data().CreatePlace(8, 0, 20, 1, 1);
    Data().CreatePlace(6, 0, 30, 1, 1);
    Data().CreatePlace(6, 0, 40, 1, 1);
    Data().CreatePlace(2, 0, 50, 1, 1);
    Data().CreatePlace(5, 0, 60, 1, 1);
    Panel();
    EXPECT_EQ(Kinds(), (std::vector<int> {8, 6, 13, 5}));
    EXPECT_TRUE(hud.HasResourceKind(13));
    EXPECT_FALSE(hud.HasResourceKind(2));
    // Gauges are 106 px apart from x 20: the text checked here belongs to the fourth gauge (index
    // 3) and sits 10 px into it, at 348.
    EXPECT_EQ(LastText(V(188))->x, 20 + 3 * 106 + 10);
}

TEST_F(ResourcePanelTest, AGaugeClickRaisesItsFlagOnceAndAsksForAdvice)
{
    Data().CreatePlace(8, 0, 20, 1, 1);
    Data().CreatePlace(6, 0, 30, 1, 1);
    Stock(8, 50, 100);
    Stock(6, 50, 100);
    Story& story = Story::Instance();
    story.SetFlagWithoutEvent("need eat");
    // The first gauge (diesel), hovered.
    MoveMouse(40, kHudY + 80);
    // Hovering alone lights the icon and turns the name text yellow, but raises no flag.
    Panel();
    EXPECT_NE(LastDrawn(L"resource_disel_over.png"), nullptr);
    EXPECT_EQ(LastText(V(172))->colour, 0xFFFFFF00u);
    EXPECT_TRUE(story.FlagEvents.empty());

    // The click raises "need diesel" with its event and sets NeedHintActive. It also queues
    // exactly one speech for the "unten" panel and consumes the mouse click.
    Panel(true);
    EXPECT_EQ(story.FlagEvents, (std::deque<std::string> {"need diesel"}));
    EXPECT_TRUE(Data().NeedHintActive);
    ASSERT_EQ(Data().SpeechQueue.size(), 1u);
    // "need eat" comes after "need diesel": its advice wins.
    EXPECT_EQ(Data().SpeechQueue[0].Text, V(219));
    EXPECT_EQ(Data().SpeechQueue[0].Panel, L"unten");
    EXPECT_FALSE(Data().MouseClicked);

    // A second frame without a click adds no event, so the flag is raised only once.
    Panel();
    EXPECT_EQ(story.FlagEvents.size(), 1u);
    // In the tutorial a gauge takes no click.
    story.SetFlag("help2");
    story.FlagEvents.clear();
    Panel(true);
    EXPECT_TRUE(story.FlagEvents.empty());
}

TEST_F(ResourcePanelTest, LowStockHintComesEveryFifteenSecondsUntilTheScriptHasToldWhere)
{
    Data().CreatePlace(6, 0, 30, 1, 1);
    Data().CreatePlace(9, 0, 40, 1, 1);
    Stock(6, 0, 100);
    Stock(9, 10, 0);  // no capacity: never short
    // At exactly 15000 ms the test expects Toplivo to be 1 but nothing spoken. One more
    // millisecond crosses the interval and queues the "need" speech.
    Step(15000);
    hud.QueueSupplyHint();
    EXPECT_EQ(Data().Toplivo, 1);
    EXPECT_TRUE(Data().SpeechQueue.empty());
    Step(1);
    hud.QueueSupplyHint();
    ASSERT_EQ(Data().SpeechQueue.size(), 1u);
    EXPECT_EQ(Data().SpeechQueue[0].Key, L"need");
    EXPECT_EQ(Data().SpeechQueue[0].Text, V(311));

    Data().SpeechQueue.clear();
    // Once the "benzin here" flag is set, even 20 s pass without a hint, while Toplivo reads 2.
    Story::Instance().SetFlagWithoutEvent("benzin here");
    Step(20000);
    hud.QueueSupplyHint();
    EXPECT_TRUE(Data().SpeechQueue.empty());
    EXPECT_EQ(Data().Toplivo, 2);
}

TEST_F(ResourcePanelTest, UpgradeHintComesHalfwayThroughATimedLevelWithoutUpgrades)
{
    struct Case {
        const char* what;
        int level;
        int time;
        bool upgraded;
        bool hint;
    };
    // With a level time of 100, a current time of 40 falls in the window that hints, while 30 and
    // 60 fall outside it. Level 1 and an installed upgrade each suppress the hint.
    const Case cases[] = {
        {"halfway", 4, 40, false, true},
        {"first level", 1, 40, false, false},
        {"too early", 4, 30, false, false},
        {"too late", 4, 60, false, false},
        {"an upgrade installed", 4, 40, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from fresh game data and a reopened HUD. It then waits 15001 ms, just
        // past the 15 s that the supply hint also needs.
        ResetGameData();
        Data().Level = c.level;
        Data().TimeForLevel = 100;
        Data().CurrTime = c.time;
        Data().CreatePlace(6, 0, 30, 1, 1);
        if (c.upgraded)
            Data().AddPlaceUpgrade(0, 7);
        hud.SetActive(false);
        hud.SetActive(true);
        Step(15001);
        hud.QueueUpgradeHint();
        EXPECT_EQ(Data().SpeechQueue.size(), c.hint ? 1u : 0u);
        if (c.hint) {
            EXPECT_EQ(Data().SpeechQueue[0].Key, L"need_modi");
        }
    }
    // A level time of 0 never divides.
    ResetGameData();
    Data().Level = 4;
    Data().TimeForLevel = 0;
    hud.QueueUpgradeHint();
    EXPECT_TRUE(Data().SpeechQueue.empty());
}

TEST_F(ResourcePanelTest, ResourceIconsForTheHelpScreen)
{
    // Kind 5 draws resource_motor 8 px right of the given x. Kind 7 draws resource_gaz 2 px below
    // the given y in opaque white. Kind 2 draws nothing, so only two sprites are captured.
    hud.DrawResourceIcon(5, 100, 200);
    hud.DrawResourceIcon(7, 100, 200);
    hud.DrawResourceIcon(2, 100, 200);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].name, L"resource_motor.png");
    EXPECT_EQ(drawn[0].x, 108);
    EXPECT_EQ(drawn[1].name, L"resource_gaz.png");
    EXPECT_EQ(drawn[1].y, 202);
    EXPECT_EQ(drawn[1].colour, 0xFFFFFFFFu);
}

}  // namespace
