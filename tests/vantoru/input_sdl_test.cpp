// The input devices through the library's entry points, fed by SDL events pushed into the
// platform's one event pump (SDL_VIDEODRIVER=offscreen).
#include <SDL.h>
#include <gtest/gtest.h>

#include "plat/virtual_keys.h"
#include "plat/window.h"
#include "vantoru/engine.h"
#include "vantoru/input.h"

namespace {

// Every message the recording window procedure receives, in order; the key test clears it first.
std::vector<MSG> g_messages;
// Records each message and returns 0 for all of them.
LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_messages.push_back(MSG {window, message, wParam, lParam, 0});
    return 0;
}

class SdlInputTest : public testing::Test {
protected:
    // Opening the window needs the offscreen SDL video driver. The window's SDL handle supplies
    // the window ID stamped on each pushed event. InitInput hands back the mouse and keyboard, and
    // both are created on this window.
    void SetUp() override
    {
        plat::RegisterWindowClass(L"InputTest", &RecordingProc);
        window = plat::CreateAppWindow(L"InputTest", L"input", WS_POPUP, 0, 0, 320, 240);
        ASSERT_NE(window, nullptr) << "SDL_VIDEODRIVER=offscreen is needed";
        sdl = static_cast<SDL_Window*>(plat::NativeWindowHandle(window));
        ASSERT_TRUE(InitInput(nullptr, &mouse, &keyboard));
        ASSERT_TRUE(mouse->Create(window));
        ASSERT_TRUE(keyboard->Create(window));
    }
    // Input is closed before the window it was created on is destroyed.
    void TearDown() override
    {
        CloseInput();
        plat::DestroyAppWindow(window);
        plat::UnregisterWindowClass(L"InputTest");
    }

    // SDL_PushEvent returns 1 when the event was queued.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void Focus(bool gained)
    {
        SDL_Event e {};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(sdl);
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        Push(e);
        // Pumped at once, so the focus change is seen before the next Acquire.
        Pump();
    }
    // Only queues the event, as Wheel does; callers pump before calling Update.
    void Button(Uint8 button, bool down)
    {
        SDL_Event e {};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(sdl);
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    void Wheel(int y, Uint32 direction)
    {
        SDL_Event e {};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = SDL_GetWindowID(sdl);
        e.wheel.y = y;
        e.wheel.direction = direction;
        Push(e);
    }
    // Runs the pump as the run loop does, dispatching what it made.
    void Pump()
    {
        MSG msg;
        // Drains every pending message and dispatches each one to the window's procedure.
        while (plat::PeekAppMessage(&msg, true))
            plat::DispatchAppMessage(&msg);
    }

    HWND window = nullptr;
    SDL_Window* sdl = nullptr;
    iMouse* mouse = nullptr;
    iKeyboard* keyboard = nullptr;
};

TEST_F(SdlInputTest, ButtonsMapInDeviceOrderAndTheWheelCountsAwayFromTheUser)
{
    EXPECT_FALSE(mouse->Acquire());  // no focus yet
    Focus(true);
    ASSERT_TRUE(mouse->Acquire());

    const std::pair<Uint8, MouseButton> buttons[]
        = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}, {SDL_BUTTON_X1, 3}, {SDL_BUTTON_X2, 4}};
    for (auto [sdlButton, index] : buttons) {
        Button(sdlButton, true);
        Pump();
        ASSERT_TRUE(mouse->Update());
        // Exactly one of the eight buttons is down: the one this SDL button maps to.
        for (MouseButton b = 0; b < 8; ++b)
            EXPECT_EQ(mouse->IsButtonDown(b), b == index) << int(sdlButton) << " " << b;
        Button(sdlButton, false);
        Pump();
        ASSERT_TRUE(mouse->Update());
        EXPECT_TRUE(mouse->IsButtonReleased(index));
    }

    const std::tuple<int, Uint32, int> wheels[]
        = {{1, SDL_MOUSEWHEEL_NORMAL, 120}, {-2, SDL_MOUSEWHEEL_NORMAL, -240}, {1, SDL_MOUSEWHEEL_FLIPPED, -120}};
    // One wheel step is 120, and a flipped direction negates it, so 1 flipped gives -120.
    for (auto [steps, direction, delta] : wheels) {
        Wheel(steps, direction);
        Pump();
        ASSERT_TRUE(mouse->Update());
        EXPECT_EQ(mouse->GetWheelDelta(), delta) << steps << " " << direction;
    }

    // After focus is lost, Update fails and the queued press is not reported.
    Focus(false);
    Button(SDL_BUTTON_LEFT, true);
    Pump();
    EXPECT_FALSE(mouse->Update());
    EXPECT_FALSE(mouse->IsButtonDown(0));
}

TEST_F(SdlInputTest, KeysReachTheKeyboardStateAndTheWindowFromOneTable)
{
    g_messages.clear();
    SDL_Event e {};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(sdl);
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_LEFT;
    e.key.keysym.sym = SDLK_LEFT;
    // Both presses go through one pump and one update.
    Push(e);
    e.key.keysym.scancode = SDL_SCANCODE_KP_ENTER;
    e.key.keysym.sym = SDLK_KP_ENTER;
    Push(e);
    Pump();
    ASSERT_TRUE(keyboard->Update());
    EXPECT_TRUE(keyboard->IsKeyDown(0xCB));  // left arrow, extended
    EXPECT_TRUE(keyboard->IsKeyDown(0x9C));  // keypad enter, extended
    EXPECT_FALSE(keyboard->IsKeyDown(0x1C));
    std::vector<WPARAM> keys;
    for (const MSG& m : g_messages)
        if (m.message == WM_KEYDOWN)
            keys.push_back(m.wParam);
    // Keypad enter reaches the window as VK_RETURN, while the state table keeps it apart from the
    // main enter key.
    EXPECT_EQ(keys, (std::vector<WPARAM> {VK_LEFT, VK_RETURN}));

    // The event still carries the keypad enter scancode, so only that key is released and the left
    // arrow stays down.
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    Push(e);
    Pump();
    ASSERT_TRUE(keyboard->Update());
    EXPECT_FALSE(keyboard->IsKeyDown(0x9C));
    // The left arrow is still held, so it is the first key the scan returns.
    EXPECT_EQ(keyboard->GetNextKeyDown(), 0xCB);
}

TEST_F(SdlInputTest, CloseInputTwiceIsHarmlessAndCloseEngineClosesInputToo)
{
    EXPECT_TRUE(mouse->IsReady());
    EXPECT_TRUE(keyboard->IsReady());
    CloseInput();
    // The second CloseInput finds nothing left to release.
    CloseInput();
    EXPECT_FALSE(mouse->IsReady());
    EXPECT_FALSE(mouse->Create(window));  // no reference held any more

    iMouse* again = nullptr;
    // The keyboard out-parameter may be null, and InitInput returns the same mouse object as
    // before.
    ASSERT_TRUE(InitInput(nullptr, &again, nullptr));
    EXPECT_EQ(again, mouse);
    ASSERT_TRUE(mouse->Create(window));
    // CloseEngine closes input too, dropping the reference taken just above.
    CloseEngine();
    EXPECT_FALSE(mouse->IsReady());
    EXPECT_FALSE(keyboard->Create(window));
}

}  // namespace
