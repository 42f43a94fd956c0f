// The AVI texture player: frames of a file written with FFmpeg's encoders land in the texture at
// the frames the updates reach, forward and backward, looping or ending; players of one file
// share its stream.
#include <memory>

#include <gtest/gtest.h>

#include "app/audio/music_player.h"
#include "app/engine_pointers.h"
#include "app/video/avi_texture_player.h"
#include "avi_writer.h"
#include "memory_texture.h"
#include "temp_folder.h"

namespace {

constexpr int Frames = 10;

// Red tells the frame; the left and top halves differ from the rest.
std::uint32_t Picture(int frame, int x, int y)
{
    // Red is frame * 20 + 10, from 10 to 190 for frames 0 to 9, so every frame differs. Green
    // switches at x = 4 and blue at y = 2, so a flipped or shifted picture also fails.
    return static_cast<std::uint32_t>(frame * 20 + 10) << 16 | (x < 4 ? 0x40u : 0xC0u) << 8 | (y < 2 ? 0x30u : 0xB0u);
}

// Writes an 8x4, ten-frame clip at 10 frames a second. It points g_render at an in-memory texture
// render for the player to create its texture through; TearDown unhooks it.
class AviPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_render = &m_render;
        testsupport::AviSpec spec;
        spec.width = 8;
        spec.height = 4;
        spec.frames = Frames;
        spec.framesPerSecond = 10;
        spec.pixel = Picture;
        ASSERT_TRUE(testsupport::WriteAvi(m_folder / "Clip.avi", spec));
    }
    void TearDown() override { g_render = nullptr; }

    // Widens each byte of the narrow path into one wide character.
    std::wstring ClipPath() const
    {
        const std::string path = m_folder / "Clip.avi";
        return std::wstring(path.begin(), path.end());
    }
    // The texture holds the frame in all four corners.
    ::testing::AssertionResult Shows(const AviTexturePlayer& player, int frame)
    {
        // The cast relies on the fixture's render creating MemoryTexture objects.
        auto* texture = static_cast<testsupport::MemoryTexture*>(player.GetTexture());
        if (!texture)
            return ::testing::AssertionFailure() << "no texture";
        // The four corners, one in each colour quadrant, are compared with the top byte masked
        // off, since the format is X8R8G8B8.
        for (int y : {0, 3})
            for (int x : {0, 7})
                if ((texture->Pixel(x, y) & 0xFFFFFFu) != Picture(frame, x, y))
                    return ::testing::AssertionFailure()
                        << "pixel " << x << "," << y << " is " << std::hex << texture->Pixel(x, y) << ", frame "
                        << std::dec << frame << " has " << std::hex << Picture(frame, x, y);
        return ::testing::AssertionSuccess();
    }

    testsupport::TempFolder m_folder;
    testsupport::MemoryTextureRender m_render;
};

TEST_F(AviPlayer, FrameSteppedPlaybackEndsAtTheLastFrameOrWraps)
{
    AviTexturePlayer player;
    ASSERT_TRUE(player.Open(ClipPath()));
    EXPECT_EQ(player.GetFrameCount(), Frames);
    ASSERT_NE(player.GetTexture(), nullptr);
    EXPECT_EQ(player.GetTexture()->GetWidth(), 8);
    EXPECT_EQ(player.GetTexture()->GetFormat(), D3DFMT_X8R8G8B8);
    EXPECT_TRUE(Shows(player, 0));
    // A frame's time is 0.1 s: one frame per update once it has passed, however long the step.
    EXPECT_TRUE(player.Update(0.05f, false, false));
    EXPECT_TRUE(Shows(player, 0));
    // 0.05 + 0.06 = 0.11 s passes the 0.1 s frame time, so frame 1 shows. The 5 s step after it
    // still moves only one frame.
    EXPECT_TRUE(player.Update(0.06f, false, false));
    EXPECT_TRUE(Shows(player, 1));
    EXPECT_TRUE(player.Update(5.0f, false, false));
    EXPECT_TRUE(Shows(player, 2));
    EXPECT_TRUE(player.Seek(9));
    EXPECT_TRUE(Shows(player, 9));
    // At the last frame without looping, Update returns false and the picture stays. With the
    // third argument true, it wraps to frame 0.
    EXPECT_FALSE(player.Update(0.1f, false, false));
    EXPECT_TRUE(Shows(player, 9));
    EXPECT_TRUE(player.Update(0.1f, false, true));
    EXPECT_TRUE(Shows(player, 0));
    // Frames run from 0 to 9, so 10 is out of range.
    EXPECT_FALSE(player.Seek(10));
    EXPECT_FALSE(player.SetFrameRate(0.0f));
}

