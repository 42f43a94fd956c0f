// Typewriter text on the steppable clock: characters appear at the character interval of the
// smoothed frame step, the cursor blinks, and after the hold the text fades out.
#include <gtest/gtest.h>

#include "app/engine_pointers.h"
#include "app/frame_timer.h"
#include "app/settings/game_config.h"
#include "app/ui/typewriter_text.h"
#include "plat/clock.h"
#include "recording_render.h"

namespace {

class TextRender : public testsupport::RecordingRender {
public:
    struct Text {
        int x, y;
        std::wstring text;
        ArgbColour colour;
        BlendMode mode;
    };
    std::vector<Text> texts;
    BlendMode mode = BlendMode::Solid;
    void SetBlendMode(BlendMode value) override { mode = value; }
    void DrawText(iFont*, int x, int y, const wchar_t* text, float, int) override
    {
        texts.push_back({x, y, text, colour, mode});
    }
};

class Typewriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_render = &m_render;
        FrameTimer::Instance().Init();
    }
    void TearDown() override { g_render = nullptr; }
    // A frame of the given length on the frame timer, then the text's update.
    bool Frame(TypewriterText& text, int millis)
    {
        m_clock->AdvanceMillis(static_cast<std::uint64_t>(millis));
        FrameTimer::Instance().Update();
        return text.Update();
    }

    plat::ScopedManualClock m_clock;
    TextRender m_render;
    iFont* const m_font = reinterpret_cast<iFont*>(0x10);  // only handed on to the renderer
};

TEST_F(Typewriter, LongFramesCountAsATenthOfASecondAveragedFromAFiftiethOverEightFrames)
{
    TypewriterText text(L"Hello world", m_font, 0, 100, 200);
    EXPECT_EQ(text.VisibleText(), L"_");
    // Steps 0.03, 0.04, ... 0.1: 0.51 s in eight frames, five characters at 0.1 s each.
    for (int frame = 0; frame < 8; ++frame)
        EXPECT_TRUE(Frame(text, 5000));
    EXPECT_EQ(text.VisibleText(), L"Hello_");
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_TRUE(Frame(text, 100));
    EXPECT_EQ(text.VisibleText(), L"Hello worl_");
    EXPECT_TRUE(Frame(text, 100));
    EXPECT_EQ(text.VisibleText(), L"Hello world_");
    // Short frames count as a hundredth: the mean falls towards 0.01 s.
    TypewriterText slow(L"abc", m_font, 0, 100, 0);
    for (int frame = 0; frame < 20; ++frame)
        Frame(slow, 1);
    EXPECT_EQ(slow.VisibleText(), L"ab_");
}

TEST_F(Typewriter, HoldsThenFadesAtHalfAlphaASecondAndFinishes)
{
    TypewriterText text(L"Hi", m_font, 0, 0, 1000);  // no character interval: shown at once
    for (int frame = 0; frame < 8; ++frame)
        Frame(text, 100);  // the mean is 0.1 s from here on
    EXPECT_EQ(text.VisibleText(), L"Hi_");
    Frame(text, 100);
    Frame(text, 100);
    EXPECT_EQ(text.Alpha(), 255);  // 0.69 s of the 1 s hold have passed
    int frames = 0, last = 255;
    while (Frame(text, 100)) {
        ++frames;
        EXPECT_LE(text.Alpha(), last);
        last = text.Alpha();
        ASSERT_LT(frames, 100);
    }
    // Four more frames of hold, then 12.8 of alpha a frame: 255 is gone on the twentieth.
    EXPECT_EQ(frames, 23);
    EXPECT_TRUE(text.IsFinished());
    EXPECT_EQ(text.Alpha(), 0);
    EXPECT_FALSE(text.Update());
}

TEST_F(Typewriter, TheCursorBlinksAndTheTextIsDrawnTintedAtItsPlace)
{
    GameConfig::Instance().SetResolution(1024, 768);
    TypewriterText text(nullptr, m_font, 250, 10, 1000);
    for (int frame = 0; frame < 8; ++frame)
        Frame(text, 100);
    // 0.51 s: the cursor has gone off and on again; the whole "N/A" is shown.
    EXPECT_EQ(text.VisibleText(), L"N/A_");
    for (int frame = 0; frame < 3; ++frame)
        Frame(text, 100);  // 0.81 s: off again
    EXPECT_EQ(text.VisibleText(), L"N/A");
    text.Draw();
    ASSERT_EQ(m_render.texts.size(), 1u);
    EXPECT_EQ(m_render.texts[0].x, 150);
    EXPECT_EQ(m_render.texts[0].y, 568);
    EXPECT_EQ(m_render.texts[0].text, L"N/A");
    EXPECT_EQ(m_render.texts[0].colour, 0xFFFFFF7Du);
    EXPECT_EQ(m_render.texts[0].mode, BlendMode::AlphaTinted);
}

}  // namespace
