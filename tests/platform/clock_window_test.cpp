/*
 * Exercises the platform layer's clock and its Win32-style window and message emulation. The clock
 * tests swap the time source for a manual one within a scope and check that the micro- and
 * millisecond readings follow it. The window tests register a class whose procedure records each
 * message into a shared vector. They then create, resize and destroy windows, post, peek, dispatch
 * and get messages through one queue, and unregister the class again so each test starts clean.
 * They need a windowing backend that works without a display.
 */
#include <gtest/gtest.h>

#include "plat/clock.h"
#include "plat/window.h"

namespace {

TEST(Clock, ManualClockDrivesBothResolutions)
{
    // While the scoped clock lives, both readings come from it and start at 0. 1500 µs reads as 1
    // ms, and adding 2 ms gives 3500 µs, which reads as 3 ms.
    plat::ScopedManualClock clock;
    EXPECT_EQ(plat::NowMicros(), 0u);
    clock->AdvanceMicros(1500);
    EXPECT_EQ(plat::NowMicros(), 1500u);
    EXPECT_EQ(plat::NowMillis(), 1u);  // whole milliseconds only
    clock->AdvanceMillis(2);
    EXPECT_EQ(plat::NowMillis(), 3u);
}

TEST(Clock, SteadyClockNeverGoesBack)
{
    auto a = plat::NowMicros();
    auto b = plat::NowMicros();
    EXPECT_LE(a, b);
}

// Every message RecordingProc receives is appended here. Returning 7 lets a test see that
// DispatchAppMessage passes the procedure's result back.
std::vector<MSG> g_seen;
LRESULT RecordingProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    g_seen.push_back(MSG {w, m, wp, lp, 0});
    return 7;
}

TEST(Window, MessagesReachTheirWindowsProcedure)
{
    ASSERT_TRUE(plat::RegisterWindowClass(L"TestClass", &RecordingProc));
    // Registering a name that is already registered fails.
    EXPECT_FALSE(plat::RegisterWindowClass(L"TestClass", &RecordingProc));
    HWND window = plat::CreateAppWindow(L"TestClass", L"test", WS_POPUP | WS_BORDER, 0, 0, 320, 200);
    ASSERT_NE(window, nullptr) << "SDL_VIDEODRIVER=offscreen is needed";
    EXPECT_EQ(plat::CreateAppWindow(L"NoSuchClass", L"x", 0, 0, 0, 10, 10), nullptr);

    RECT client;
    ASSERT_TRUE(plat::GetAppClientRect(window, &client));
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 200);
    plat::MoveAppWindow(window, 0, 0, 640, 480, true);
    plat::GetAppClientRect(window, &client);
    EXPECT_EQ(client.right, 640);

    // The queue is emptied so that only the two posted messages are present. The peek that keeps
    // the message and the peek that removes it both see WM_KEYDOWN, and the quit message comes
    // after it.
    plat::ClearMessageQueue();
    g_seen.clear();
    plat::PostAppMessage(window, WM_KEYDOWN, 'M', 0);
    plat::PostQuitAppMessage(0);
    MSG msg;
    ASSERT_TRUE(plat::PeekAppMessage(&msg, false));
    ASSERT_TRUE(plat::PeekAppMessage(&msg, true));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_EQ(plat::DispatchAppMessage(&msg), 7);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].wParam, WPARAM('M'));
    EXPECT_FALSE(plat::GetAppMessage(&msg));  // WM_QUIT
    EXPECT_FALSE(plat::PeekAppMessage(&msg, true));

    plat::DestroyAppWindow(window);
    EXPECT_FALSE(plat::IsWindow(window));
    // Once the window is destroyed, its handle no longer accepts posted messages.
    EXPECT_FALSE(plat::PostAppMessage(window, WM_CLOSE, 0, 0));
    EXPECT_TRUE(plat::UnregisterWindowClass(L"TestClass"));
}

TEST(Window, ActiveWindowFallsBackToTheFirstOpenWindow)
{
    ASSERT_TRUE(plat::RegisterWindowClass(L"ActiveClass", &RecordingProc));
    EXPECT_EQ(plat::GetActiveAppWindow(), nullptr);
    HWND first = plat::CreateAppWindow(L"ActiveClass", L"one", WS_POPUP, 0, 0, 64, 64);
    HWND second = plat::CreateAppWindow(L"ActiveClass", L"two", WS_POPUP, 0, 0, 64, 64);
    ASSERT_NE(second, nullptr);
    // With nothing focused, the active window is the earliest created window still open, and null
    // once none remain.
    EXPECT_EQ(plat::GetActiveAppWindow(), first);  // no window has the focus without a display
    plat::DestroyAppWindow(first);
    EXPECT_EQ(plat::GetActiveAppWindow(), second);
    plat::DestroyAppWindow(second);
    EXPECT_EQ(plat::GetActiveAppWindow(), nullptr);
    plat::UnregisterWindowClass(L"ActiveClass");
}

TEST(Window, MessageBoxWithoutDisplayGoesToStandardError)
{
    for (auto icon : {plat::MessageBoxIcon::Error, plat::MessageBoxIcon::Warning}) {
        testing::internal::CaptureStderr();
        plat::ShowMessageBox(L"Caption \u00e4", L"first line\nsecond", icon);
        // Both icons give the same output: "caption: text" and a newline, encoded as UTF-8, so 'ä'
        // becomes the two bytes C3 A4.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Caption \xc3\xa4: first line\nsecond\n");
    }
}

TEST(Window, RawInputListenersComeAndGo)
{
    int seen = 0;
    int id = plat::AddRawInputListener([&](const plat::RawInputEvent& e) { seen += e.dx; });
    plat::RawInputEvent motion;
    motion.dx = 5;
    plat::InjectRawInput(motion);
    plat::RemoveRawInputListener(id);
    // After removal the listener no longer receives injected events, so only the first injection's
    // dx of 5 is counted.
    plat::InjectRawInput(motion);
    EXPECT_EQ(seen, 5);
}

}  // namespace
