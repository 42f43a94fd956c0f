// The message box: the spoken-hint queue shown in order on the panel of each hint's kind, with the
// talking face, the typed text, the fades and the delays.
#include <gtest/gtest.h>

#include "plat/text.h"
#include "scene/menu_straf.h"
#include "screen_harness.h"

namespace {

using testsupport::ScreenTest;

class MessageBoxTest : public ScreenTest {
protected:
    MessageBoxTest()
    {
        std::vector<testsupport::AtlasImage> images = {{L"tutorial_top2.png", 800, 59},
            {L"tutorial_middle2.png", 800, 59}, {L"tutorial_down2.png", 800, 59}, {L"tutorial_small.png", 510, 120}};
        for (int i = 0; i < Scene::MenuStraf::kFaceFrames; ++i)
            images.push_back({L"chief_00" + std::wstring(i < 10 ? L"0" : L"") + std::to_wstring(i) + L".png", 80, 80});
        WriteAtlas("menu_faces", images);
        box.SetActive(true);
        Step(11);
    }

    static void Queue(const std::wstring& key, const std::wstring& text, double delay, const std::wstring& panel)
    {
        SpeechRecord hint;
        hint.Key = key;
        hint.Text = text;
        hint.Delay = delay;
        hint.Panel = panel;
        Data().QueueSpeech(hint);
    }
    void Frame(int ms = 11)
    {
        drawn.clear();
        render.texts.clear();
        box.Update();
        Step(ms);
    }
    // The text drawn in the last frame; empty when none.
    std::wstring Shown() const { return render.texts.empty() ? std::wstring() : render.texts.back().text; }

