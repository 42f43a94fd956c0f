// The window and its messages over SDL2: an HWND stands for an SDL window, and one event pump on
// the main thread turns SDL events into the Win32-shaped messages the application's window
// procedure handles. Raw mouse and keyboard events go to listeners (the engine's input devices).
// No SDL type appears here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plat/win_types.h"

namespace plat {

using WndProc = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Window classes: a name bound to a window procedure.
bool RegisterWindowClass(const std::wstring& className, WndProc proc);
bool UnregisterWindowClass(const std::wstring& className);

// Creates a window of a registered class with the given client size. Brings up SDL's video
// subsystem on first use; on failure (no display, unknown class) it returns null and says why on stderr.
HWND CreateAppWindow(
    const std::wstring& className, const std::wstring& caption, DWORD style, int x, int y, int width, int height);
void DestroyAppWindow(HWND window);
bool IsWindow(HWND window);
// The window with the input focus, else the first window still open; null when there is none.
HWND GetActiveAppWindow();

bool ShowAppWindow(HWND window, int command);
bool MoveAppWindow(HWND window, int x, int y, int width, int height, bool repaint);
// Window and client rectangles; the window rectangle is in desktop coordinates.
bool GetAppWindowRect(HWND window, RECT* rect);
bool GetAppClientRect(HWND window, RECT* rect);
// Window style: WS_BORDER or WS_CAPTION give a decorated window, anything else a borderless one.
void SetAppWindowStyle(HWND window, DWORD style);
DWORD GetAppWindowStyle(HWND window);
// Full-screen desktop mode on or off.
bool SetAppWindowFullscreen(HWND window, bool fullscreen);
bool IsAppWindowMinimised(HWND window);
// True while the window has the keyboard focus, as its last focus event said.
bool AppWindowHasFocus(HWND window);
// A focus change as if the window system reported it: the flag above and a WM_ACTIVATE (tests, headless runs).
void InjectFocus(HWND window, bool focused);

// The desktop's current size; 1024x768 when no display can tell.
void GetDesktopSize(int* width, int* height);
// The display's modes as width, height and refresh rate, largest first (may be empty).
struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    int bitsPerPixel = 32;
};
std::vector<DisplayMode> ListDisplayModes();
// The name of the SDL video driver in use ("x11", "offscreen", ...), empty before the first window.
std::string VideoDriverName();
// Why no window could be opened when the video would not start, such as no display to open; empty when it
// started or was not tried. A driver that draws nowhere ("offscreen", "dummy") counts only when
// SDL_VIDEODRIVER asks for it.
std::string VideoFailure();

// The message queue. PeekAppMessage and GetAppMessage pump pending SDL events first.
bool PeekAppMessage(MSG* msg, bool remove);
// Waits for a message; false when it is WM_QUIT.
bool GetAppMessage(MSG* msg);
void TranslateAppMessage(const MSG* msg);
LRESULT DispatchAppMessage(const MSG* msg);
bool PostAppMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitAppMessage(int exitCode);
LRESULT DefWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Drops every queued message (tests start from an empty queue).
void ClearMessageQueue();

// The desktop mouse pointer over our window: a display counter as in Win32 (shown while >= 0).
int ShowSystemCursor(bool show);
void SetCursorPosition(int x, int y);
// Relative mouse mode on the window: pointer hidden and confined, motion unaccelerated. False
// when the video driver cannot do it (the motion then still arrives, unconfined).
bool SetRelativeMouse(HWND window, bool on);

// Raw device input for the engine's buffered devices.
struct RawInputEvent {
    enum class Kind { MouseMotion, MouseButton, MouseWheel, Key };
    Kind kind = Kind::MouseMotion;
    int dx = 0;  // relative motion
    int dy = 0;
    int x = 0;  // pointer position in the window's client area
    int y = 0;
    int button = 0;     // 0 left, 1 right, 2 middle, 3.. extra
    bool down = false;  // button or key pressed
    int wheel = 0;      // wheel steps, positive away from the user
    int scancode = 0;   // USB HID usage of the key
    DWORD timeMs = 0;
};
using RawInputListener = std::function<void(const RawInputEvent&)>;
int AddRawInputListener(RawInputListener listener);
void RemoveRawInputListener(int id);
// Delivers an event to the listeners as if it came from the device (tests, headless runs).
void InjectRawInput(const RawInputEvent& event);

// Prints "caption: text" to stderr, then blocks with a message box where there is a desktop.
enum class MessageBoxIcon { Error, Warning, Information };
void ShowMessageBox(const std::wstring& caption, const std::wstring& text, MessageBoxIcon icon = MessageBoxIcon::Error);

// Keeps the desktop's screen saver from starting while the program runs; SDL lets it start again
// when the video subsystem closes, so nothing outlives the program.
void HoldOffScreenSaver();

// The SDL_Window* behind an HWND, for the engine's device (null for none).
void* NativeWindowHandle(HWND window);

}  // namespace plat
