// The loading screen drawn on a recording renderer and graphics device: every change of progress
// is one presented frame of the panel, the ring and "label: nn%", and its animation moves on by
// 0.01 s a frame until it ends.
#include <cstring>

#include <gtest/gtest.h>

#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/ui/loading_screen.h"
#include "avi_writer.h"
#include "fixed_advance_font.h"
#include "memory_texture.h"
#include "recording_graphics.h"
#include "temp_folder.h"

namespace {

class LoadingRender : public testsupport::MemoryTextureRender {
public:
    struct Triangles {
        int count;
        ArgbColour colour;
    };
    struct Text {
        int x, y;
        std::wstring text;
    };
    std::vector<Triangles> triangles;
    std::vector<Text> texts;
    std::vector<float> depths;
    void DrawTriangles(const Vertex2D*, int count, const WORD*, int) override { triangles.push_back({count, colour}); }
    void DrawTextShadow(iFont*, int x, int y, const wchar_t* text, float, int) override
    {
        texts.push_back({x, y, text});
    }
    void SetDepth(float depth) override { depths.push_back(depth); }
};

class Loading : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameConfig::Instance().SetResolution(1024, 768);
        g_graphics = &m_graphics;
        g_render = &m_render;
    }
    void TearDown() override
    {
        g_graphics = nullptr;
        g_render = nullptr;
    }
    std::unique_ptr<iTexture> Picture(const char* label)
    {
        return std::unique_ptr<iTexture>(m_render.LoadTextureFromMemory(
            label, static_cast<unsigned>(std::strlen(label)), 0, D3DPOOL_MANAGED, false));
    }

    testsupport::RecordingGraphics m_graphics;
    LoadingRender m_render;
    testsupport::FixedAdvanceFont m_font;
};

TEST_F(Loading, EachProgressStepIsOnePresentedFrameOfThePanel)
{
    auto background = Picture("background"), panel = Picture("panel"), overlay = Picture("overlay");
    LoadingScreen screen(&m_font, false);
    EXPECT_EQ(LoadingScreen::Current(), &screen);
    screen.SetLabel(L"Loading");
    screen.SetImages(background.get(), panel.get(), overlay.get());
    screen.SetProgress(25);
    // The target cleared, then the target and the depth.
    EXPECT_EQ(m_graphics.calls, (std::vector<std::string> {"Clear 1", "BeginScene", "Clear 3", "EndScene", "Present"}));
    EXPECT_EQ(m_render.depths, std::vector<float> {2.0f});
    // Background over the screen, the panel and the overlay on the 308 x 308 panel at the centre.
    ASSERT_EQ(m_render.sprites.size(), 3u);
    const char* pages[] = {"background", "panel", "overlay"};
    const RECT places[] = {{0, 0, 1024, 768}, {358, 230, 666, 538}, {358, 230, 666, 538}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_render.sprites[i].page, pages[i]);
        ASSERT_TRUE(m_render.sprites[i].destination);
        EXPECT_EQ(m_render.sprites[i].destination->left, places[i].left) << i;
        EXPECT_EQ(m_render.sprites[i].destination->top, places[i].top) << i;
        EXPECT_EQ(m_render.sprites[i].destination->right, places[i].right) << i;
    }
    // A disc of 360 slices, then the ring of what is left: 340 - 85 degrees, two triangles each.
    ASSERT_EQ(m_render.triangles.size(), 2u);
    EXPECT_EQ(m_render.triangles[0].count, 360);
    EXPECT_EQ(m_render.triangles[0].colour >> 24, 0x80u);
    EXPECT_EQ(m_render.triangles[1].count, 2 * 255);
    // "Loading:  25%" centred: 13 characters of 10 pixels, one line of 16.
    ASSERT_EQ(m_render.texts.size(), 1u);
    EXPECT_EQ(m_render.texts[0].text, L"Loading:  25%");
    EXPECT_EQ(m_render.texts[0].x, 512 - 65);
    EXPECT_EQ(m_render.texts[0].y, 384 - 8);
}

TEST_F(Loading, ProgressIsHeldWithinTheTotalAndStepsByAtLeastOne)
{
    LoadingScreen screen(&m_font, false);
    screen.SetLabel(L"Cars");
    screen.SetTotal(0);
    EXPECT_EQ(screen.GetTotal(), 1);
    screen.SetTotal(8);
    screen.Advance(0);
    EXPECT_EQ(screen.GetProgress(), 1);
    EXPECT_EQ(screen.ProgressText(), L"Cars:  12%");
    screen.Advance(3);
    EXPECT_EQ(screen.ProgressText(), L"Cars:  50%");
    screen.SetProgress(100);
    EXPECT_EQ(screen.GetProgress(), 8);
    EXPECT_EQ(screen.ProgressText(), L"Cars: 100%");
    // All loaded: no ring left.
    EXPECT_EQ(m_render.triangles.back().count, 360);
    screen.SetProgress(-4);
    EXPECT_EQ(screen.GetProgress(), 0);
    EXPECT_EQ(m_graphics.calls.size(), 4u * 5u);
    {
        LoadingScreen inner(&m_font, false);
        EXPECT_EQ(LoadingScreen::Current(), &inner);
    }
    EXPECT_EQ(LoadingScreen::Current(), nullptr);
}

TEST_F(Loading, TheAnimationMovesOnAHundredthOfASecondAFrameUntilItEnds)
{
    testsupport::TempFolder folder;
    testsupport::AviSpec spec;
    spec.frames = 3;
    spec.framesPerSecond = 100;  // one frame a hundredth
    spec.pixel = [](int frame, int, int) { return static_cast<std::uint32_t>(frame) << 16; };
    ASSERT_TRUE(testsupport::WriteAvi(folder / "spin.avi", spec));
    LoadingScreen screen(&m_font, true);
    const std::string path = folder / "spin.avi";
    ASSERT_TRUE(screen.Animation().Open(std::wstring(path.begin(), path.end())));
    auto* texture = static_cast<testsupport::MemoryTexture*>(screen.Animation().GetTexture());
    screen.SetProgress(1);
    EXPECT_EQ(texture->Pixel(0, 0) & 0xFF0000u, 0x010000u);
    // The animation is drawn twice over the whole screen and there is no panel.
    EXPECT_EQ(m_render.sprites.size(), 2u);
    EXPECT_TRUE(m_render.texts.empty());
    EXPECT_FALSE(screen.AnimationFinished());
    screen.SetProgress(2);
    EXPECT_EQ(texture->Pixel(0, 0) & 0xFF0000u, 0x020000u);
    screen.SetProgress(3);
    EXPECT_TRUE(screen.AnimationFinished());
}

}  // namespace
