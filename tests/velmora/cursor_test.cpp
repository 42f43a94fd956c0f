// The game's cursor on a recording renderer and the manual clock: its animation over an atlas
// that is only a descriptor and one page file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/engine_pointers.h"
#include "app/files/file_manager.h"
#include "app/frame_timer.h"
#include "app/ui/cursor_manager.h"
#include "plat/clock.h"
#include "plat/text.h"
#include "recording_render.h"
#include "temp_folder.h"

namespace {

// Images on one page, told apart by their x: Click 0..2 at 0, 10, 20; Busy 0..1 at 50, 60;
// Standard 0..3 at 100..130; the fallback at 200.
std::wstring CursorDescriptor()
{
    std::wstring images;
    auto image = [&](const std::wstring& name, int x) {
        images += L"<image name=\"" + name + L"\" alias=\"\" parts=\"1\" width=\"8\" height=\"8\">"
            + L"<part page=\"0\" x=\"" + std::to_wstring(x)
            + L"\" y=\"0\" width=\"8\" height=\"8\" offset-x=\"0\" offset-y=\"0\" /></image>\n";
    };
    for (int i = 0; i < 3; ++i)
        image(L"Click000" + std::to_wstring(i), i * 10);
    for (int i = 0; i < 2; ++i)
        image(L"Busy000" + std::to_wstring(i), 50 + i * 10);
    for (int i = 0; i < 4; ++i)
        image(L"Standard000" + std::to_wstring(i), 100 + i * 10);
    image(L"standard0000.tga", 200);
    for (int direction : {1, 3, 7, 9})
        image(L"raum_5" + std::to_wstring(direction), 300 + direction * 10);
    return L"<?xml version=\"1.0\" encoding=\"UTF-16\" ?>\n<page-descriptor>\n"
           L"<info page-name=\"page\" page-extension=\".png\" page-count=\"1\" image-count=\"14\" />\n"
        + images + L"</page-descriptor>\n";
}

struct BlendRecordingRender : testsupport::RecordingRender {
    std::vector<BlendMode> blendModes;
    void SetBlendMode(BlendMode mode) override { blendModes.push_back(mode); }
};

class CursorTest : public ::testing::Test {
protected:
    CursorTest()
    {
        g_render = &render;
        folder.WriteUtf16("data/gui/cursor/descriptor.xml", CursorDescriptor());
        folder.Write("data/gui/cursor/page0.png", "PAGE0");
        cFileManager::Instance().AddSearchPath(plat::Utf8ToWide(folder.Path()));
    }
    ~CursorTest() override
    {
        cursor.Clear();
        cFileManager::Instance().RemoveSearchPath(plat::Utf8ToWide(folder.Path()));
        g_render = nullptr;
    }

    // One frame of the game: the clock moves on, the input process runs, the cursor is drawn last.
    // Returns the x of the image drawn.
    int Frame(int milliseconds, int level = 16)
    {
        clock->AdvanceMillis(static_cast<std::uint64_t>(milliseconds));
        FrameTimer::Instance().Update();
        cursor.UpdateFromMouse();
        const std::size_t before = render.sprites.size();
        cursor.Draw(level);
        EXPECT_EQ(render.sprites.size(), before + 1);
        return render.sprites.empty() || !render.sprites.back().source ? -1 : render.sprites.back().source->left;
    }

    plat::ScopedManualClock clock;
    bool timerStarted = (FrameTimer::Instance().Init(), true);
    testsupport::TempFolder folder;
    BlendRecordingRender render;
    CursorManager cursor;  // its stopwatch starts on the frame timer started above
};

TEST_F(CursorTest, LoadsTheAtlasWithoutColourKey)
{
    ASSERT_TRUE(cursor.LoadCursors());
    ASSERT_EQ(render.loads.size(), 1u);
    EXPECT_EQ(render.loads[0].colour, 0u);
    EXPECT_EQ(render.colour, 0xFFFFFFFFu);
    cursor.Clear();
    EXPECT_FALSE(cursor.Atlas().HasImage(L"Click0000"));

    cFileManager::Instance().RemoveSearchPath(plat::Utf8ToWide(folder.Path()));
    EXPECT_FALSE(cursor.LoadCursors());
}

TEST_F(CursorTest, AnimationShowsEachFrameForAtLeastTheFrameTimeAndWraps)
{
    ASSERT_TRUE(cursor.LoadCursors());
    cursor.SetCursor(L"Click", 2);
    cursor.SetPosition(300, 200);
    // Drawn every 10 ms: runs of the same image.
    std::vector<std::pair<int, int>> runs;  // image x, draws
    for (int i = 0; i < 60; ++i) {
        const int x = Frame(10);
        if (runs.empty() || runs.back().first != x)
            runs.push_back({x, 0});
        ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 8u);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, static_cast<int>(i % 3) * 10) << i;
        if (i > 0 && i + 1 < runs.size()) {
            EXPECT_GE(runs[i].second, 5) << i;
            EXPECT_LE(runs[i].second, 6) << i;
        }
    }
    const auto& sprite = render.sprites.back();
    EXPECT_EQ(sprite.destination->left, 300);
    EXPECT_EQ(sprite.destination->top, 200);
    EXPECT_EQ(sprite.page, "PAGE0");
    EXPECT_EQ(render.blendModes.back(), BlendMode::AlphaTinted);

    // Drawn slower than the frame time, it still moves on one image per drawn frame.
    std::vector<int> slow;
    for (int i = 0; i < 5; ++i)
        slow.push_back(Frame(200));
    const int first = slow[0] / 10;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(slow[static_cast<std::size_t>(i)], (first + i) % 3 * 10) << i;
}

