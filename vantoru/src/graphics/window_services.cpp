/*
 * Implements WindowServices by forwarding each call to the plat layer. AdjustWindowRect returns
 * the client rectangle unchanged, PlaceWindow moves the window and then shows it, SendClose
 * dispatches WM_CLOSE directly, and Sleep blocks the calling thread.
 */
#include "graphics/window_services.h"

#include <chrono>
#include <thread>

namespace graphics {

HWND PlatformWindowServices::ActiveWindow() { return plat::GetActiveAppWindow(); }

DWORD PlatformWindowServices::WindowStyle(HWND window) { return plat::GetAppWindowStyle(window); }

RECT PlatformWindowServices::WindowRect(HWND window)
{
    RECT rect;
    plat::GetAppWindowRect(window, &rect);
    return rect;
}

RECT PlatformWindowServices::ClientRect(HWND window)
{
    RECT rect;
    plat::GetAppClientRect(window, &rect);
    return rect;
}

// The style is ignored, because the platform's window rectangle is the client area itself.
RECT PlatformWindowServices::AdjustWindowRect(const RECT& client, DWORD) { return client; }

void PlatformWindowServices::PlaceWindow(HWND window, const RECT& windowRect)
{
    // The width and height are taken from the rectangle's edges.
    plat::MoveAppWindow(window, windowRect.left, windowRect.top, windowRect.right - windowRect.left,
        windowRect.bottom - windowRect.top, true);
    plat::ShowAppWindow(window, SW_SHOW);
}

void PlatformWindowServices::SendClose(HWND window)
{
    // Only the window and the message are filled in before the synchronous dispatch.
    MSG msg;
    msg.hwnd = window;
    msg.message = WM_CLOSE;
    plat::DispatchAppMessage(&msg);
}

void PlatformWindowServices::ShowMessageBox(
    const std::wstring& caption, const std::wstring& text, plat::MessageBoxIcon icon)
{
    plat::ShowMessageBox(caption, text, icon);
}

void PlatformWindowServices::Sleep(DWORD milliseconds)
{
    // Blocks the calling thread for at least the given time.
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace graphics
