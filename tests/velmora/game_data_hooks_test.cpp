/*
 * Runs GameDataHooks inside a frame-driven message loop and checks how window messages change the
 * shared GameData. A minimise request clears at the next message, a window offset is clamped and
 * then reset on restore, the music track stops and sound effects pause on deactivation or
 * minimising, and a fatal error skips the loop. Each test gives the app a list of per-frame
 * callbacks. A callback posts messages that the loop handles before the next callback runs, and
 * framesRun counts the callbacks reached. A last test checks the lost-device check directly
 * against the global graphics pointer.
 */
#include <memory>

#include <gtest/gtest.h>

#include "app/engine_pointers.h"
#include "frame_driven_app.h"
#include "model/game_data.h"
#include "model/game_data_hooks.h"
#include "plat/window.h"
#include "recording_graphics.h"
#include "recording_sound.h"
#include "recording_sound_effects.h"

namespace {

// The frame-driven application with its run-loop hooks over its own GameData.
class GameLoopApp : public FrameDrivenApp<GameLoopApp> {
public:
    // Declared before hooks so that the GameData exists when hooks binds its reference, since
    // members are built in declaration order.
    std::unique_ptr<GameData> data = std::make_unique<GameData>();
    GameDataHooks hooks {*data};

    // Installing the hooks in the constructor puts them in place before Run starts the loop.
    GameLoopApp() { SetHooks(&hooks); }
};

using GameDataHooksTest = MessageLoopTest;

TEST_F(GameDataHooksTest, TheLoopMinimisesTheWindowAtTheNextMessageAfterARequest)
{
    GameLoopApp app;
    app.frames = {
        [](GameLoopApp& a) { a.data->MinimiseRequest = true; },
        [](GameLoopApp& a) {
            EXPECT_TRUE(a.data->MinimiseRequest);  // no message came in yet
            // WM_NULL carries nothing; it only gives the loop a message to handle, and that is
            // when the pending request is acted on.
            Post(a.GetWindow(), WM_NULL);
        },
        [](GameLoopApp& a) { EXPECT_FALSE(a.data->MinimiseRequest); },
    };
    ASSERT_TRUE(app.Run());
    EXPECT_EQ(app.framesRun, 3);
}

TEST_F(GameDataHooksTest, WindowOffsetIsClampedIntoGameDataAndResetOnRestore)
{
    GameLoopApp app;
    int desktopWidth = 0, desktopHeight = 0;
    plat::GetDesktopSize(&desktopWidth, &desktopHeight);
    app.frames = {
        [&](GameLoopApp& a) {
            a.data->WindowOffsetX = 100000;  // dragged far off the right edge
            a.data->WindowOffsetY = 7;
            ASSERT_TRUE(a.CenterWindow());
            // Same centring as CenterWindow with a 1024 by 768 window; on a 1920 by 1080 desktop
            // cx is (1920 - 1024) >> 1 = 448 and cy is 156.
            int cx = (desktopWidth - 1024) >> 1, cy = (desktopHeight - 768) >> 1;
            int wantX = 100000, wantY = 7;
            // The expected values come from the same clamp with the same inputs, so the test holds
            // on any desktop size.
            ClampWindowOffset(cx, cy, desktopWidth, desktopHeight, wantX, wantY);
            EXPECT_EQ(a.data->WindowOffsetX, wantX);
            EXPECT_EQ(a.data->WindowOffsetY, wantY);
            // Guards against the clamp leaving the far-off offset unchanged.
            EXPECT_LT(a.data->WindowOffsetX, 100000);
            Post(a.GetWindow(), WM_SIZE, SIZE_RESTORED);
        },
        [](GameLoopApp& a) {
            EXPECT_EQ(a.data->WindowOffsetX, 0);
            EXPECT_EQ(a.data->WindowOffsetY, 0);
        },
    };
    ASSERT_TRUE(app.Run());
    EXPECT_EQ(app.framesRun, 2);
}

TEST_F(GameDataHooksTest, TheLevelTrackStopsAndTheVoicesPauseWhileTheWindowIsInactiveOrMinimised)
{
    ScopedRecordingSoundEffects effects;
    GameLoopApp app;
    auto* track = new RecordingSound;
    app.data->Music = track;
    app.frames = {
        [](GameLoopApp& a) {
            Post(a.GetWindow(), WM_ACTIVATE, WA_INACTIVE);
            Post(a.GetWindow(), WM_ACTIVATEAPP, 1);
        },
        [&](GameLoopApp& a) {
            EXPECT_EQ(track->stops, 1);
            EXPECT_EQ(effects.pauses, 1);
            EXPECT_EQ(track->plays, 1);
            Post(a.GetWindow(), WM_SIZE, SIZE_MINIMIZED);
            Post(a.GetWindow(), WM_SIZE, SIZE_RESTORED);
        },
        [&](GameLoopApp&) {
            EXPECT_EQ(track->stops, 2);
            EXPECT_EQ(effects.pauses, 2);
            EXPECT_FALSE(track->IsPlaying());  // restoring alone does not restart it
        },
    };
    ASSERT_TRUE(app.Run());
    EXPECT_EQ(app.framesRun, 3);

    // Without a track nothing is touched.
    GameLoopApp silent;
    // The deactivation path must cope with no Music set, and both frames must still run.
    silent.frames = {[](GameLoopApp& a) { Post(a.GetWindow(), WM_ACTIVATE, WA_INACTIVE); }, [](GameLoopApp&) {}};
    ASSERT_TRUE(silent.Run());
    EXPECT_EQ(silent.framesRun, 2);
}

TEST_F(GameDataHooksTest, FatalErrorSkipsTheMainLoop)
{
    GameLoopApp app;
    app.data->FatalError = true;
    // Three no-op frames are queued, so a zero count can only mean the loop was never entered.
    app.frames.assign(3, [](GameLoopApp&) {});
    ASSERT_TRUE(app.Run());
    EXPECT_EQ(app.framesRun, 0);
}

TEST(GameDataHooks, FramesWaitWhileTheDeviceIsLost)
{
    GameData data;
    GameDataHooks hooks(data);
    EXPECT_TRUE(hooks.DeviceUsable());  // no device yet
    testsupport::RecordingGraphics graphics;
    g_graphics = &graphics;
    EXPECT_TRUE(hooks.DeviceUsable());
    graphics.deviceCheck = E_FAIL;
    EXPECT_FALSE(hooks.DeviceUsable());
    // Cleared so later tests do not see a pointer to this stack object.
    g_graphics = nullptr;
}

}  // namespace