TEST_F(CursorTest, ShorterAnimationRestartsAtItsFirstFrameAndMissingImagesFallBack)
{
    ASSERT_TRUE(cursor.LoadCursors());
    cursor.SetCursor(L"Standard", 1);
    for (int i = 0; i < 100 && cursor.GetFrame() != 3; ++i)
        Frame(10);
    ASSERT_EQ(cursor.GetFrame(), 3);
    cursor.SetCursor(L"Busy", 2);
    EXPECT_EQ(cursor.GetCursorNumber(), 2);
    EXPECT_EQ(Frame(1), 50);

    cursor.SetCursor(L"Nothing", 3);
    EXPECT_EQ(Frame(1), 200);
    EXPECT_EQ(Frame(100), 200);
    EXPECT_EQ(cursor.GetFrame(), 0);
}

TEST_F(CursorTest, LevelSixteenIsOpaqueAndFifteenInvisible)
{
    ASSERT_TRUE(cursor.LoadCursors());
    cursor.SetCursor(L"Standard", 1);
    const std::pair<int, ArgbColour> levels[] = {{16, 0xFFFFFFFFu}, {15, 0x00FFFFFFu}, {0, 0x00FFFFFFu},
        {31, 0xFFFFFFFFu}, {32, 0xFFFFFFFFu}, {-16, 0x00FFFFFFu}};
    for (auto [level, colour] : levels) {
        Frame(1, level);
        EXPECT_EQ(render.sprites.back().colour, colour) << level;
        EXPECT_EQ(render.blendModes.back(), BlendMode::AlphaTinted) << level;
    }
}

TEST_F(CursorTest, DirectionMarkerStandsRightOfThePointAndPulses)
{
    ASSERT_TRUE(cursor.LoadCursors());
    // Each direction draws its own marker (told apart by its x on the page) 40 pixels right of the point.
    for (int direction : {1, 3, 7, 9}) {
        cursor.DrawDirectionMarker(direction, 100, 200, 16);
        const auto& sprite = render.sprites.back();
        ASSERT_TRUE(sprite.source && sprite.destination) << direction;
        EXPECT_EQ(sprite.source->left, 300 + direction * 10);
        EXPECT_EQ(sprite.destination->left, 140);
        EXPECT_EQ(sprite.destination->top, 200);
        EXPECT_EQ(sprite.colour, 0xFFFAFAFAu);
        EXPECT_EQ(render.blendModes.back(), BlendMode::AlphaTinted);
    }
    cursor.DrawDirectionMarker(7, 0, 0, 15);
    EXPECT_EQ(render.sprites.back().colour, 0x00FAFAFAu);

    // Another direction draws nothing and leaves the pulse alone.
    const std::size_t drawn = render.sprites.size();
    const int pulse = cursor.GetMarkerPulse();
    cursor.DrawDirectionMarker(5, 100, 200, 16);
    EXPECT_EQ(render.sprites.size(), drawn);
    EXPECT_EQ(cursor.GetMarkerPulse(), pulse);

    // The pulse climbs one step a call to 150, falls back to 0 and climbs again.
    CursorManager fresh;
    const std::pair<int, int> steps[] = {{1, 1}, {149, 150}, {1, 149}, {149, 0}, {1, 1}};
    for (auto [calls, expected] : steps) {
        for (int i = 0; i < calls; ++i)
            fresh.DrawDirectionMarker(1, 0, 0, 16);
        EXPECT_EQ(fresh.GetMarkerPulse(), expected);
    }
}

}  // namespace