TEST_F(AviPlayer, TimeSynchronisedPlaybackJumpsAtMostSevenFramesAndRunsBackwards)
{
    AviTexturePlayer player;
    ASSERT_TRUE(player.Open(ClipPath()));
    // Time-synchronised steps pick the frame from elapsed time: 0.35 s at 10 frames a second is
    // frame 3.
    EXPECT_TRUE(player.Update(0.35f, true, false));
    EXPECT_TRUE(Shows(player, 3));
    EXPECT_TRUE(player.Update(0.6f, true, false));  // 0.95 s is frame 9, 6 frames on
    EXPECT_TRUE(Shows(player, 9));

    ASSERT_TRUE(player.Seek(0));
    // From frame 0, 0.95 s would reach frame 9, but the jump stops after seven frames.
    EXPECT_TRUE(player.Update(0.95f, true, false));
    EXPECT_EQ(player.GetCurrentFrame(), 7);
    EXPECT_TRUE(Shows(player, 7));

    // Backwards: from the last frame down to frame 0, where it ends.
    player.SetDirection(false);
    ASSERT_TRUE(player.Seek(9));
    // Running backwards, 0.25 s from frame 9 is 2.5 frames, landing on frame 7. The next 5 s step
    // reaches frame 0 and stops there unless looping wraps it to 9.
    EXPECT_TRUE(player.Update(0.25f, true, false));
    EXPECT_TRUE(Shows(player, 7));
    EXPECT_TRUE(player.Update(5.0f, true, false));
    EXPECT_TRUE(Shows(player, 0));
    EXPECT_FALSE(player.Update(0.1f, true, false));
    EXPECT_TRUE(player.Update(0.1f, true, true));
    EXPECT_TRUE(Shows(player, 9));
}

TEST_F(AviPlayer, PlayersOfOneFileShareItsStreamUntilTheLastCloses)
{
    auto first = std::make_unique<AviTexturePlayer>();
    AviTexturePlayer second;
    const int before = AviTexturePlayer::OpenStreamCount();
    ASSERT_TRUE(first->Open(ClipPath()));
    // The same file by another spelling.
    std::wstring upper = ClipPath();
    // Swaps the last eight characters, the file name, for its upper-case spelling. The count
    // rising by only one shows both players share one stream.
    upper.replace(upper.size() - 8, 8, L"CLIP.AVI");
    ASSERT_TRUE(second.Open(upper));
    EXPECT_EQ(AviTexturePlayer::OpenStreamCount(), before + 1);
    ASSERT_TRUE(first->Seek(5));
    // Each player keeps its own position in the shared stream. The first seeks to 5 while 0.15 s
    // moves the second on by one frame.
    EXPECT_TRUE(second.Update(0.15f, false, false));
    EXPECT_TRUE(Shows(*first, 5));
    EXPECT_TRUE(Shows(second, 1));
    // Destroying the first player leaves the stream open for the second; only closing the last one
    // brings the count back.
    first.reset();
    EXPECT_EQ(AviTexturePlayer::OpenStreamCount(), before + 1);
    second.Close();
    EXPECT_EQ(AviTexturePlayer::OpenStreamCount(), before);
    EXPECT_EQ(second.GetFrameCount(), -1);
    EXPECT_EQ(second.GetTexture(), nullptr);
    // A second Close on an already closed player is expected to do nothing.
    second.Close();
}

TEST_F(AviPlayer, TheSoundPlaysOnTheGamesDeviceFromTheFirstUpdateAndStopsAtTheEnd)
{
    testsupport::AviSpec spec;
    spec.frames = 3;
    spec.framesPerSecond = 1;  // three seconds of sound: still playing when asked
    spec.pixel = Picture;
    spec.audioRate = 22050;
    ASSERT_TRUE(testsupport::WriteAvi(m_folder / "sound.avi", spec));
    const std::string path = m_folder / "sound.avi";
    AviTexturePlayer silent;
    ASSERT_TRUE(silent.Open(std::wstring(path.begin(), path.end())));
    // Without an open audio device, the player still opens but has no sound.
    EXPECT_FALSE(silent.GetSound());  // no device open

    ASSERT_TRUE(MusicPlayer::OpenDevice(L"null", nullptr));
    {
        // The player lives in its own block so it is destroyed before the device is released.
        AviTexturePlayer player;
        ASSERT_TRUE(player.Open(std::wstring(path.begin(), path.end())));
        ASSERT_TRUE(player.GetSound());
        // Length is in frames: three seconds at 22050 Hz.
        EXPECT_EQ(player.GetSound()->GetLength(), 22050 * 3);
        EXPECT_FALSE(player.GetSound()->IsPlaying());
        // Sound starts on the first Update, not on Open. The third one-second step reaches the
        // end, returns false and stops the sound.
        EXPECT_TRUE(player.Update(1.0f, false, false));
        EXPECT_TRUE(player.GetSound()->IsPlaying());
        EXPECT_TRUE(player.Update(1.0f, false, false));
        EXPECT_FALSE(player.Update(1.0f, false, false));
        EXPECT_FALSE(player.GetSound()->IsPlaying());
    }
    MusicPlayer::Release();
}

TEST_F(AviPlayer, NoVideoOrNoTextureLeavesThePlayerClosed)
{
    AviTexturePlayer player;
    EXPECT_FALSE(player.Open(L"/nonexistent/clip.avi"));
    EXPECT_EQ(player.GetFrameCount(), -1);
    const std::string junk = m_folder.Write("junk.avi", std::string(500, 'x'));
    EXPECT_FALSE(player.Open(std::wstring(junk.begin(), junk.end())));
    EXPECT_FALSE(player.Update(0.1f, true, true));
    // With no render to create a texture, even a good file fails to open and must not leave a
    // shared stream behind.
    g_render = nullptr;
    const int before = AviTexturePlayer::OpenStreamCount();
    EXPECT_FALSE(player.Open(ClipPath()));
    EXPECT_EQ(player.GetTexture(), nullptr);
    EXPECT_EQ(AviTexturePlayer::OpenStreamCount(), before);
}

}  // namespace
