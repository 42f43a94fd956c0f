/*
 * Emulates a Win32-style window API on top of SDL. Window classes map a name to a WndProc. Each
 * created window is a Window record owned by one process-wide registry, and handles are pointers
 * to those records. SDL video starts lazily on the first CreateAppWindow; until then the queries
 * fall back to defaults (1024x768 desktop, no modes, empty driver name). Each call that takes a
 * handle looks it up in the registry first. The minimised and focused fields are read here but
 * never written here.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "plat/text.h"
#include "window_internal.h"

namespace plat {
namespace {

// Process-wide state. Windows are held by unique_ptr, so a handle's address stays fixed while the
// vector grows. It stays valid until DestroyAppWindow erases it.
struct WindowRegistry {
    std::map<std::wstring, WndProc> classes;
    std::vector<std::unique_ptr<Window>> windows;
    bool videoReady = false;
    // Reason the last StartVideo failed. It is cleared when video comes up.
    std::string videoFailure;
    // Display counter: the cursor is shown while it is 0 or more. It starts at 0, so the cursor is
    // shown.
    int cursorCounter = 0;
};

WindowRegistry& Registry()
{
    // A function-local static is built on first use, and its initialisation is thread-safe.
    static WindowRegistry registry;
    return registry;
}

// Either bit gives a bordered window, so a style of 0 gives a borderless one.
bool Decorated(DWORD style) { return (style & (WS_BORDER | WS_CAPTION)) != 0; }

// The drivers that draw nowhere: fit for tests and headless runs, which ask for them by name, but never
// what a player who started the game wants.
bool DrawsNowhere(const char* driver)
{
    return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// True only when SDL_VIDEODRIVER names this very driver, in any case. For example, "Dummy" matches
// "dummy".
bool AskedFor(const char* driver)
{
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && driver && SDL_strcasecmp(asked, driver) == 0;
}

// Does nothing once video is up. On failure videoReady stays false, so the next call tries again.
bool StartVideo()
{
    WindowRegistry& r = Registry();
    if (r.videoReady)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        r.videoFailure = std::string("no display could be opened (") + SDL_GetError() + ")";
        return false;
    }
    // SDL falls back to a driver that draws nowhere when no display answers.
    if (const char* driver = SDL_GetCurrentVideoDriver(); DrawsNowhere(driver) && !AskedFor(driver)) {
        // Undoes the init so that a later attempt starts from nothing rather than keeping the
        // fallback driver.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        r.videoFailure = "no display could be opened (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";
        return false;
    }
    r.videoFailure.clear();
    r.videoReady = true;
    // Hold the OpenGL library for the whole run: windows come and go, the engine's context with them.
    SDL_GL_LoadLibrary(nullptr);
    // The engine draws straight into the window when its framebuffer has the depth and stencil the
    // device asks for.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    return true;
}

}  // namespace

bool VideoReady() { return Registry().videoReady; }

std::string VideoFailure() { return Registry().videoFailure; }

// Linear search. Records without an SDL window never match.
HWND FindWindowBySdlId(Uint32 id)
{
    for (auto& w : Registry().windows)
        if (w->sdl && SDL_GetWindowID(w->sdl) == id)
            return w.get();
    return nullptr;
}

HWND FirstWindow()
{
    auto& windows = Registry().windows;
    return windows.empty() ? nullptr : windows.front().get();
}

bool RegisterWindowClass(const std::wstring& className, WndProc proc)
{
    if (className.empty() || !proc)
        return false;
    // emplace never replaces: registering a name twice returns false and keeps the first proc.
    return Registry().classes.emplace(className, proc).second;
}

// True only when a class was removed. Windows already created keep the proc they copied.
bool UnregisterWindowClass(const std::wstring& className) { return Registry().classes.erase(className) == 1; }

HWND CreateAppWindow(
    const std::wstring& className, const std::wstring& caption, DWORD style, int x, int y, int width, int height)
{
    WindowRegistry& r = Registry();
    // The class is checked before video starts, so an unknown class fails without touching SDL.
    auto cls = r.classes.find(className);
    if (cls == r.classes.end()) {
        std::fprintf(stderr, "Velmora: window class \"%ls\" is not registered\n", className.c_str());
        return nullptr;
    }
    if (!StartVideo())
        return nullptr;
    // Zero or negative sizes become 1.
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    // Windows start hidden. They appear through ShowAppWindow or SetAppWindowStyle with
    // WS_VISIBLE.
    Uint32 flags = SDL_WINDOW_HIDDEN | (Decorated(style) ? 0 : SDL_WINDOW_BORDERLESS);
    std::string title = WideToUtf8(caption);
    // The engine draws with OpenGL into this window; without OpenGL the window still opens.
    SDL_Window* sdl = SDL_CreateWindow(title.c_str(), x, y, width, height, flags | SDL_WINDOW_OPENGL);
    if (!sdl) {
        // Without a visual of that depth and stencil, SDL's defaults (the engine then draws offscreen).
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        sdl = SDL_CreateWindow(title.c_str(), x, y, width, height, flags | SDL_WINDOW_OPENGL);
    }
    if (!sdl)
        sdl = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (!sdl) {
        std::fprintf(stderr, "Velmora: cannot create the window: %s\n", SDL_GetError());
        return nullptr;
    }
    auto window = std::make_unique<Window>();
    window->sdl = sdl;
    // The proc is copied from the class at creation time.
    window->proc = cls->second;
    window->className = className;
    window->style = style;
    r.windows.push_back(std::move(window));
    return r.windows.back().get();
}

// An unknown handle is ignored. After erasure the handle points to freed memory, and IsWindow
// reports false for it.
void DestroyAppWindow(HWND window)
{
    auto& windows = Registry().windows;
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        if (it->get() == window) {
            if (window->sdl)
                SDL_DestroyWindow(window->sdl);
            // The iterator is invalid after erase, hence the immediate return.
            windows.erase(it);
            return;
        }
    }
}

bool IsWindow(HWND window)
{
    for (auto& w : Registry().windows)
        if (w.get() == window)
            return true;
    return false;
}

// The first window SDL reports as holding keyboard focus. Otherwise the first window created, or
// null when none are open.
HWND GetActiveAppWindow()
{
    for (auto& w : Registry().windows)
        if (w->sdl && (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_INPUT_FOCUS))
            return w.get();
    return FirstWindow();
}

bool ShowAppWindow(HWND window, int command)
{
    if (!IsWindow(window))
        return false;
    // Returns whether the window was visible before the command.
    bool wasVisible = (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_SHOWN) != 0;
    switch (command) {
    case SW_HIDE: SDL_HideWindow(window->sdl); break;
    // Both minimise commands act the same. Any command not listed, SW_SHOW included, just shows.
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED: SDL_MinimizeWindow(window->sdl); break;
    case SW_MAXIMIZE:
        SDL_ShowWindow(window->sdl);
        SDL_MaximizeWindow(window->sdl);
        break;
    // Restoring before showing brings a minimised window back at its normal size.
    case SW_RESTORE:
        SDL_RestoreWindow(window->sdl);
        SDL_ShowWindow(window->sdl);
        break;
    default: SDL_ShowWindow(window->sdl); break;
    }
    return wasVisible;
}

bool MoveAppWindow(HWND window, int x, int y, int width, int height, bool /*repaint*/)
{
    if (!IsWindow(window))
        return false;
    // Size is set before position, with the same clamp to 1 as creation. The repaint flag is
    // ignored.
    SDL_SetWindowSize(window->sdl, width > 0 ? width : 1, height > 0 ? height : 1);
    SDL_SetWindowPosition(window->sdl, x, y);
    return true;
}

