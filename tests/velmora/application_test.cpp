/*
 * Drives the frame-driven application through its message loop, with scripted frames that post
 * window messages the loop then handles. ScriptedApp records its Init, Start and Shutdown calls
 * and counts start-up passes, while RecordingHooks counts audio pauses and resumes, holds the
 * window offset and answers whether the device is usable or a fatal error occurred. Each test sets
 * frames and hook state before Run and checks counts, calls, key states and logged warnings after
 * it.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "app/log.h"
#include "app/loop/application.h"
#include "frame_driven_app.h"
#include "plat/virtual_keys.h"
#include "plat/window.h"

namespace {

struct RecordingHooks : iAppHooks {
    bool minimiseRequest = false;
    int pauses = 0;
    int resumes = 0;
    int offsetX = 0, offsetY = 0;
    bool deviceUsable = true;
    bool fatal = false;

    // std::exchange reads and clears the request in one step, so each request is taken once.
    bool TakeMinimiseRequest() override { return std::exchange(minimiseRequest, false); }
    void PauseAudio() override { ++pauses; }
    void ResumeMusic() override { ++resumes; }
    void GetWindowOffset(int& x, int& y) override { x = offsetX, y = offsetY; }
    void SetWindowOffset(int x, int y) override { offsetX = x, offsetY = y; }
    bool DeviceUsable() override { return deviceUsable; }
    bool FatalError() override { return fatal; }
};

// The frame-driven application with the hooks and the overridables recorded.
class ScriptedApp : public FrameDrivenApp<ScriptedApp> {
public:
    int preLoopPasses = 0;
    bool initResult = true;
    bool startResult = true;
    std::vector<std::string> calls;

    // Its own hooks are installed here; a test can replace them with SetHooks before Run.
    ScriptedApp() { SetHooks(&hooks); }
    using cApplication::SetInitialClientSize;
    bool Init() override
    {
        calls.push_back("init");
        return initResult;
    }
    bool Start() override
    {
        calls.push_back("start");
        return startResult;
    }
    bool PreLoopFrame() override
    {
        ++preLoopPasses;
        // Returning false ends the start-up loop at its first pass, as the first test counts.
        return false;
    }
    bool Shutdown() override
    {
        calls.push_back("shutdown");
        return true;
    }

    RecordingHooks hooks;
};

using ApplicationTest = MessageLoopTest;

// Runs the application and gives the warnings it logged; a failed run is a test failure.
std::vector<std::wstring> RunLoggingWarnings(ScriptedApp& app)
{
    // Keeps warnings only, and removes the observer again before returning so that later logging
    // can't write into this local vector.
    std::vector<std::wstring> warnings;
    Log().SetObserver([&](cLog::Level level, const std::wstring& line) {
        if (level == cLog::Level::Warning)
            warnings.push_back(line);
    });
    EXPECT_TRUE(app.Run());
    Log().SetObserver(nullptr);
    return warnings;
}

TEST_F(ApplicationTest, RunsBoundedFramesThenCleansUpAndShutsDown)
{
    ScriptedApp app;
    int exitCalls = 0;
    // The 3 given here is the argument the callback gets at exit, so exitCalls == 3 means it ran
    // exactly once.
    app.AddExitCallback(
        L"count", [&](boost::any arg) { exitCalls += boost::any_cast<int>(arg); }, boost::any(3));
    app.frames.assign(5, [](ScriptedApp&) {});
    ASSERT_TRUE(app.Run());
    EXPECT_EQ(app.framesRun, 5);
    EXPECT_EQ(app.preLoopPasses, 1);  // the start-up loop ends at its first idle pass
    EXPECT_EQ(app.calls, (std::vector<std::string> {"init", "start", "shutdown"}));
    EXPECT_EQ(exitCalls, 3);
    // Without SetInitialClientSize the window opens 1024 wide.
    EXPECT_EQ(app.GetClientWidth(), 1024);
}

// A failed Init stops before Start and skips Shutdown too; a fatal error runs no frame but still
// shuts down.
TEST_F(ApplicationTest, FailedInitSkipsEverythingAndFatalErrorSkipsTheMainLoop)
{
    ScriptedApp refused;
    refused.initResult = false;
    EXPECT_TRUE(refused.Run());
    EXPECT_EQ(refused.calls, (std::vector<std::string> {"init"}));

    ScriptedApp fatal;
    fatal.hooks.fatal = true;
    fatal.frames.assign(3, [](ScriptedApp&) {});
    EXPECT_TRUE(fatal.Run());
    EXPECT_EQ(fatal.framesRun, 0);
    EXPECT_EQ(fatal.calls, (std::vector<std::string> {"init", "start", "shutdown"}));
}

// A size the window can't take falls back to 1024x768 and logs one warning naming the size asked
// for, such as 800x100000; 1280x720 opens as asked with no warning.
TEST_F(ApplicationTest, AWindowThatCannotBeMadeAtItsSizeOpensAt1024By768)
{
    struct Case {
        int width, height;
        int openedWidth, openedHeight;
        std::size_t warnings;
    };
    for (const Case& c :
        {Case {100000, 100000, 1024, 768, 1}, Case {800, 100000, 1024, 768, 1}, Case {1280, 720, 1280, 720, 0}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        ScriptedApp app;
        app.SetInitialClientSize(c.width, c.height);
        app.frames.assign(1, [](ScriptedApp&) {});
        const std::vector<std::wstring> warnings = RunLoggingWarnings(app);
        EXPECT_EQ(app.framesRun, 1);
        EXPECT_EQ(app.GetClientWidth(), c.openedWidth);
        EXPECT_EQ(app.GetClientHeight(), c.openedHeight);
        ASSERT_EQ(warnings.size(), c.warnings);
        if (c.warnings) {
            EXPECT_NE(
                warnings[0].find(std::to_wstring(c.width) + L"x" + std::to_wstring(c.height)), std::wstring::npos);
        }
    }
}

// While minimised no frame runs, yet key messages still update the key table: A's down and up
// leave it at 0 and B stays down. The minimise pauses the audio once, and the restore sets the
// offset from 40 back to 0 before the second frame runs.
TEST_F(ApplicationTest, NoFrameRunsWhileMinimised)
{
    ScriptedApp app;
    std::vector<int> activeAtFrame;
    auto record = [&](ScriptedApp&) { activeAtFrame.push_back(g_appActive); };
    app.frames = {
        [&](ScriptedApp& a) {
            record(a);
            // Minimise, then three key presses while minimised, then restore.
            Post(a.GetWindow(), WM_SIZE, SIZE_MINIMIZED);
            Post(a.GetWindow(), WM_KEYDOWN, 'A');
            Post(a.GetWindow(), WM_KEYUP, 'A');
            Post(a.GetWindow(), WM_KEYDOWN, 'B');
            Post(a.GetWindow(), WM_SIZE, SIZE_RESTORED);
        },
        record,
    };
    app.hooks.offsetX = 40;
    ASSERT_TRUE(app.Run());
    EXPECT_EQ(app.framesRun, 2);
    EXPECT_EQ(activeAtFrame, (std::vector<int> {1, 1}));
    EXPECT_EQ(app.hooks.pauses, 1);  // the window procedure silenced the audio once
    EXPECT_EQ(app.IsKeyDown('A'), 0);
    EXPECT_EQ(app.IsKeyDown('B'), 1);
    EXPECT_EQ(app.hooks.offsetX, 0);  // restoring resets the player's window offset
}

TEST_F(ApplicationTest, DeviceLossSkipsFrames)
{
    // The device is lost after the first frame and usable again at the third idle pass.
    class LosingHooks : public RecordingHooks {
    public:
        int lostPasses = 0;
        // Once lost, the device is reported unusable on three calls and usable again on the third;
        // those passes run no frame, so only the two scripted frames run.
        bool DeviceUsable() override
        {
            if (deviceUsable)
                return true;
            if (++lostPasses == 3)
                deviceUsable = true;
            return false;
        }
    } losing;
    ScriptedApp app;
    app.SetHooks(&losing);
    app.frames = {[&](ScriptedApp&) { losing.deviceUsable = false; }, [](ScriptedApp&) {}};
    ASSERT_TRUE(app.Run());
    EXPECT_EQ(losing.lostPasses, 3);
    EXPECT_EQ(app.framesRun, 2);
}

// WM_CLOSE to another window of the same class doesn't end the loop and the window menu's Close
// only logs a WM_SYSCOMMAND warning; WM_CLOSE to the app window ends it after frame two, so frame
// three must never run.
TEST_F(ApplicationTest, CloseEndsTheLoopOnlyForItsOwnWindow)
{
    ScriptedApp app;
    HWND other = nullptr;
    app.frames = {
        [&](ScriptedApp& a) {
            other = plat::CreateAppWindow(L"AppClassName", L"other", 0, 0, 0, 10, 10);
            ASSERT_NE(other, nullptr);
            Post(other, WM_CLOSE);
            Post(a.GetWindow(), WM_SYSCOMMAND, SC_CLOSE);  // the window menu's Close does nothing
        },
        [&](ScriptedApp& a) { Post(a.GetWindow(), WM_CLOSE); },
        [](ScriptedApp&) { FAIL() << "a frame ran after WM_CLOSE"; },
        [](ScriptedApp&) {},
    };
    const std::vector<std::wstring> warnings = RunLoggingWarnings(app);
    EXPECT_EQ(app.framesRun, 2);
    EXPECT_EQ(warnings, (std::vector<std::wstring> {L"WM_SYSCOMMAND"}));
    // For the other window, WM_CLOSE through the shared window procedure returns 1.
    EXPECT_EQ(cApplication::WndProc(other, WM_CLOSE, 0, 0), 1);
    plat::DestroyAppWindow(other);
}

// The hook's request is only taken while a message is handled: it is still set in frame two, and
// the WM_NULL posted there has cleared it by frame three.
TEST_F(ApplicationTest, MinimiseRequestIsActedOnAtTheNextMessage)
{
    ScriptedApp app;
    app.frames = {
        [](ScriptedApp& a) { a.hooks.minimiseRequest = true; },
        [](ScriptedApp& a) {
            EXPECT_TRUE(a.hooks.minimiseRequest);  // no message yet
            Post(a.GetWindow(), WM_NULL);
        },
        [](ScriptedApp& a) { EXPECT_FALSE(a.hooks.minimiseRequest); },
    };
    ASSERT_TRUE(app.Run());
    EXPECT_EQ(app.framesRun, 3);
}

// Key 600 lies outside the key table and is dropped, and -1 reads as up; the two activation
// messages give one pause and one resume between them and leave g_appActive at 1.
TEST_F(ApplicationTest, KeyStatesAndActivation)
{
    ScriptedApp app;
    app.frames = {
        [](ScriptedApp& a) {
            Post(a.GetWindow(), WM_KEYDOWN, VK_ESCAPE);
            Post(a.GetWindow(), WM_ACTIVATE, WA_INACTIVE);
            Post(a.GetWindow(), WM_ACTIVATEAPP, 1);
            Post(a.GetWindow(), WM_KEYDOWN, 600);  // out of the table: ignored
        },
        [](ScriptedApp& a) {
            EXPECT_EQ(a.IsKeyDown(VK_ESCAPE), 1);
            a.ClearKey(VK_ESCAPE);
            EXPECT_EQ(a.IsKeyDown(VK_ESCAPE), 0);
            EXPECT_EQ(a.IsKeyDown(-1), 0);
            EXPECT_EQ(g_appActive, 1);  // activation messages leave the active flag alone
        },
    };
    ASSERT_TRUE(app.Run());
    EXPECT_EQ(app.hooks.pauses, 1);
    EXPECT_EQ(app.hooks.resumes, 1);
}

// For 1920x1080, with cx 448 and cy 156, the table keeps the window's left or top edge 5 pixels on
// the desktop and its right or bottom edge no further out than the desktop's: -500 becomes 5 -
// 448, and 600 becomes 1920 - 1024 - 448 = 448. An exactly 1024x768 desktop leaves no room, so
// both become 0.
TEST(CenterWindow, OffsetClampingTable)
{
    struct Case {
        int desktopW, desktopH, offsetX, offsetY, wantX, wantY;
    } cases[] = {
        {1920, 1080, 0, 0, 0, 0}, {1920, 1080, -500, 0, 5 - 448, 0},  // dragged off the left edge
        {1920, 1080, 0, -400, 0, 5 - 156},                            // dragged off the top
        {1920, 1080, 600, 0, 1920 - 1024 - 448, 0}, {1920, 1080, 0, 300, 0, 1080 - 768 - 156},
        {1920, 1080, -100, -100, -100, -100},  // still on the desktop
        {1024, 768, 30, -20, 0, 0},            // exactly 1024x768: both forced to fit
    };
    for (const Case& c : cases) {
        // The shift halves the spare space: (1920 - 1024) >> 1 = 448 and (1080 - 768) >> 1 = 156,
        // the origin of a centred 1024x768 window.
        int cx = (c.desktopW - 1024) >> 1, cy = (c.desktopH - 768) >> 1;
        int x = c.offsetX, y = c.offsetY;
        ClampWindowOffset(cx, cy, c.desktopW, c.desktopH, x, y);
        EXPECT_EQ(x, c.wantX) << c.desktopW << "x" << c.desktopH << " offset " << c.offsetX;
        EXPECT_EQ(y, c.wantY) << c.desktopW << "x" << c.desktopH << " offset " << c.offsetY;
    }
}

// Called on an application that hasn't run, sizing and centring both fail, and the test expects a
// single error line in the log.
TEST(Application, WithoutAWindowSizingFails)
{
    ScriptedApp app;
    std::vector<std::wstring> errors;
    Log().SetObserver([&](cLog::Level, const std::wstring& line) { errors.push_back(line); });
    EXPECT_FALSE(app.SetClientSize(800, 600));
    EXPECT_FALSE(app.CenterWindow());
    Log().SetObserver(nullptr);
    EXPECT_EQ(errors, (std::vector<std::wstring> {L"Invalid call. No valid window handle."}));
}

}  // namespace
