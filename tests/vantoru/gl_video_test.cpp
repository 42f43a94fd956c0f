// Video files played into a texture: a short AVI written with FFmpeg's encoders, its frames drawn
// and read back from the OpenGL back end at the times the settable clock gives.
#include <cstdlib>
#include <fstream>
#include <memory>

#include "avi_writer.h"
#include "gl_rig.h"
#include "plat/clock.h"
#include "temp_folder.h"
#include "vantoru/texture.h"
#include "vantoru/video.h"

namespace {

constexpr int VideoWidth = 16, VideoHeight = 8;

// Red tells the frame, green the left or right half, blue the top or bottom half.
std::uint32_t Picture(int frame, int x, int y)
{
    return static_cast<std::uint32_t>(frame * 20 + 10) << 16 | (x < VideoWidth / 2 ? 0x40u : 0xC0u) << 8
        | (y < VideoHeight / 2 ? 0x30u : 0xB0u);
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

class GlVideo : public vantoru_test::GlRig {
protected:
    void SetUp() override
    {
        GlRig::SetUp();
        testsupport::AviSpec spec;
        spec.width = VideoWidth;
        spec.height = VideoHeight;
        spec.framesPerSecond = 10;
        spec.frames = 10;
        spec.pixel = Picture;
        spec.audioRate = 8000;
        ASSERT_TRUE(testsupport::WriteAvi(m_folder / "clip.avi", spec));
    }
    std::unique_ptr<iVideo> Open(const std::string& path)
    {
        return std::unique_ptr<iVideo>(m_render.OpenVideo(std::wstring(path.begin(), path.end()).c_str()));
    }
    // Draws the video's texture at (0, 0) and checks its four quarters show the frame, each colour
    // channel within tolerance.
    ::testing::AssertionResult Shows(iVideo& video, int frame, int tolerance = 0)
    {
        iTexture* texture = video.GetFrame();
        if (!texture)
            return ::testing::AssertionFailure() << "no texture";
        m_graphics.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 0.0f, 0);
        m_graphics.BeginScene();
        m_render.SetTexture(texture);
        m_render.DrawSprite(nullptr, nullptr, nullptr, 0.0f);
        m_graphics.EndScene();
        for (int y : {0, VideoHeight - 1})
            for (int x : {0, VideoWidth - 1})
                if (!Near(Pixel(x, y), 0xFF000000u | Picture(frame, x, y), tolerance))
                    return ::testing::AssertionFailure()
                        << "pixel " << x << "," << y << " is " << std::hex << Pixel(x, y) << ", frame " << std::dec
                        << frame << " has " << std::hex << (0xFF000000u | Picture(frame, x, y));
        return ::testing::AssertionSuccess();
    }

    testsupport::TempFolder m_folder;
    plat::ScopedManualClock m_clock;
};

TEST_F(GlVideo, FramesFollowTheClockWhilePlayingAndTheLastStaysAtTheEnd)
{
    auto video = Open(m_folder / "clip.avi");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->GetDuration(), 1000);
    iTexture* texture = video->GetFrame();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), VideoWidth);
    EXPECT_EQ(texture->GetFormat(), D3DFMT_A8R8G8B8);
    EXPECT_TRUE(Shows(*video, 0));
    EXPECT_FALSE(video->IsPlaying());

    EXPECT_TRUE(video->Play());
    EXPECT_TRUE(video->IsPlaying());
    m_clock->AdvanceMillis(250);
    EXPECT_TRUE(Shows(*video, 2));
    m_clock->AdvanceMillis(520);
    EXPECT_TRUE(Shows(*video, 7));
    EXPECT_EQ(video->GetPosition(), 770);

    EXPECT_TRUE(video->Pause());
    m_clock->AdvanceMillis(1000);
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(video->GetPosition(), 770);
    EXPECT_TRUE(Shows(*video, 7));

    EXPECT_TRUE(video->Play());
    m_clock->AdvanceMillis(600);
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(video->GetPosition(), 1000);
    EXPECT_TRUE(Shows(*video, 9));

    // Back to an earlier frame, and on from there.
    EXPECT_TRUE(video->Stop());
    EXPECT_TRUE(video->SetPosition(300));
    EXPECT_TRUE(Shows(*video, 3));
    EXPECT_TRUE(video->Play());
    m_clock->AdvanceMillis(100);
    EXPECT_TRUE(Shows(*video, 4));
}

TEST_F(GlVideo, MissingAndDamagedFilesOpenNoVideoAndACutFileKeepsItsLastFrame)
{
    EXPECT_EQ(Open(m_folder / "missing.avi"), nullptr);
    EXPECT_EQ(m_render.OpenVideo(nullptr), nullptr);
    EXPECT_EQ(Open(m_folder.Write("junk.avi", std::string(4000, 'x'))), nullptr);
    // No video stream at all.
    auto whole = m_folder.Read("clip.avi");
    EXPECT_EQ(
        Open(m_folder.Write("header.avi", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 64))), nullptr);

    // Cut in the middle of its frames: whatever it has is shown, and then the last of them stays.
    auto cut
        = Open(m_folder.Write("cut.avi", std::vector<std::uint8_t>(whole.begin(), whole.begin() + whole.size() / 2)));
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(Shows(*cut, 0));
    cut->Play();
    for (int step = 0; step < 12; ++step) {
        EXPECT_NE(cut->GetFrame(), nullptr);
        m_clock->AdvanceMillis(100);
    }
}

TEST_F(GlVideo, AStreamWithoutAFrameCountPlaysToItsLastFrame)
{
    // One colour per frame, which the lossy stream keeps within a few steps. A bare stream carries
    // no rate either: it is read at 25 frames a second, 40 ms a frame.
    testsupport::AviSpec spec;
    spec.width = VideoWidth;
    spec.height = VideoHeight;
    spec.framesPerSecond = 25;
    spec.frames = 10;
    spec.pixel = [](int frame, int, int) { return Picture(frame, 0, 0); };
    spec.rawMjpeg = true;
    ASSERT_TRUE(testsupport::WriteAvi(m_folder / "clip.mjpeg", spec));
    auto video = Open(m_folder / "clip.mjpeg");
    ASSERT_NE(video, nullptr);
    const auto flat = [](int frame) { return Picture(frame, 0, 0); };
    auto shows = [&](int frame) {
        iTexture* texture = video->GetFrame();
        m_graphics.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 0.0f, 0);
        m_graphics.BeginScene();
        m_render.SetTexture(texture);
        m_render.DrawSprite(nullptr, nullptr, nullptr, 0.0f);
        m_graphics.EndScene();
        return Near(Pixel(VideoWidth / 2, VideoHeight / 2), 0xFF000000u | flat(frame), 4);
    };

    EXPECT_EQ(video->GetDuration(), 0);
    EXPECT_TRUE(shows(0));
    EXPECT_TRUE(video->Play());
    EXPECT_TRUE(video->IsPlaying());
    m_clock->AdvanceMillis(100);
    EXPECT_TRUE(shows(2));
    EXPECT_TRUE(video->IsPlaying());
    m_clock->AdvanceMillis(200);
    EXPECT_TRUE(shows(7));
    EXPECT_EQ(video->GetPosition(), 300);

    // Past the end: the last frame stays, the position holds at its end and playing stops.
    m_clock->AdvanceMillis(2000);
    EXPECT_TRUE(shows(9));
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(video->GetPosition(), 400);
    EXPECT_EQ(video->GetDuration(), 400);

    // And back to the start.
    EXPECT_TRUE(video->Stop());
    EXPECT_TRUE(video->SetPosition(50));
    EXPECT_TRUE(shows(1));
}

}  // namespace