bool GetAppWindowRect(HWND window, RECT* rect)
{
    if (!IsWindow(window) || !rect)
        return false;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    SDL_GetWindowSize(window->sdl, &w, &h);
    *rect = RECT {x, y, x + w, y + h};
    return true;
}

bool GetAppClientRect(HWND window, RECT* rect)
{
    if (!IsWindow(window) || !rect)
        return false;
    int w = 0, h = 0;
    // The same SDL size as the window rect, placed at the origin.
    SDL_GetWindowSize(window->sdl, &w, &h);
    *rect = RECT {0, 0, w, h};
    return true;
}

void SetAppWindowStyle(HWND window, DWORD style)
{
    if (!IsWindow(window))
        return;
    window->style = style;
    // Clearing WS_VISIBLE does not hide the window; setting it shows the window.
    SDL_SetWindowBordered(window->sdl, Decorated(style) ? SDL_TRUE : SDL_FALSE);
    if (style & WS_VISIBLE)
        SDL_ShowWindow(window->sdl);
}

DWORD GetAppWindowStyle(HWND window) { return IsWindow(window) ? window->style : 0; }

bool SetAppWindowFullscreen(HWND window, bool fullscreen)
{
    if (!IsWindow(window))
        return false;
    // Desktop fullscreen keeps the desktop resolution; 0 returns to windowed.
    return SDL_SetWindowFullscreen(window->sdl, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool IsAppWindowMinimised(HWND window) { return IsWindow(window) && window->minimised; }

bool AppWindowHasFocus(HWND window) { return IsWindow(window) && window->focused; }

void GetDesktopSize(int* width, int* height)
{
    int w = 1024, h = 768;
    SDL_DisplayMode mode;
    // Only display 0 is asked.
    if (VideoReady() && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        w = mode.w;
        h = mode.h;
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
}

std::vector<DisplayMode> ListDisplayModes()
{
    std::vector<DisplayMode> modes;
    if (!VideoReady())
        return modes;
    // A negative count on error leaves the loop empty.
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) == 0)
            modes.push_back({mode.w, mode.h, mode.refresh_rate, static_cast<int>(SDL_BITSPERPIXEL(mode.format))});
    }
    return modes;
}

