// The input process as the game application runs it: added as a timed process, it opens the
// engine's devices and adds the cursor sync; each run moves the cursor to the mouse. Driven on a
// platform window (SDL_VIDEODRIVER=offscreen) with injected focus and motion.
#include <gtest/gtest.h>

#include "app/engine_pointers.h"
#include "app/frame_timer.h"
#include "app/loop/application.h"
#include "app/loop/input_process.h"
#include "app/ui/cursor_manager.h"
#include "plat/clock.h"
#include "plat/window.h"
#include "vantoru/input.h"

namespace {

LRESULT IgnoringProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// The desktop pointer's display counter, left as it was.
int PointerCounter()
{
    plat::ShowSystemCursor(true);
    return plat::ShowSystemCursor(false);
}

TEST(InputProcess, OpensTheDevicesHidesThePointerAndMovesTheCursorWithTheMouse)
{
    plat::ScopedManualClock clock;
    FrameTimer::Instance().Init();
    cApplication app;
    cProcessManager& processes = app.GetProcessManager();
    const int pointer = PointerCounter();

    cInputProcess input;
    ASSERT_TRUE(processes.AddProcess(&input, &app, cInputProcess::IntervalSeconds));
    EXPECT_EQ(processes.Size(), 2u);  // and the cursor sync
    EXPECT_EQ(PointerCounter(), pointer - 1);
    ASSERT_NE(g_mouse, nullptr);
    ASSERT_NE(g_keyboard, nullptr);

    ASSERT_TRUE(plat::RegisterWindowClass(L"InputProcessTest", &IgnoringProc));
    HWND window = plat::CreateAppWindow(L"InputProcessTest", L"input", WS_POPUP, 0, 0, 1024, 768);
    ASSERT_NE(window, nullptr) << "SDL_VIDEODRIVER=offscreen is needed";
    plat::InjectFocus(window, true);
    ASSERT_TRUE(g_mouse->Create(window));
    const RECT bounds {0, 0, 1016, 760};
    g_mouse->SetBounds(&bounds);

    plat::RawInputEvent motion;
    motion.kind = plat::RawInputEvent::Kind::MouseMotion;
    motion.dx = 30;
    motion.dy = 2000;
    plat::InjectRawInput(motion);
    clock->AdvanceMillis(10);
    processes.Update(&app);
    CursorManager& cursor = CursorManager::Instance();
    EXPECT_EQ(cursor.GetX(), 30);
    EXPECT_EQ(cursor.GetY(), 760);

    // The mouse comes back after losing the focus, because each run acquires it again.
    plat::InjectFocus(window, false);
    clock->AdvanceMillis(10);
    processes.Update(&app);
    plat::InjectFocus(window, true);
    clock->AdvanceMillis(10);
    processes.Update(&app);
    motion.dx = -10;
    motion.dy = 0;
    plat::InjectRawInput(motion);
    clock->AdvanceMillis(10);
    processes.Update(&app);
    EXPECT_EQ(cursor.GetX(), 20);

    // The cursor sync copies the frame timer's time every 0.04 s.
    clock->AdvanceMillis(40);
    FrameTimer::Instance().Update();
    processes.Update(&app);
    EXPECT_DOUBLE_EQ(cursor.GetClock(), FrameTimer::Instance().GetTime());
    EXPECT_GT(cursor.GetClock(), 0.0);

    processes.RemoveAll(&app);
    EXPECT_FALSE(g_mouse->IsReady());
    EXPECT_FALSE(g_mouse->Create(window));  // the devices were closed

    plat::ShowSystemCursor(true);
    plat::DestroyAppWindow(window);
    plat::UnregisterWindowClass(L"InputProcessTest");
}

}  // namespace