    Scene::MenuStraf box;
};

TEST_F(MessageBoxTest, HintsShowInQueueOrderAndLeaveAfterTheirDelay)
{
    Queue(L"first", L"Hello", 3.0, L"unten");
    Queue(L"second", L"Welcome", 0.0, L"award");
    Queue(L"first", L"Hello again", 3.0, L"unten");  // the key is queued already
    ASSERT_EQ(Data().SpeechQueue.size(), 2u);

    Frame();
    EXPECT_EQ(Data().SpeechAlpha, 15);
    ASSERT_NE(LastDrawn(L"tutorial_small.png"), nullptr);
    EXPECT_EQ(LastDrawn(L"tutorial_small.png")->x, 10);
    EXPECT_EQ(LastDrawn(L"tutorial_small.png")->y, 490);
    // The typing starts with the frame after the box began showing.
    EXPECT_EQ(Shown(), L"");
    Frame();
    EXPECT_EQ(Shown(), L"H");
    // The face of the small panel sits at its corner.
    ASSERT_NE(LastDrawn(L"chief_0000.png"), nullptr);
    EXPECT_EQ(LastDrawn(L"chief_0000.png")->x, 20);
    EXPECT_EQ(LastDrawn(L"chief_0000.png")->y, 496);
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(Data().SpeechAlpha, 255);

    EXPECT_EQ(Shown(), L"Hello\n");

    // Three seconds after it became the first, the first hint gives way to the second.
    Frame(3000);
    Frame();
    ASSERT_EQ(Data().SpeechQueue.size(), 1u);
    EXPECT_EQ(Data().SpeechQueue.front().Key, L"second");
    Frame();
    ASSERT_NE(LastDrawn(L"tutorial_small.png"), nullptr);
    EXPECT_EQ(LastDrawn(L"tutorial_small.png")->x, 242);
    EXPECT_EQ(LastDrawn(L"tutorial_small.png")->y, 80);
    EXPECT_EQ(render.texts.back().colour & 0x00FFFFFFu, 0x00FFFFFFu);

    // A hint without a delay stays until a fade-out is asked for.
    Frame(60000);
    Frame();
    ASSERT_EQ(Data().SpeechQueue.size(), 1u);
    Data().SpeechFadeOut = true;
    for (int i = 0; i < 18 && !Data().SpeechQueue.empty(); ++i)
        Frame();
    EXPECT_TRUE(Data().SpeechQueue.empty());
    EXPECT_EQ(Data().SpeechAlpha, 0);
    Frame();
    EXPECT_TRUE(drawn.empty());
}

TEST_F(MessageBoxTest, HelpPanelGrowsWithTheTextAndShortTextsSitLower)
{
    // Five lines of 680 pixels in the 9-pixel font: one middle piece, the bottom piece at 139 + 59.
    const std::wstring line(70, L'x');
    Queue(L"help", line + L"#" + line + L"#" + line + L"#" + line + L"#" + line, 0.0, L"help");
    Frame();
    EXPECT_EQ(Data().WrappedLineCount, 5);
    EXPECT_EQ(DrawCount(L"tutorial_middle2.png"), 1);
    ASSERT_NE(LastDrawn(L"tutorial_down2.png"), nullptr);
    EXPECT_EQ(LastDrawn(L"tutorial_down2.png")->y, 198);
    EXPECT_EQ(LastDrawn(L"tutorial_top2.png")->y, 80);
    EXPECT_EQ(LastDrawn(L"chief_0000.png")->x, 113);
    EXPECT_EQ(LastDrawn(L"chief_0000.png")->y, 98);
    const int fiveLinesY = render.texts.back().y;

    Data().ClearSpeechQueue();
    Queue(L"one", L"Short", 0.0, L"help");
    Frame();
    EXPECT_EQ(DrawCount(L"tutorial_middle2.png"), 0);
    EXPECT_EQ(LastDrawn(L"tutorial_down2.png")->y, 139);
    EXPECT_EQ(render.texts.back().y, fiveLinesY + 30);
    // Yellow text on the large panel while the level runs.
    EXPECT_EQ(render.texts.back().colour & 0x00FFFFFFu, 0x00FFFF00u);
}

// A long message on either small panel is wrapped so that every line stays between the face and the
// panel's right edge (the small panel's frame is 500 px wide).
TEST_F(MessageBoxTest, SmallPanelTextStaysBetweenTheFaceAndTheRightEdge)
{
    const std::wstring text = L"Congratulations! You have won a new award for your station today.";
    for (const wchar_t* kind : {L"award", L"unten"}) {
        SCOPED_TRACE(plat::WideToUtf8(kind));
        Data().ClearSpeechQueue();
        Queue(L"long", text, 0.0, kind);
        Frame();
        for (int i = 0; i < 200 && Shown().size() < text.size(); ++i)
            Frame();
        const testsupport::DrawnSprite* panel = LastDrawn(L"tutorial_small.png");
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(render.texts.empty());
        const auto& drawn = render.texts.back();
        int extent[2] = {0, 0};
        drawn.font->GetTextExtent(drawn.text.c_str(), extent);
        EXPECT_GE(drawn.x, panel->x + 90) << plat::WideToUtf8(drawn.text);
        EXPECT_LE(drawn.x + extent[0], panel->x + 500 - 8) << plat::WideToUtf8(drawn.text);
    }
}

TEST_F(MessageBoxTest, HelpScreenAndBriefingHoldTheQueue)
{
    Queue(L"tip", L"Drag the car", 1.0, L"unten");
    Data().ShowHelp = true;
    Frame(5000);
    Frame();
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(Data().SpeechQueue.size(), 1u);
    Data().ShowHelp = false;
    Data().ShowTask = true;
    Frame();
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(Data().SpeechQueue.size(), 1u);
    // Once both are closed the hint's delay, long passed, takes it off.
    Data().ShowTask = false;
    Frame();
    EXPECT_TRUE(Data().SpeechQueue.empty());
}

TEST_F(MessageBoxTest, FaceTalksForTwoAndAHalfSecondsThenRests)
{
    Queue(L"talk", L"Hi", 0.0, L"unten");
    // A frame every 50 ms: the first comes too soon after the box opened, every later one advances.
    for (int i = 0; i < 5; ++i)
        Frame(50);
    EXPECT_EQ(box.FaceFrame, 4);
    EXPECT_EQ(box.TalkPause, 0);
    EXPECT_NE(LastDrawn(L"chief_0003.png"), nullptr);
    // The frames wrap from 23 back to 0.
    for (int i = 0; i < 40; ++i)
        Frame(50);
    EXPECT_EQ(box.TalkPause, 0);
    EXPECT_EQ(box.FaceFrame, 44 % Scene::MenuStraf::kFaceFrames);
    Frame(300);
    Frame(50);
    EXPECT_EQ(box.TalkPause, 1);
    EXPECT_EQ(box.FaceFrame, 0);
    Frame(50);
    EXPECT_NE(LastDrawn(L"chief_0000.png"), nullptr);
    EXPECT_EQ(box.FaceFrame, 0);
}

TEST_F(MessageBoxTest, SpeechThatCannotBeOpenedIsReportedAndMutedSpeechIsNotTried)
{
    GameConfig::Instance().mute = true;
    box.PlaySpeech("data/sound/speech/hello.wav");
    EXPECT_FALSE(box.SpeechMissing);
    EXPECT_TRUE(log.errors.empty());
    GameConfig::Instance().mute = false;
    box.PlaySpeech("data/sound/speech/hello.wav");
    EXPECT_TRUE(box.SpeechMissing);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(L"- Sound data/sound/speech/hello.wav not found"), std::wstring::npos);
}

}  // namespace