std::string VideoDriverName()
{
    const char* name = VideoReady() ? SDL_GetCurrentVideoDriver() : nullptr;
    return name ? name : "";
}

int ShowSystemCursor(bool show)
{
    WindowRegistry& r = Registry();
    // For example, two hides from 0 give -2, and one show then gives -1, so the cursor stays
    // hidden. The count also moves before video starts, but it reaches SDL only on a call made
    // once video is up.
    r.cursorCounter += show ? 1 : -1;
    if (VideoReady())
        SDL_ShowCursor(r.cursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return r.cursorCounter;
}

void SetCursorPosition(int x, int y)
{
    // Only inside our own window: the desktop pointer is not ours to move elsewhere.
    for (auto& w : Registry().windows) {
        // Screen coordinates become window-relative: with the window at (100,50), the point
        // (300,200) warps to (200,150). When no window has focus, nothing moves.
        if (w->sdl && (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_INPUT_FOCUS)) {
            int wx = 0, wy = 0;
            SDL_GetWindowPosition(w->sdl, &wx, &wy);
            SDL_WarpMouseInWindow(w->sdl, x - wx, y - wy);
            return;
        }
    }
}

bool SetRelativeMouse(HWND window, bool on)
{
    if (!IsWindow(window))
        return false;
    // The hint is set on every call, before relative mode is switched.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SYSTEM_SCALE, "0");  // raw motion, without the desktop's acceleration
    // The grab keeps the pointer confined to the window.
    SDL_SetWindowGrab(window->sdl, on ? SDL_TRUE : SDL_FALSE);
    return SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0;
}

void ShowMessageBox(const std::wstring& caption, const std::wstring& text, MessageBoxIcon icon)
{
    std::string c = WideToUtf8(caption);
    std::string t = WideToUtf8(text);
    std::string driver = VideoDriverName();
    // Whether a desktop exists is judged from the environment, not from whether SDL video started.
    bool desktop = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    if (forced && (std::strcmp(forced, "offscreen") == 0 || std::strcmp(forced, "dummy") == 0))
        desktop = false;
    Uint32 flags = icon == MessageBoxIcon::Warning ? SDL_MESSAGEBOX_WARNING
        : icon == MessageBoxIcon::Information      ? SDL_MESSAGEBOX_INFORMATION
                                                   : SDL_MESSAGEBOX_ERROR;
    // Always printed, so headless runs still record the message.
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
    if (desktop)
        SDL_ShowSimpleMessageBox(flags, c.c_str(), t.c_str(), nullptr);
}

void HoldOffScreenSaver()
{
    // Does nothing before video is up.
    if (VideoReady())
        SDL_DisableScreenSaver();
}

// The SDL_Window pointer, untyped.
void* NativeWindowHandle(HWND window) { return IsWindow(window) ? window->sdl : nullptr; }

}  // namespace plat
